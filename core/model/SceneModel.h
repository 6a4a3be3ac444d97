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
//   state         SceneState       the options of every domain     sceneState()      SceneModel.h
//   countdown     FrameCountdown   titles and path playback        frameCountdown()  PathPlayback.h
//   zoomTriggers  ZoomTriggers     the zoom-crossing images        zoomTriggerState() ViewCommands.h
//
// resetProcessState (core/frame/ProcessState.h) puts the model back to its start with every other
// process-wide object.

#include <core/model/DisplayOptions.h>
#include <core/model/Fades.h>
#include <core/model/InertialNavigation.h>
#include <core/model/MediaTitles.h>
#include <core/model/PathPlayback.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>

// The option state of the scene: the display options, the screen modes, the titles and the path
// options, one record per domain, each declared in its own header beside its mirrored setters
// (DisplayOptions.h, ScreenModes.h, MediaTitles.h, PathPlayback.h). SceneState joins the four
// records into one value (each record is a base, so every field is reached as
// sceneState().field), which the scene reset and the tests compare as a whole. A file includes the
// domain header whose record or setters it reads, and this header only for the joined value.
//
// Mirroring: a setter applies the change (or hands it to the part that keeps it) and, while this
// instance is a network master (SyncSender.h), sends the value it applied as one message of a fixed
// kind and id. A value a setter refuses changes nothing and sends nothing. Setters do not request a
// redraw unless their comment says so; their callers in the scripting containers do. GUI thread only.
struct SceneState : DisplayOptions, ScreenModes, TitleState, PathPlaybackState {
    bool operator==(const SceneState&) const = default;
};

SceneState& sceneState();
// The scene state, the frame countdown and the zoom triggers back to their start-up values.
void resetSceneState();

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
