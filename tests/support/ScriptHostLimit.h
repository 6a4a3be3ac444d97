#pragma once
// The time limit every script host of a test program starts with (ScriptHostLimit.cpp, linked into
// each test program whose libraries hold the host): the hang guard of the tests' waits. A test's
// chunk may do heavy work (hundreds of thousands of calls, arrays of millions of values) that takes
// seconds in the sanitizer build and several times as long on a machine busy with other work, past
// the program's ten (Script::defaultTimeLimit, the settings' default); under this limit only a chunk
// that never ends is stopped, with the host's error that names it, before CTest's limit of the test.
// A test of the limit itself sets a short one for a chunk that never ends, or gives the host a clock
// it moves itself (Script::setClock). A host that reads a settings file takes the file's limit.
#include "tests/support/WaitUntil.h"

namespace kvtest {

inline constexpr double kScriptTimeLimitSeconds = kHangGuardMs / 1000.0;

} // namespace kvtest
