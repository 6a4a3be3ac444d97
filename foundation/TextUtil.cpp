#include <foundation/TextUtil.h>

#include <foundation/ShiftJis.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

std::string stripRuby(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '{') {
            ++i;
        } else if (c == '|') {
            // Skip the reading through its closing brace.
            ++i;
            while (i < text.size() && text[i] != '}')
                i += sjisCharLength(text, i);
            if (i < text.size())
                ++i;
        } else {
            size_t n = sjisCharLength(text, i);
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string& replaceAll(std::string& s, const std::string& from, const std::string& to)
{
    if (from.empty())
        return s;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
    return s;
}

std::string removeBlanks(std::string_view text)
{
    std::string s(text);
    replaceAll(s, " ", "");
    replaceAll(s, "\t", "");
    replaceAll(s, "\n", "");
    return s;
}

namespace {

bool isBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::string_view trimmedBlanks(std::string_view text)
{
    size_t front = 0;
    while (front < text.size() && isBlankOrTab(text[front]))
        ++front;
    text.remove_prefix(front);
    if (text.empty() || !isBlankOrTab(text.back()))
        return text;
    // The end is that of the last character that is not a blank or tab, or is one escaped by an odd
    // number of backslashes before it. A backslash is a character of its own: a trail byte 0x5C of
    // a double-byte character is not one (a blank or tab is never a trail byte).
    size_t end = 0;
    size_t backslashes = 0; // right before the character at i
    for (size_t i = 0; i < text.size();) {
        const size_t n = sjisCharLength(text, i);
        if (!isBlankOrTab(text[i]) || backslashes % 2 == 1)
            end = i + n;
        backslashes = n == 1 && text[i] == '\\' ? backslashes + 1 : 0;
        i += n;
    }
    return text.substr(0, end);
}

void trimBlanks(std::string& s)
{
    const std::string_view kept = trimmedBlanks(s);
    s.erase(size_t(kept.data() + kept.size() - s.data()));
    s.erase(0, size_t(kept.data() - s.data()));
}

ListPieces::iterator& ListPieces::iterator::operator++()
{
    std::string_view piece;
    while (piece.empty() && m_rest.data()) {
        // A run of blanks holds empty pieces only.
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(' '), m_rest.size()));
        const size_t blank = m_rest.find(' ');
        piece = trimmedBlanks(m_rest.substr(0, blank));
        m_rest = blank == std::string_view::npos ? std::string_view() : m_rest.substr(blank + 1);
    }
    m_piece = piece.empty() ? std::string_view() : piece;
    return *this;
}

std::string intToString(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%i", value);
    return buffer;
}

namespace {

bool endsValueWord(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Start of the value in a key-value line: after the key and the blanks and tabs that follow it.
size_t valueStart(std::string_view line)
{
    size_t i = 0;
    while (i < line.size() && !isBlankOrTab(line[i]) && line[i] != '\r' && line[i] != '\n')
        ++i;
    while (i < line.size() && isBlankOrTab(line[i]))
        ++i;
    return i;
}

} // namespace

std::string lineValue(std::string_view line)
{
    size_t start = valueStart(line);
    size_t end = start;
    while (end < line.size() && !endsValueWord(line[end]))
        ++end;
    return std::string(line.substr(start, end - start));
}

std::string lineRest(std::string_view line)
{
    size_t start = valueStart(line);
    size_t end = start;
    while (end < line.size() && line[end] != '\r' && line[end] != '\n')
        ++end;
    return std::string(line.substr(start, end - start));
}

bool lineValueBool(std::string_view line)
{
    return lineValueInt(line) != 0;
}

int lineValueInt(std::string_view line)
{
    std::string value = lineValue(line);
    errno = 0;
    long long v = std::strtoll(value.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

double lineValueDouble(std::string_view line)
{
    return std::strtod(lineValue(line).c_str(), nullptr);
}

std::vector<std::string> splitString(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> pieces;
    auto add = [&pieces](std::string piece) {
        trimBlanks(piece);
        if (!piece.empty())
            pieces.push_back(std::move(piece));
    };
    if (delimiter.empty()) {
        add(text);
        return pieces;
    }
    size_t pieceStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, delimiter.size(), delimiter) == 0) {
            add(text.substr(pieceStart, i - pieceStart));
            i += delimiter.size();
            pieceStart = i;
        } else {
            i += sjisCharLength(text, i);
        }
    }
    add(text.substr(pieceStart));
    return pieces;
}
