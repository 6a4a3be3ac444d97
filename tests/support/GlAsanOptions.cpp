// Linked into the drawing test programs only: the GL driver and the platform plugin keep
// allocations until the process ends, so leak reports there are noise. Other sanitizer checks
// stay on. A program may add options of its own with KIVORA_ASAN_EXTRA_OPTIONS (":name=value").
#ifndef KIVORA_ASAN_EXTRA_OPTIONS
#define KIVORA_ASAN_EXTRA_OPTIONS ""
#endif
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0" KIVORA_ASAN_EXTRA_OPTIONS;
}
