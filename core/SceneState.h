#pragma once
// The option state of the scene: the display options, the screen modes, the titles and the path
// options, one record per domain, each declared in its own header beside its mirrored setters:
//
//   core/DisplayOptions.h   what is shown: stars, deep sky, bodies, grids, overlays, display flags
//   core/ScreenModes.h      screen, camera and landing modes, setup screen, on-screen menu, pointer
//   core/MediaTitles.h      media commands, titles and subtitles
//   core/PathPlayback.h     the frame countdown and path playback
//   core/ViewCommands.h     zoom, field of view, camera target, view rotation, zoom triggers
//   core/SimulationClock.h  the clock, the pending time and the time step
//   core/Fades.h            the menu, media and scene fades
//   core/SceneReset.h       the scene reset
//   core/MirroredOptions.h  the apply side of every mirrored option (one table)
//
// SceneState joins the four records into one value (each record is a base, so every field is
// reached as sceneState().field), which the scene reset and the tests compare as a whole. This
// header includes the domain headers, so one include gives the whole scene state.
//
// Mirroring: a setter applies the change (or hands it to the part that keeps it) and, while this
// instance is a network master (SyncSender.h), sends the value it applied as one message of a fixed
// kind and id. A value a setter refuses changes nothing and sends nothing. Setters do not request a
// redraw unless their comment says so; their callers in the scripting containers do. GUI thread only.

#include <core/ControllerDispatch.h>
#include <core/DisplayOptions.h>
#include <core/Fades.h>
#include <core/FrameCapture.h>
#include <core/MediaTitles.h>
#include <core/MirroredOptions.h>
#include <core/PathPlayback.h>
#include <core/SceneReset.h>
#include <core/ScreenModes.h>
#include <core/SimulationClock.h>
#include <core/ViewCommands.h>

struct SceneState : DisplayOptions, ScreenModes, TitleState, PathPlaybackState {
    bool operator==(const SceneState&) const = default;
};

SceneState& sceneState();
// The scene state, the frame countdown and the zoom triggers back to their start-up values.
void resetSceneState();
