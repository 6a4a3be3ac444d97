/*
 * Bridges CP932 text and Qt widgets: a modal file dialog that reads and writes a fixed C buffer
 * and takes a NUL-separated filter list, plus setters for lists, combo boxes and control text.
 * printf-style variants format through formatLimited, which caps the text by byte count without
 * splitting a double-byte character. Strict parsers accept a line only when it holds exactly one
 * complete number, and the readEdit functions feed a line edit's text through them. Each parser
 * writes its output only on success.
 */
#include <foundation/qt/DialogHelpers.h>

#include <foundation/Cp932.h>
#include <foundation/FormatString.h>
#include <foundation/ShiftJis.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Formats into a string of at most maxBytes bytes, never splitting a double-byte character.
std::string formatLimited(size_t maxBytes, const char* format, va_list args)
{
    std::string text = vformatString(format, args);
    if (text.size() > maxBytes) {
        // Walks whole characters with sjisCharLength and stops before one that would cross the
        // limit; e.g. limit 5 with a two-byte character at bytes 4 and 5 cuts the text at 4.
        size_t end = 0;
        while (end < maxBytes) {
            const size_t step = sjisCharLength(text, end);
            if (end + step > maxBytes)
                break;
            end += step;
        }
        text.resize(end);
    }
    return text;
}

// "JPEG (*.jpg)" + "*.jpg;*.jpeg" -> "JPEG (*.jpg *.jpeg)", the form the Qt dialog reads.
QString qtFilter(const char* description, const char* pattern)
{
    QString text = cp932ToQString(description).trimmed();
    // Drops a trailing parenthesised pattern list from the description, so only the given patterns
    // appear.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
    text.remove(trailingPatterns);
    // Semicolons become spaces and simplified collapses the runs, e.g. "*.jpg; *.jpeg" gives
    // "*.jpg *.jpeg".
    QString patterns = QString::fromUtf8(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')).simplified();
    return text + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Splits off the one token of the line; false when the line is empty or holds more than one.
bool singleToken(std::string_view line, std::string& token)
{
    size_t begin = 0;
    while (begin < line.size() && isBlank(line[begin]))
        ++begin;
    size_t end = begin;
    // Any NUL in the line fails: it ends the token, and since it is not a blank it then fails the
    // trailing check.
    while (end < line.size() && !isBlank(line[end]) && line[end] != '\0')
        ++end;
    for (size_t i = end; i < line.size(); ++i)
        if (!isBlank(line[i]))
            return false;
    if (end == begin)
        return false;
    token.assign(line.substr(begin, end - begin));
    return true;
}

std::string editLine(const QLineEdit* edit)
{
    return edit ? edit->text().toStdString() : std::string();
}

} // namespace

int fileDialog(QWidget* owner, char* fileName, const char* filter, const char* title, bool save)
{
    if (!fileName)
        return -1;
    QStringList filters;
    // The filter is a run of NUL-terminated description and pattern strings that ends at an empty
    // description; e.g. "JPEG\0*.jpg\0\0" yields one filter.
    for (const char* p = filter; p && *p;) {
        const char* description = p;
        const char* pattern = description + std::strlen(description) + 1;
        if (!*pattern)
            break; // a description without its pattern ends the list (its NUL may be the last byte)
        filters << qtFilter(description, pattern);
        p = pattern + std::strlen(pattern) + 1;
    }

    QFileDialog dialog(owner, title ? cp932ToQString(title) : QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString());
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // The buffer's current content, read up to FileDialogNameSize bytes even when it is
    // unterminated, preselects a file.
    const QString initial
        = QFile::decodeName(QByteArray(fileName, int(strnlen(fileName, FileDialogNameSize))));
    if (!initial.isEmpty())
        dialog.selectFile(initial);

    if (dialog.exec() != QDialog::Accepted)
        return -1;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return -1;
    const QByteArray path = QFile::encodeName(files.first());
    // A path that would not fit FileDialogNameSize bytes together with its NUL fails instead of
    // being cut, and the buffer is left unchanged.
    if (size_t(path.size()) >= FileDialogNameSize)
        return -1;
    std::memcpy(fileName, path.constData(), size_t(path.size()));
    fileName[path.size()] = '\0';
    // Returns 0 when there are no filters, otherwise the 1-based index of the chosen filter, or 1
    // when it cannot be matched; a cancel and the failures above give -1.
    if (filters.isEmpty())
        return 0;
    const int index = int(filters.indexOf(dialog.selectedNameFilter()));
    return index < 0 ? 1 : index + 1;
}

void clearListBox(QListWidget* list)
{
    if (list)
        list->clear();
}

void appendListBoxString(QListWidget* list, const char* text)
{
    if (list && text)
        list->addItem(cp932ToQString(text));
}

void clearComboBox(QComboBox* combo)
{
    if (combo)
        combo->clear();
}

void addComboBoxString(QComboBox* combo, const char* text)
{
    if (combo && text)
        combo->addItem(cp932ToQString(text));
}

void setControlText(QWidget* control, const char* text)
{
    if (!control || !text)
        return;
    const QString t = cp932ToQString(text);
    // A widget that is not a label, line edit or button gets the text as its window title.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(t);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(t);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(t);
    else
        control->setWindowTitle(t);
}

void setControlTextF(QWidget* control, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Formatted text is capped at 1023 bytes here, and at 255 for message boxes.
    const std::string text = formatLimited(1023, format, args);
    va_end(args);
    setControlText(control, text.c_str());
}

bool parseSingleDouble(std::string_view line, double& value)
{
    std::string token;
    if (!singleToken(line, token))
        return false;
    char* end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    // The whole token must be consumed and the value must be finite, so "2x" fails, and so does
    // "1e999", which overflows to infinity.
    if (end != token.c_str() + token.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool parseSingleNonNegativeDouble(std::string_view line, double& value)
{
    double v = 0.0;
    if (!parseSingleDouble(line, v) || v < 0.0)
        return false;
    value = v;
    return true;
}

bool parseSingleInt(std::string_view line, int& value)
{
    std::string token;
    if (!singleToken(line, token))
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(token.c_str(), &end, 10);
    // The int bounds matter where long is wider than int: there "3000000000" parses as a long but
    // fails here.
    if (end != token.c_str() + token.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    value = int(v);
    return true;
}

bool parseSingleUnsignedLong(std::string_view line, unsigned long& value)
{
    std::string token;
    // A minus sign is rejected up front, because strtoul would otherwise negate the value and turn
    // "-1" into the largest unsigned long.
    if (!singleToken(line, token) || token.find('-') != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long v = std::strtoul(token.c_str(), &end, 10);
    if (end != token.c_str() + token.size() || errno == ERANGE)
        return false;
    value = v;
    return true;
}

bool readEditDouble(const QLineEdit* edit, double& value)
{
    // A null edit yields false and leaves value unchanged.
    return edit && parseSingleDouble(editLine(edit), value);
}

bool readEditNonNegativeDouble(const QLineEdit* edit, double& value)
{
    return edit && parseSingleNonNegativeDouble(editLine(edit), value);
}

bool readEditInt(const QLineEdit* edit, int& value)
{
    return edit && parseSingleInt(editLine(edit), value);
}

bool readEditUnsignedLong(const QLineEdit* edit, unsigned long& value)
{
    return edit && parseSingleUnsignedLong(editLine(edit), value);
}

void messageBoxF(QWidget* owner, const char* title, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = formatLimited(255, format, args);
    va_end(args);
    // QMessageBox::information runs its own modal loop and returns once the box is dismissed.
    QMessageBox::information(owner, title ? cp932ToQString(title) : QString(), cp932ToQString(text));
}

void drawTextF(QPainter& painter, int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = formatLimited(1023, format, args);
    va_end(args);
    painter.drawText(x, y, cp932ToQString(text));
}
