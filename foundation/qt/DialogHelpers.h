#pragma once
// Small helpers over the file dialog and dialog controls.
//
// Texts handed in are CP932 byte strings (the program's scene texts) unless a parameter says
// otherwise; file names are UTF-8 (the encoding of paths on this system).

#include <cstddef>
#include <string_view>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPainter;
class QWidget;

// Size of the file-name buffer that fileDialog fills.
inline constexpr size_t FileDialogNameSize = 256;

// Shows the Open (save = false) or Save dialog. `fileName` is a buffer of FileDialogNameSize
// bytes holding the initial name (may be empty) and receives the chosen path. `filter` holds
// pairs of description and pattern ("JPEG (*.jpg)\0*.jpg\0PNG\0*.png;*.PNG\0\0"), ended by an
// empty description; null for none. Saving over an existing file asks for confirmation; opening
// takes existing files only. Returns the 1-based index of the chosen filter (0 without filters),
// or -1 when the dialog is cancelled or the path does not fit the buffer (which is then unchanged).
int fileDialog(QWidget* owner, char* fileName, const char* filter, const char* title, bool save);

// List and combo boxes: clear, append a string.
void clearListBox(QListWidget* list);
void appendListBoxString(QListWidget* list, const char* text);
void clearComboBox(QComboBox* combo);
void addComboBoxString(QComboBox* combo, const char* text);

// Text of a label, line edit, button or window; the formatted form is cut at 1023 bytes.
void setControlText(QWidget* control, const char* text);
void setControlTextF(QWidget* control, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reading one number from a line: accepted only when the line holds exactly one value and
// nothing else but blanks (spaces and tabs). `value` is changed only on success.
bool parseSingleDouble(std::string_view line, double& value); // finite values only
bool parseSingleNonNegativeDouble(std::string_view line, double& value);
bool parseSingleInt(std::string_view line, int& value); // decimal, in range
bool parseSingleUnsignedLong(std::string_view line, unsigned long& value); // decimal, no sign '-'
bool readEditDouble(const QLineEdit* edit, double& value);
bool readEditNonNegativeDouble(const QLineEdit* edit, double& value);
bool readEditInt(const QLineEdit* edit, int& value);
bool readEditUnsignedLong(const QLineEdit* edit, unsigned long& value);

// A modal information box with a formatted text, cut at 255 bytes.
void messageBoxF(QWidget* owner, const char* title, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// A formatted text (cut at 1023 bytes) drawn at (x, y), the left end of its baseline.
void drawTextF(QPainter& painter, int x, int y, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
