#pragma once
// Scene texts through the program's translators: the translation of a source text in a Qt
// translation context ("Labels", "Information", ...), as the CP932 bytes the scene draws.

#include <string>

// The source text itself when no translator has it.
std::string translatedText(const char* context, const char* source);
