// Linked into every test program whose libraries hold the script host: every host it makes starts
// with the tests' time limit (ScriptHostLimit.h).
#include "tests/support/ScriptHostLimit.h"

#include <core/host/Script.h>

namespace {

const bool longTimeLimit = (Script::setStartingTimeLimit(kvtest::kScriptTimeLimitSeconds), true);

} // namespace
