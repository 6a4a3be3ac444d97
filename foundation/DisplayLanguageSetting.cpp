/*
 * Holds the display language in one process-wide atomic that starts at DISPLAY_JAPANESE.
 * setDisplayLanguage refuses codes outside 0..2 and leaves the value as it was.
 */
#include <foundation/DisplayLanguageSetting.h>

#include <atomic>

namespace {

std::atomic<DisplayLanguage>& language()
{
    static std::atomic<DisplayLanguage> value { DISPLAY_JAPANESE };
    return value;
}

} // namespace

DisplayLanguage displayLanguage()
{
    return language().load(std::memory_order_relaxed);
}

bool setDisplayLanguage(int code)
{
    if (code < DISPLAY_JAPANESE_RUBY || code > DISPLAY_ENGLISH)
        return false;
    language().store(DisplayLanguage(code), std::memory_order_relaxed);
    return true;
}
