#pragma once
// What the tool windows share: running the Lua statements they build through the script host,
// reading values back from the Lua containers, numbers and names for statements, warning boxes.
// Statements and names are CP932 byte strings. GUI thread only.

#include <optional>
#include <string>
#include <string_view>

class QString;
class QWidget;

// Runs a statement through Script::eval; its result is not looked at.
void runStatement(const std::string& statement);

// A number as C's "%g" writes it ("1", "6.4", "1e+06"), whatever the locale.
std::string formatNumber(double value);

// The value of a Lua expression ("Camera.duration") in the host's state, read without running a
// statement (nothing is recorded or mirrored); none when it fails or is of another type.
std::optional<double> readLuaNumber(const char* expression);
std::optional<bool> readLuaBool(const char* expression);
std::optional<std::string> readLuaString(const char* expression);

// A warning box with one OK button, which holds nothing: the call returns at once
// (foundation/qt/Boxes.h).
void showWarning(QWidget* parent, const QString& title, const QString& text);

// Whether the text holds only ASCII characters.
bool isAscii(const QString& text);
