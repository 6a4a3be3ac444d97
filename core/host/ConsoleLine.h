#pragma once
// One line for the user: on the standard error stream and, when the script host exists, on the
// script console. Texts are CP932 bytes without the line end. GUI thread.

#include <string>

void consoleLine(const std::string& text);
