#include <foundation/HeldLoop.h>

#include <utility>

namespace {

// Never destroyed: the script host that installs it may be closed after static objects are gone.
HeldLoopHolder& holder()
{
    static auto* installed = new HeldLoopHolder;
    return *installed;
}

} // namespace

void runHeldLoop(const std::function<void()>& loop)
{
    // A copy: the loop may install another holder (a script host made or closed meanwhile).
    const HeldLoopHolder current = holder();
    if (current)
        current(loop);
    else
        loop();
}

void setHeldLoopHolder(HeldLoopHolder holder)
{
    ::holder() = std::move(holder);
}
