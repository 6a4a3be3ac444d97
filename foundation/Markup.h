#pragma once
// The layout markup of on-screen text blocks (credit rolls, captions, overlays, place texts) and its
// tokenizer. A backslash starts a command word ("\Center", "\Size[0.5]"), "\\" breaks the line,
// a blank line breaks the line, "{...}" groups, "{base|reading}" gives ruby, '&', '_' and '^' are
// the table delimiter, subscript and superscript, and '%' starts a comment to the end of the line.
// Text is CP932; double-byte characters are never read as markup.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class MarkupTokenType : int32_t {
    Left = 1,
    Center = 2,
    Right = 3,
    Kintou = 4, // spreads the line evenly over the width
    Color = 5,
    Size = 6,
    Rsize = 7,
    Table = 8,
    Delimiter = 9,
    Hspace = 10,
    Vspace = 11,
    Subscript = 12,
    Superscript = 13,
    Cdot = 14,
    Copyright = 15,
};

// Argument kinds of the commands.
constexpr int kMarkupArgsNone = 0;
constexpr int kMarkupArgsInts = 1; // no command uses it
constexpr int kMarkupArgsFloats = 2;

struct MarkupKindInfo {
    MarkupTokenType type;
    int argumentKind;
    const char* name;
};

// The fifteen command kinds in table order (Left, Center, Right, Kintou, Color, Size, Rsize, Table,
// Delimiter, Hspace, Vspace, Cdot, Copyright, Subscript, Superscript).
const std::vector<MarkupKindInfo>& markupKindTable();
// The row of `type` in markupKindTable().
const MarkupKindInfo& markupKindInfo(MarkupTokenType type);

enum class MarkupTokenKind : uint8_t {
    Command = 1, // index into MarkupText::commands
    TextRun = 2, // index into MarkupText::runs
    GroupStart = 3,
    GroupEnd = 4,
    LineBreak = 5,
    RubySeparator = 6,
};

struct MarkupToken {
    MarkupTokenKind kind;
    int32_t index;
};

struct MarkupCommand {
    MarkupTokenType type;
    std::vector<int32_t> intArguments;
    std::vector<float> floatArguments;
};

// The parse lists of a text block: tokens in text order, command records and text runs (CP932,
// without markup). The text layout derives from this.
struct MarkupText {
    std::vector<MarkupToken> tokens;
    std::vector<MarkupCommand> commands;
    std::vector<std::string> runs;
    int depth = 0; // group depth while parsing

    void clearMarkup();
};

// Deepest group nesting parseMarkup accepts; deeper text is a parse error.
constexpr int kMaxMarkupDepth = 64;

// Tokenizes the whole text (a NUL byte also ends it), appending to the lists. True when the text was
// read to its end with every group closed; false at the first error (unknown command word, argument
// that is not a finite number, argument list without ']', '}' outside a group, end of text inside a
// group, groups nested deeper than kMaxMarkupDepth). The tokens appended before an error stay.
bool parseMarkup(MarkupText& markup, std::string_view text);

// The kind of a command word (compared without regard to case), or -1 when the word is none of
// Left, Center, Right, Kintou, Color, Size, Rsize, Hspace, Vspace, Table, Cdot, c.
int markupCommandType(std::string_view word);

// Reads the bracketed argument list that may stand at text[pos] after a command word of `command`'s
// type and appends the numbers to the command. Only float-argument commands take a list, and only
// when text[pos] is '['; otherwise nothing is read. Blanks inside the list are dropped, empty
// arguments skipped. On return pos is after the ']'. `hadList` tells whether a list was read.
// False when an argument does not read as a finite number or the text ends before ']'.
bool parseMarkupArguments(std::string_view text, size_t& pos, MarkupCommand& command, bool& hadList);
