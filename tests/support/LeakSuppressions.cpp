// Linked into every test program. Two system libraries keep allocations for the life of the
// process, and LeakSanitizer would report them at exit from every program, test listing included:
// fontconfig's cache (the GLC library starts it while the shared libraries load) and the D-Bus
// connection that Qt and SDL open when a display is present; the media player's GLib and
// PulseAudio client state, kept by those libraries after the player is gone; and the extension
// record that Mesa's GLX adds to the display of a context the offscreen platform makes while a
// display is present (seen when a program's tests run in one process). Real leaks stay reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libpulse.so\n"
           "leak:libXext.so\n";
}
