#pragma once
// Every process-wide object of the core, in one list, and the one call that puts all of them back
// to their start (tests call it before each case; the program never needs it).
//
// 1. The scene model (core/model/SceneModel.h): the values the scene is computed from, one SceneModel.
//
// 2. Hooks installed from outside the core (each a do-nothing default until installed):
//      scene services (SceneServices.h), the catalogues' lookups (CatalogLookups.h), the mirror
//      sender, the slave and master-connected flags (SyncSender.h), the master/slave link and the
//      network launch options (NetSync.h), the link-command handler (MirroredOptions.h), the redraw
//      handler (SceneRedraw.h), the multimedia clock source (MultimediaClock.h), the wall-clock source
//      (SimulationClock.h), the scene-state files (SceneStateFiles.h), the Qt shell (ShellServices.h), the
//      drawers registered in the draw passes (DrawPasses.h) and the steps added to the start-up
//      (StartupSteps.h).
//    And the reset of the scene libraries' models (the Solar System's and the deep sky's, which the
//    core does not include), installed by app/ and kept: resetProcessState calls it first.
//
// 3. The registries of the scene's objects, each one object made on first use (its header, what it
//    holds, how it is reached):
//      CameraTarget.h    vln_camera_target: what the camera looks at      cameraTarget()
//      NameLabels.h      the name labels and markers                      addNameLabel()
//      SceneObjects.h    the scene objects of the frame                   registerSceneObject()
//      PickRegistry.h    pick rectangles, selection, select mode          PickRegistry::instance()
//      TargetRegistry.h  every named target                               TargetRegistry::instance()
//    (The camera operations, CameraControl.h, keep no state of their own.)
//
// 4. Other values of the core: the frame loop's frame time and stamps (FrameLoop.h), the frame
//    rate (FrameRate.h), the on-screen buttons (ScreenButtons.h), the view window and its trackball
//    (ViewInput.h), the data folders (DataFolders.h), the colour table (ColorSettings.h), the frame
//    and drawn render contexts (RenderContext.h), the window geometry and screen metrics
//    (WindowGeometry.h), the domains whose refusal was reported (ValueDomains.h), the start-up's
//    notices of missing data (DataNotices.h); and, in the foundation, the display language.
//
// Not in the list: the Script host (created on first use, closed by Script::shutdown at exit) and the
// time limit it starts with (Script::setStartingTimeLimit, which only the test programs set), and
// the foundation's own singletons (interpolation scheduler, texture cache, text renderer,
// controller), which keep no scene state.

#include <core/model/SceneModel.h>

#include <functional>

// Everything in the list above back to its start: the scene libraries' models, the scene model,
// the hooks uninstalled (their defaults), the other values reset.
void resetProcessState();
// Installs the reset of the scene libraries' models (empty: none). Unlike the hooks above it stays
// installed through resetProcessState.
void setSceneLibrariesReset(std::function<void()> reset);
