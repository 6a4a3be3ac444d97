/*
 * Returns the installed test source's reading when one is set, and otherwise the steady clock's
 * milliseconds.
 */
#include <core/host/MultimediaClock.h>

#include <chrono>
#include <utility>

namespace {

std::function<uint32_t()>& clockSource()
{
    static std::function<uint32_t()> source;
    return source;
}

} // namespace

uint32_t multimediaClock()
{
    if (clockSource())
        return clockSource()();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps only the low 32 bits, so the count wraps every 2^32 ms, about 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void setMultimediaClockSource(std::function<uint32_t()> source)
{
    clockSource() = std::move(source);
}
