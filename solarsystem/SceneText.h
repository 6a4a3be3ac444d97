#pragma once
// Texts of the scene in the display language: a literal translated in a context ("Labels",
// "Information", "Planetarium"), as CP932 bytes for the label font and the information panel.

#include <string>

// QCoreApplication::translate(context, sourceText) in CP932; the source text itself when no
// translator knows it.
std::string sceneText(const char* context, const char* sourceText);
