// Linked into every test program. fontconfig, initialised while the shared libraries load (the GLC
// library starts it), keeps a cache for the life of the process; LeakSanitizer would report it at
// exit from every program, test listing included. Real leaks stay reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
