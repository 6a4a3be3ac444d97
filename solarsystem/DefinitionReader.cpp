/*
 * Reads a definition file line by line through POSIX getline, keeping the current line in m_line
 * and its number for messages. nextLine must succeed before keyword, values and the scan helpers
 * mean anything. All of them split m_line on the same blank set, and the string_views they return
 * point into m_line, so they go stale at the next nextLine. Scan failures are reported on standard
 * error as path, line and text.
 */
#include <solarsystem/DefinitionReader.h>

#include <core/model/Settings.h>
#include <foundation/RegularFile.h>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <sys/types.h>

namespace {

// The same six characters that C's isspace treats as blank in the default locale.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    // Alternates between skipping blanks and collecting a word, so leading or trailing blanks add
    // no empty word.
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

} // namespace

std::optional<int> scanInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    // from_chars does not accept a leading plus, so the sign is consumed here and applied
    // afterwards.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    // No digit after the optional sign gives no value; text after the digits is ignored, so
    // "12abc" gives 12.
    if (result.ec == std::errc::invalid_argument)
        return std::nullopt;
    // Too many digits saturate to LLONG_MAX, which after the sign and the clamps below becomes
    // INT_MAX or INT_MIN.
    if (result.ec == std::errc::result_out_of_range)
        value = LLONG_MAX;
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

DefinitionReader::DefinitionReader(const std::string& path)
    : m_file(fopenRegularFile(path))
    , m_path(path)
{
}

DefinitionReader::~DefinitionReader()
{
    // A file that failed to open is not closed; the buffer is freed whether or not getline ever
    // allocated it.
    if (m_file)
        std::fclose(m_file);
    std::free(m_buffer);
}

bool DefinitionReader::nextLine()
{
    if (!m_file)
        return false;
    for (;;) {
        // A line whole, however long (zero bytes included), its line feed kept.
        const ssize_t read = getline(&m_buffer, &m_bufferSize, m_file);
        if (read <= 0)
            return false;
        // The last line of a file may lack a line feed.
        const bool lineFeed = m_buffer[read - 1] == '\n';
        m_line.assign(m_buffer, std::size_t(read) - (lineFeed ? 1 : 0));
        ++m_lineNumber;
        if (!m_line.empty() && m_line.back() == '\r')
            m_line.pop_back();
        if (!keyword().empty())
            return true;
        // A wordless last line without a line feed ends the file.
        if (!lineFeed)
            return false;
    }
}

std::string_view DefinitionReader::keyword() const
{
    const std::string_view text(m_line);
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    size_t end = i;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    return text.substr(i, end - i);
}

bool DefinitionReader::isBlockEnd() const
{
    const std::string_view k = keyword();
    return !k.empty() && k.front() == '}';
}

std::string_view DefinitionReader::textAfterKeyword() const
{
    const std::string_view k = keyword();
    // The one character after the keyword is dropped, whatever it is: "Name  Foo" gives " Foo",
    // with one blank left. A line holding only the keyword gives an empty view.
    const size_t end = size_t(k.data() - m_line.data()) + k.size() + 1;
    return end < m_line.size() ? std::string_view(m_line).substr(end) : std::string_view();
}

std::vector<std::string_view> DefinitionReader::values() const
{
    const std::string_view k = keyword();
    const size_t end = size_t(k.data() - m_line.data()) + k.size();
    return words(std::string_view(m_line).substr(end));
}

bool DefinitionReader::readFloats(std::initializer_list<float*> fields) const
{
    const std::vector<std::string_view> v = values();
    size_t i = 0;
    for (float* field : fields) {
        // A missing value counts as one that does not scan, so fewer values than fields stop at
        // the first missing one; the fields before it are already written.
        const std::optional<float> value = i < v.size() ? scanSettingsFloat(v[i]) : std::nullopt;
        if (!value) {
            // The position is counted from 1.
            report("\"" + std::string(keyword()) + "\" value " + std::to_string(i + 1)
                + " is not a number; it and the values after it are not changed");
            return false;
        }
        *field = *value;
        ++i;
    }
    return true;
}

bool DefinitionReader::readFloat(double& field) const
{
    float value = 0.0f;
    // The value passes through float, so it carries only float precision.
    if (!readFloats({ &value }))
        return false;
    field = double(value);
    return true;
}

std::optional<int> DefinitionReader::integer() const
{
    const std::vector<std::string_view> v = values();
    // Only the first value is read; the rest of the line is ignored.
    const std::optional<int> value = v.empty() ? std::nullopt : scanInteger(v.front());
    if (!value)
        report("\"" + std::string(keyword()) + "\" needs a whole number; the line is ignored");
    return value;
}

std::optional<std::string> DefinitionReader::word() const
{
    const std::vector<std::string_view> v = values();
    if (v.empty()) {
        report("\"" + std::string(keyword()) + "\" needs a value; the line is ignored");
        return std::nullopt;
    }
    return std::string(v.front());
}

void DefinitionReader::report(std::string_view text) const
{
    // %.*s prints the view by its length, since it need not end in a zero byte.
    std::fprintf(stderr, "%s:%d: %.*s\n", m_path.c_str(), m_lineNumber, int(text.size()), text.data());
}
