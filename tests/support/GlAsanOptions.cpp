// Linked into the drawing test programs only: the GL driver and the platform plugin keep
// allocations until the process ends, so leak reports there are noise. Other sanitizer checks
// stay on.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
