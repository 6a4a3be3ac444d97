// Keeps the process from aborting in fontconfig's clean-up at exit.
#include <fontconfig/fontconfig.h>

// libGLC's library destructor ends with FcFini(), and fontconfig aborts the process there when any
// of its font caches is still in use. Qt keeps the fonts it falls back to (for characters the
// chosen family lacks) for as long as the application object lives, so every process that ends
// while that object exists (exit() from inside the event loop, a lost display connection, test
// programs) would abort at the very end. Freeing fontconfig's data when the process ends gains
// nothing: this definition, which the dynamic linker prefers to fontconfig's own, makes the call
// do nothing. Nothing else in the process calls it. foundation/CMakeLists.txt makes every program
// that links the foundation library take this definition.
void FcFini() { }
