// fontconfig, initialised while the shared libraries load (the GLC library starts it), keeps a cache
// for the life of the process; LeakSanitizer reports it at exit from every test. Real leaks stay
// reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
