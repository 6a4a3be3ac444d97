/*
 * Keeps the added start-up steps in one vector per stage, and the timing records in one
 * process-wide list. runStartupSteps walks a stage's vector in the order the steps were added. It
 * wraps each step in a StartupStepTimer, whose destructor appends the record once the step
 * returns, shows the translated progress text first when there is one, and then calls the step.
 * Times come from the monotonic and process-CPU clocks of clock_gettime.
 */
#include <core/host/StartupSteps.h>

#include <core/host/ShellServices.h>
#include <core/host/TranslatedText.h>
#include <foundation/ProcessMemory.h>

#include <array>
#include <ctime>
#include <utility>
#include <vector>

namespace {

struct Step {
    std::string progress;
    std::function<void()> run;
};

std::array<std::vector<Step>, StartupStageCount>& stages()
{
    static std::array<std::vector<Step>, StartupStageCount> steps;
    return steps;
}

// Indexed by int(StartupStage), so its order must follow the enum's.
constexpr const char* kStageNames[StartupStageCount] = { "LoadData", "Registries", "Media", "DisplayLists",
    "Textures", "Containers", "Scripts", "Network", "FirstFrame" };

std::vector<StartupTiming>& timings()
{
    static std::vector<StartupTiming> list;
    return list;
}

double clockMs(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

long residentKb()
{
    return long(residentBytes() / 1024);
}

} // namespace

void addStartupStep(StartupStage stage, std::string progress, std::function<void()> run)
{
    stages()[int(stage)].push_back({ std::move(progress), std::move(run) });
}

void runStartupSteps(StartupStage stage)
{
    int number = 0;
    for (const Step& step : stages()[int(stage)]) {
        ++number;
        // A step with no progress text is named by stage and position, and the position counts
        // named steps too: an unnamed second step of Containers is "Containers #2".
        StartupStepTimer timer(step.progress.empty()
                ? std::string(kStageNames[int(stage)]) + " #" + std::to_string(number)
                : step.progress);
        if (!step.progress.empty())
            showSplashMessage(translatedText("Message", step.progress.c_str()));
        if (step.run)
            step.run();
    }
}

void showStartupMessage(const char* source)
{
    showSplashMessage(translatedText("Message", source));
}

void clearStartupSteps()
{
    for (std::vector<Step>& steps : stages())
        steps.clear();
}

const std::vector<StartupTiming>& startupTimings()
{
    return timings();
}

void clearStartupTimings()
{
    timings().clear();
}

StartupStepTimer::StartupStepTimer(std::string step)
    : m_step(std::move(step))
    , m_wall(clockMs(CLOCK_MONOTONIC))
    , m_cpu(clockMs(CLOCK_PROCESS_CPUTIME_ID))
{
}

StartupStepTimer::~StartupStepTimer()
{
    const double end = clockMs(CLOCK_MONOTONIC);
    // The record is pushed when the timer is destroyed, so timers nested inside a step are
    // recorded before the step that holds them.
    timings().push_back(
        { std::move(m_step), end - m_wall, clockMs(CLOCK_PROCESS_CPUTIME_ID) - m_cpu, residentKb(), end });
}

double startupClockMs()
{
    return clockMs(CLOCK_MONOTONIC);
}
