/*
 * Parses settings text into an ordered list of sections, each an ordered list of key/value
 * entries. Lookups scan that list linearly, case-insensitively, and the first match wins. readInt
 * and readDouble layer number parsing with fallbacks on top of value(). Each load or parse
 * replaces m_sections wholesale. setValue works on the raw file text instead, walking the lines
 * with the same rules as parse so that it edits exactly the entry the reader would find and leaves
 * every other byte alone.
 */
#include <core/model/IniFile.h>

#include <foundation/RegularFile.h>
#include <foundation/SaveFile.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Each byte goes to unsigned char first, because CP932 bytes above 0x7F would be negative
        // chars, and std::tolower is undefined for those.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view unquote(std::string_view s)
{
    // Both ends must hold the same quote character: "a' and a lone " are kept as they are.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

} // namespace

bool IniFile::load(const std::string& path, std::string* error)
{
    // Clearing first means a failed read leaves the reader empty, so every read falls back to its
    // default.
    m_sections.clear();
    std::string text;
    if (!readRegularFile(path, maxSettingsFileBytes, text, error))
        return false;
    parse(text);
    return true;
}

void IniFile::parse(std::string_view text)
{
    m_sections.clear();
    Section* current = nullptr;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' is still read; the CR of a CRLF end is removed by the trim
        // below.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        line = trim(line);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // A header without ']' takes the rest of the line, and text after ']' is ignored. For
            // example, "[Menu] x" and "[Menu" both name Menu.
            size_t close = line.find(']');
            std::string_view name
                = trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            // Sections with the same name stay separate; findSection returns the first, so keys in
            // a later duplicate are never read.
            m_sections.push_back(Section { std::string(name), {} });
            current = &m_sections.back();
            continue;
        }
        size_t eq = line.find('=');
        // Lines before any header, and lines without '=', are dropped.
        if (!current || eq == std::string_view::npos)
            continue;
        std::string_view key = trim(line.substr(0, eq));
        if (key.empty())
            continue;
        current->entries.push_back(
            Entry { std::string(key), std::string(unquote(trim(line.substr(eq + 1)))) });
    }
}

const IniFile::Section* IniFile::findSection(std::string_view name) const
{
    const std::string_view wanted = trim(name);
    for (const Section& section : m_sections) {
        if (equalsNoCase(section.name, wanted))
            return &section;
    }
    return nullptr;
}

bool IniFile::hasSection(std::string_view section) const
{
    return findSection(section) != nullptr;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    const std::string_view wanted = trim(key);
    for (const Entry& entry : found->entries) {
        if (equalsNoCase(entry.key, wanted))
            return entry.value;
    }
    return std::nullopt;
}

std::string IniFile::readString(
    std::string_view section, std::string_view key, std::string_view fallback) const
{
    std::optional<std::string> v = value(section, key);
    return v ? *v : std::string(fallback);
}

std::optional<int> IniFile::parseInt(std::string_view s)
{
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // No trimming is done here. Values from parse are trimmed already, but " 12" passed in
    // directly gives none. "12abc" gives 12, and "-x" gives none.
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front())))
        return std::nullopt;
    long long magnitude = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        // The magnitude is capped at INT_MAX + 1, so long digit runs cannot overflow long long and
        // "-2147483648" comes out as exactly INT_MIN. "99999999999" caps at 2147483648, which is
        // clamped to INT_MAX.
        magnitude = std::min<long long>(magnitude * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    long long result = negative ? -magnitude : magnitude;
    if (result > INT_MAX)
        return INT_MAX;
    if (result < INT_MIN)
        return INT_MIN;
    return static_cast<int>(result);
}

int IniFile::readInt(std::string_view section, std::string_view key, int fallback) const
{
    std::optional<std::string> v = value(section, key);
    if (!v)
        return fallback;
    return parseInt(*v).value_or(fallback);
}

std::optional<double> IniFile::parseDouble(std::string_view text)
{
    text = trim(text);
    // std::from_chars rejects a leading '+', so it is removed here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double result = 0.0;
    auto [end, ec]
        = std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::general);
    // Trailing text, out-of-range values (ec set) and the "inf" and "nan" spellings that
    // from_chars accepts are all refused.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(result))
        return std::nullopt;
    return result;
}

double IniFile::readDouble(std::string_view section, std::string_view key, double fallback) const
{
    std::optional<std::string> v = value(section, key);
    if (!v)
        return fallback;
    return parseDouble(*v).value_or(fallback);
}

bool IniFile::writeValue(
    const std::string& path, std::string_view section, std::string_view key, std::string_view value)
{
    std::string text;
    // A read that fails with ENOENT carries on, so setValue adds the section and key and saveFile
    // creates the file.
    if (!readRegularFile(path, maxSettingsFileBytes, text) && errno != ENOENT)
        return false; // there but unreadable, or no settings file
    if (!setValue(text, section, key, value)) {
        // EINVAL gives callers a reason in errno, as for the read and write failures.
        errno = EINVAL;
        return false;
    }
    return saveFile(path, text);
}

bool IniFile::setValue(
    std::string& text, std::string_view section, std::string_view key, std::string_view value)
{
    // The length 3 is explicit so that the NUL is part of the set; built from the literal alone,
    // the view would stop before it.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return false;
    // Quotes are added whenever parse would otherwise alter the value. For example, " a" is
    // written as "\" a\"", and "'x'" as "\"'x'\"", which unquotes back to 'x' with its quotes.
    const std::string written = trim(value) != value || unquote(value) != value
        ? "\"" + std::string(value) + "\""
        : std::string(value);
    // CRLF is used for new lines if the text holds any CRLF at all.
    const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";

    // Walks the lines as parse() does; `insertAt` ends the last line of the section that holds a
    // header or an entry.
    bool inSection = false;
    bool sectionFound = false;
    size_t insertAt = std::string::npos;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        size_t next = end == std::string::npos ? text.size() : end + 1;
        std::string_view raw(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        std::string_view line = trim(raw);
        // Blank and comment lines do not move insertAt, so a new key lands after the section's
        // last entry, ahead of any trailing comments.
        if (line.empty() || line.front() == ';') {
            start = next;
            continue;
        }
        if (line.front() == '[') {
            // The next header ends the search, so a later section of the same name is never
            // edited, matching first-section-wins.
            if (inSection)
                break;
            size_t close = line.find(']');
            std::string_view name
                = trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            if (equalsNoCase(name, trim(section))) {
                inSection = sectionFound = true;
                // Starting at the end of the header line lets an empty section take its new key
                // just under the header.
                insertAt = next;
            }
            start = next;
            continue;
        }
        size_t eq = raw.find('=');
        // Lines in the section without a key do not move insertAt.
        if (inSection && eq != std::string_view::npos && !trim(raw.substr(0, eq)).empty()) {
            if (equalsNoCase(trim(raw.substr(0, eq)), trim(key))) {
                // Keep the key, the '=' and the blanks after it; replace the rest up to the line end.
                size_t from = start + eq + 1;
                while (from < start + raw.size() && (text[from] == ' ' || text[from] == '\t'))
                    ++from;
                size_t to = start + raw.size();
                // Leaves the CR of a CRLF line in place.
                if (to > from && text[to - 1] == '\r')
                    --to;
                text.replace(from, to - from, written);
                return true;
            }
            insertAt = next;
        }
        start = next;
    }

    std::string entry = std::string(trim(key)) + "=" + written + eol;
    if (!sectionFound) {
        // A missing section is appended at the end of the text, header and entry together.
        insertAt = text.size();
        entry = "[" + std::string(trim(section)) + "]" + eol + entry;
    }
    // A text not ending in a newline gets one first: "[A]\nx=1" with y=2 becomes
    // "[A]\nx=1\ny=2\n".
    if (insertAt > 0 && text[insertAt - 1] != '\n')
        entry = eol + entry;
    text.insert(insertAt, entry);
    return true;
}
