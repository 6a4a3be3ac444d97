/*
 * Tokenizes layout markup into three lists: tokens in text order, command records and text runs,
 * each command or run token holding the index of its record. parseMarkup walks the text one
 * construct at a time. It looks command words up with markupCommandType, reads their bracketed
 * numbers with parseMarkupArguments, and collects everything between markup with readTextRun.
 * Group depth is kept in MarkupText and parseMarkup never resets it, so clearMarkup resets it
 * along with the lists.
 */
#include <foundation/Markup.h>

#include <foundation/ShiftJis.h>

#include <cmath>
#include <cstdlib>
#include <strings.h>

const std::vector<MarkupKindInfo>& markupKindTable()
{
    using T = MarkupTokenType;
    static const std::vector<MarkupKindInfo> table = {
        { T::Left, kMarkupArgsNone, "Left" },
        { T::Center, kMarkupArgsNone, "Center" },
        { T::Right, kMarkupArgsNone, "Right" },
        { T::Kintou, kMarkupArgsNone, "Kintou" },
        { T::Color, kMarkupArgsFloats, "Color" },
        { T::Size, kMarkupArgsFloats, "Size" },
        { T::Rsize, kMarkupArgsFloats, "Rsize" },
        { T::Table, kMarkupArgsFloats, "Table" },
        { T::Delimiter, kMarkupArgsNone, "Delimiter" },
        { T::Hspace, kMarkupArgsFloats, "Hspace" },
        { T::Vspace, kMarkupArgsFloats, "Vspace" },
        { T::Cdot, kMarkupArgsNone, "Cdot" },
        { T::Copyright, kMarkupArgsNone, "Copyright" },
        { T::Subscript, kMarkupArgsNone, "Subscript" },
        { T::Superscript, kMarkupArgsNone, "Superscript" },
    };
    return table;
}

const MarkupKindInfo& markupKindInfo(MarkupTokenType type)
{
    for (const auto& row : markupKindTable())
        if (row.type == type)
            return row;
    // A type with no row falls back to the Left row, whose argument kind is none.
    return markupKindTable().front();
}

void MarkupText::clearMarkup()
{
    tokens.clear();
    commands.clear();
    runs.clear();
    // Resetting depth lets a later parseMarkup start outside any group, even after one that failed
    // inside a group.
    depth = 0;
}

int markupCommandType(std::string_view word)
{
    struct Word {
        const char* text;
        MarkupTokenType type;
    };
    using T = MarkupTokenType;
    static const Word words[] = {
        { "Left", T::Left },
        { "Center", T::Center },
        { "Right", T::Right },
        { "Kintou", T::Kintou },
        { "Color", T::Color },
        { "Size", T::Size },
        { "Rsize", T::Rsize },
        { "Hspace", T::Hspace },
        { "Vspace", T::Vspace },
        { "Table", T::Table },
        { "Cdot", T::Cdot },
        { "c", T::Copyright },
    };
    for (const auto& w : words) {
        std::string_view name(w.text);
        // The size test comes first, so a prefix such as "Cent" does not match, while "CENTER"
        // matches Center.
        if (name.size() == word.size() && strncasecmp(name.data(), word.data(), word.size()) == 0)
            return int(w.type);
    }
    return -1;
}

namespace {

bool isWordStart(char c)
{
    // Digits are no word characters, so "\Size2" reads the word "Size" followed by the text "2".
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Length of the line end at text[pos]: 1 for LF, 2 for CR LF, 0 for anything else.
size_t newlineLength(std::string_view text, size_t pos)
{
    if (pos < text.size() && text[pos] == '\n')
        return 1;
    if (pos + 1 < text.size() && text[pos] == '\r' && text[pos + 1] == '\n')
        return 2;
    return 0;
}

// The bytes that start markup in parseMarkup; '%' and line ends are handled inside readTextRun.
bool endsTextRun(char c)
{
    switch (c) {
    case '{':
    case '}':
    case '|':
    case '\\':
    case '&':
    case '_':
    case '^':
        return true;
    default:
        return false;
    }
}

bool parseFloat(const std::string& text, float& value)
{
    // Like sscanf "%f": leading white space skipped, a number prefix is enough.
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtof follows the current C locale's decimal point; "0.5x" gives 0.5, "x" fails, and an
    // overflowing value fails the finite test.
    value = std::strtof(begin, &end);
    return end != begin && std::isfinite(value);
}

void appendCommand(MarkupText& markup, MarkupCommand command)
{
    markup.commands.push_back(std::move(command));
    // The token's index is the position of the command just pushed.
    markup.tokens.push_back({ MarkupTokenKind::Command, int32_t(markup.commands.size() - 1) });
}

void appendToken(MarkupText& markup, MarkupTokenKind kind)
{
    // Tokens without a record carry index 0.
    markup.tokens.push_back({ kind, 0 });
}

// Reads a text run from text[pos]; returns the run (possibly empty).
std::string readTextRun(std::string_view text, size_t& pos)
{
    std::string run;
    while (pos < text.size()) {
        char c = text[pos];
        if (c == '\0' || endsTextRun(c))
            break;
        if (c == '%') {
            // Comment: through the next line end, or to the end of the text.
            while (pos < text.size() && text[pos] != '\0' && text[pos] != '\n')
                ++pos;
            if (pos < text.size() && text[pos] == '\n')
                ++pos;
            continue;
        }
        // For "ab\ncd" the run is "abcd" with no blank; for "ab\n\ncd" the run stops at the first
        // '\n' and parseMarkup turns the blank line into a LineBreak.
        if (size_t nl = newlineLength(text, pos)) {
            if (newlineLength(text, pos + nl))
                break; // a blank line ends the run
            pos += nl; // a single line end joins the lines
            continue;
        }
        // A double-byte character is copied whole, so its trail byte is never taken for a markup
        // byte.
        size_t n = sjisCharLength(text, pos);
        run.append(text.substr(pos, n));
        pos += n;
    }
    return run;
}

} // namespace

bool parseMarkupArguments(std::string_view text, size_t& pos, MarkupCommand& command, bool& hadList)
{
    hadList = false;
    // Commands without float arguments read no list: "\Center[1]" leaves "[1]" to be read as text.
    if (markupKindInfo(command.type).argumentKind != kMarkupArgsFloats)
        return true;
    if (pos >= text.size() || text[pos] != '[')
        return true;
    hadList = true;
    ++pos;
    std::string argument;
    while (true) {
        if (pos >= text.size() || text[pos] == '\0')
            return false; // no closing bracket
        char c = text[pos];
        if (c == ',' || c == ']') {
            ++pos;
            // Empty arguments are skipped: "[1,,2]" gives 1 and 2, and "[]" gives none yet still
            // counts as a list.
            if (!argument.empty()) {
                float value;
                if (!parseFloat(argument, value))
                    return false;
                command.floatArguments.push_back(value);
                argument.clear();
            }
            if (c == ']')
                return true;
            continue;
        }
        size_t n = sjisCharLength(text, pos);
        // Blanks are dropped anywhere in an argument, so "[1 .5]" reads as the single number 1.5.
        if (c != ' ')
            argument.append(text.substr(pos, n));
        pos += n;
    }
}

bool parseMarkup(MarkupText& markup, std::string_view text)
{
    size_t pos = 0;
    while (true) {
        if (pos >= text.size() || text[pos] == '\0')
            return markup.depth == 0;
        char c = text[pos];

        if (c == '{') {
            if (markup.depth >= kMaxMarkupDepth)
                return false;
            appendToken(markup, MarkupTokenKind::GroupStart);
            ++markup.depth;
            ++pos;
            continue;
        }
        if (c == '}') {
            if (markup.depth == 0)
                return false;
            appendToken(markup, MarkupTokenKind::GroupEnd);
            --markup.depth;
            ++pos;
            continue;
        }
        if (c == '|') {
            // Ruby: the reading after the bar is spread over the base at half size.
            appendToken(markup, MarkupTokenKind::RubySeparator);
            // These two records are added for every '|', inside braces or not, each with its own
            // command record.
            appendCommand(markup, { MarkupTokenType::Kintou, {}, {} });
            appendCommand(markup, { MarkupTokenType::Rsize, {}, { 0.5f } });
            ++pos;
            continue;
        }
        // Tested before the single backslash, so "\\" is always a line break and never a command.
        if (c == '\\' && pos + 1 < text.size() && text[pos + 1] == '\\') {
            appendToken(markup, MarkupTokenKind::LineBreak);
            pos += 2;
            continue;
        }
        if (c == '\\' || c == '&' || c == '_' || c == '^') {
            MarkupCommand command { MarkupTokenType::Left, {}, {} };
            if (c == '\\') {
                ++pos;
                size_t start = pos;
                if (pos < text.size() && isWordStart(text[pos])) {
                    while (pos < text.size() && isWordStart(text[pos]))
                        ++pos;
                } else if (pos < text.size() && text[pos] != '\0') {
                    // A word that does not start with a letter is one character (a whole
                    // double-byte character); no such word is in the table, so "\{" ends the parse
                    // with false, as does a lone '\\' at the end, whose word is empty.
                    pos += sjisCharLength(text, pos);
                }
                int type = markupCommandType(text.substr(start, pos - start));
                if (type < 0)
                    return false;
                command.type = MarkupTokenType(type);
            } else {
                // These still pass through parseMarkupArguments, which reads nothing for them
                // because they take no arguments.
                command.type = c == '&' ? MarkupTokenType::Delimiter
                    : c == '_'          ? MarkupTokenType::Subscript
                                        : MarkupTokenType::Superscript;
                ++pos;
            }
            bool hadList = false;
            if (!parseMarkupArguments(text, pos, command, hadList))
                return false;
            appendCommand(markup, std::move(command));
            // One blank after a word without a list is consumed: "\Center Title" gives the run
            // "Title", while "\Size[2] x" keeps its blank in the run " x".
            if (!hadList && pos < text.size() && text[pos] == ' ')
                ++pos; // the blank ends the word
            continue;
        }
        if (size_t nl = newlineLength(text, pos); nl && newlineLength(text, pos + nl)) {
            // A blank line (two or more line ends) is one line break.
            while (size_t n = newlineLength(text, pos))
                pos += n;
            appendToken(markup, MarkupTokenKind::LineBreak);
            continue;
        }
        std::string run = readTextRun(text, pos);
        // A run can be empty when only a comment or a joined line end was read; no token is added
        // then, and pos has still moved, so the loop goes on.
        if (!run.empty()) {
            markup.runs.push_back(std::move(run));
            markup.tokens.push_back({ MarkupTokenKind::TextRun, int32_t(markup.runs.size() - 1) });
        }
    }
}
