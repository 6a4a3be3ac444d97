#pragma once
// The steps the subsystems add to the scene start-up. Core::startup runs its own steps and, at each
// stage below, the steps added for it, in the order they were added, each after its progress
// message on the splash screen (none when the message is empty). Steps are added in one place, in
// order, before the view starts up (app/SceneAssembly.cpp):
//
//     addStartupStep(StartupStage::LoadData, "Loading star data...", [] { loadStarCatalog(); });
//     addStartupStep(StartupStage::Containers, "", [] { openCameraContainer(); });
//
// GUI thread, with the view's context current.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class StartupStage : uint8_t {
    // After the settings are read and the display flags set: the catalogues and models, each after
    // its progress message.
    LoadData = 0,
    // What is built from the catalogues: the target registry, the galaxy colour table, the path
    // keyframes, the credit rolls, and the first camera target. The initial simulation time is set
    // after this stage.
    Registries,
    // The media lists (movies, images, audio).
    Media,
    // After the GL state, the lights and the core's display lists (the drawers' resources): the
    // display lists of the catalogues.
    DisplayLists,
    // After the texture folder is set: the textures, each after its progress message.
    Textures,
    // The Lua side, in the order of the lines of a saved state: the state manager, the
    // interpolation module and the state containers (Camera, Targets, Time, ...).
    Containers,
    // After the scene units, the places file and the start-up script.
    Scripts,
    // Last: the master/slave handshake.
    Network,
    // Once the first frame after the start-up is drawn (Core::paint), after its swap: work that
    // frame does not need and would only hold back. The view's context may not be current.
    FirstFrame,
};
inline constexpr int StartupStageCount = int(StartupStage::FirstFrame) + 1;

// Appends a step to a stage; `progress` is the source text of its message in the translation
// context "Message", shown translated.
void addStartupStep(StartupStage stage, std::string progress, std::function<void()> run);
// Runs the steps of a stage in order.
void runStartupSteps(StartupStage stage);
// Shows the translation of a source text of the context "Message" on the splash screen.
void showStartupMessage(const char* source);
// No step left.
void clearStartupSteps();

// ---- Timing of the start-up ----
// Every step that runStartupSteps runs, and every part of the start-up timed with
// StartupStepTimer, is recorded in order with its wall-clock and process CPU milliseconds (the
// benchmark prints the list), and the resident set size after it. A step without a progress message is named
// by its stage and number.
struct StartupTiming {
    std::string step;
    double wallMs = 0.0;
    double cpuMs = 0.0;
    long residentKb = 0; // the resident set size after the step
    double endMs = 0.0; // when the step ended, on the monotonic clock (startupClockMs)
};
// The monotonic clock the steps' ends are read on, in ms.
double startupClockMs();
const std::vector<StartupTiming>& startupTimings();
void clearStartupTimings();

// Records the time from its construction to its destruction under `step`.
class StartupStepTimer {
public:
    explicit StartupStepTimer(std::string step);
    ~StartupStepTimer();
    StartupStepTimer(const StartupStepTimer&) = delete;
    StartupStepTimer& operator=(const StartupStepTimer&) = delete;

private:
    std::string m_step;
    double m_wall;
    double m_cpu;
};
