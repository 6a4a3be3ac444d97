#pragma once
// The scene model: the values the scene is computed from. One SceneModel owns them; it is made
// on first use and its members are created in the order below (and destroyed in reverse):
//   settings      Settings         the settings file               settings()        Settings.h
//   screen        ScreenConfig     screen geometry, pose, eyes     screenConfig()    ScreenConfig.h
//                                  (publishes to foundation's ScreenPoseSetting)
//   view          ViewParameters   zoom, field of view, angles     viewParameters()  ViewParameters.h
//   viewpoint     Viewpoint        the camera                      viewpoint()       Viewpoint.h
//   clock         SimulationClock  time, pending time, step        simulationClock() SimulationClock.h
//   fades         SceneFades       menu, media and scene fades     sceneFades()      Fades.h
//   navigation    Navigation       inertia filters and inputs      navigation()      InertialNavigation.h
//   state         SceneState       the options of every domain     sceneState()      SceneState.h
//   countdown     FrameCountdown   titles and path playback        frameCountdown()  PathPlayback.h
//   zoomTriggers  ZoomTriggers     the zoom-crossing images        zoomTriggerState() ViewCommands.h
//
// resetProcessState (core/ProcessState.h) puts the model back to its start with every other
// process-wide object.

#include <core/Fades.h>
#include <core/InertialNavigation.h>
#include <core/SceneState.h>
#include <core/ScreenConfig.h>
#include <core/Settings.h>
#include <core/SimulationClock.h>
#include <core/ViewParameters.h>
#include <core/Viewpoint.h>

struct SceneModel {
    SceneModel();
    SceneModel(const SceneModel&) = delete;
    SceneModel& operator=(const SceneModel&) = delete;

    // Every member back to its start value, in creation order.
    void reset();

    Settings settings;
    ScreenConfig screen;
    ViewParameters view;
    Viewpoint viewpoint;
    SimulationClock clock;
    SceneFades fades;
    Navigation navigation;
    SceneState state;
    FrameCountdown countdown;
    ZoomTriggers zoomTriggers;
};

// The one scene model (GUI thread).
SceneModel& sceneModel();
