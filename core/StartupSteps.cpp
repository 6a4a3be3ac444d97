/*
 * Keeps start-up steps in one list per stage; addStartupStep appends to them and runStartupSteps
 * runs a stage's steps in the order they were added. Before each step it shows the step's
 * translated progress text on the splash screen. clearStartupSteps empties every stage.
 */
#include <core/StartupSteps.h>

#include <core/ShellServices.h>
#include <core/TranslatedText.h>

#include <array>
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

} // namespace

void addStartupStep(StartupStage stage, std::string progress, std::function<void()> run)
{
    stages()[int(stage)].push_back({ std::move(progress), std::move(run) });
}

void runStartupSteps(StartupStage stage)
{
    for (const Step& step : stages()[int(stage)]) {
        // A step with an empty progress text shows nothing, and one with an empty function only
        // shows its text.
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
