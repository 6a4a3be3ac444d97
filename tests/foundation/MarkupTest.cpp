/*
 * Checks the markup parser. parseMarkup appends to a MarkupText, whose tokens point by index into
 * separate lists of text runs and commands. describe flattens that stream into one string, so each
 * case states its whole expected result on one line. The cases cover newline and comment rules,
 * command words with their float argument lists, special characters, groups, and trail bytes that
 * equal markup characters. Failing input returns false and keeps the tokens parsed before the
 * error. Further tests cover appending to one MarkupText, stopping at a NUL, the cap on group
 * nesting and the command table.
 */
#include <foundation/Markup.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The token stream in a compact form: "T:text" runs, "C:Name[args]" commands, "{", "}", "|", "BR".
std::string describe(const MarkupText& m)
{
    // The separator is written only once the stream holds something, so no tokens give "" and one
    // token has no leading blank.
    std::ostringstream out;
    for (const auto& t : m.tokens) {
        if (out.tellp() > 0)
            out << ' ';
        switch (t.kind) {
        case MarkupTokenKind::Command: {
            // A token's index selects from commands or runs by its kind; at() throws on a stray
            // index, so a bad index fails the test and is never read out of range.
            const MarkupCommand& c = m.commands.at(size_t(t.index));
            out << "C:" << markupKindInfo(c.type).name;
            // A command with no stored arguments prints only its name, so "C:Size T:[2]" (bracket
            // left as text) differs from "C:Size[2]".
            if (!c.floatArguments.empty()) {
                out << '[';
                for (size_t i = 0; i < c.floatArguments.size(); ++i)
                    out << (i ? "," : "") << c.floatArguments[i];
                out << ']';
            }
            break;
        }
        case MarkupTokenKind::TextRun:
            out << "T:" << m.runs.at(size_t(t.index));
            break;
        case MarkupTokenKind::GroupStart:
            out << '{';
            break;
        case MarkupTokenKind::GroupEnd:
            out << '}';
            break;
        case MarkupTokenKind::LineBreak:
            out << "BR";
            break;
        case MarkupTokenKind::RubySeparator:
            out << '|';
            break;
        }
    }
    return out.str();
}

struct Case {
    const char* what;
    std::string text;
    bool ok;
    std::string tokens;
};

// A failed parse still leaves what came before the error, so failing cases list a prefix: "a\\Foo
// b" gives false with "T:a".
TEST(Markup, TokenStreams)
{
    const Case cases[] = {
        { "single newline joins", "A\nB", true, "T:AB" },
        { "blank line breaks", "A\n\nB", true, "T:A BR T:B" },
        { "many newlines are one break", "A\n\n\n\nB", true, "T:A BR T:B" },
        { "crlf blank line", "A\r\n\r\nB\r\nC", true, "T:A BR T:BC" },
        { "doubled backslash breaks", "A\\\\B", true, "T:A BR T:B" },
        { "command eats one blank", "\\Center x", true, "C:Center T:x" },
        { "only one blank eaten", "\\Left  x", true, "C:Left T: x" },
        { "blank after arguments is text", "\\Size[2] x", true, "C:Size[2] T: x" },
        { "lower-case command word", "\\color[1,0.5]a", true, "C:Color[1,0.5] T:a" },
        { "blanks dropped inside arguments", "\\Hspace[1 0]", true, "C:Hspace[10]" },
        { "empty arguments skipped", "\\Table[,3,,4,]", true, "C:Table[3,4]" },
        { "float command without list", "\\Size [2]", true, "C:Size T:[2]" },
        { "bracket after plain command is text", "\\Cdot[1]", true, "C:Cdot T:[1]" },
        { "copyright and digits end word", "\\c2026", true, "C:Copyright T:2026" },
        { "special characters", "a&b_c^d", true, "T:a C:Delimiter T:b C:Subscript T:c C:Superscript T:d" },
        { "comment to line end", "A% note\nB", true, "T:AB" },
        { "comment at end of text", "A%note", true, "T:A" },
        { "ruby group", "{\x8B\xE2\x89\xCD|\x82\xAB\x82\xF1\x82\xA0}", true,
            "{ T:\x8B\xE2\x89\xCD | C:Kintou C:Rsize[0.5] T:\x82\xAB\x82\xF1\x82\xA0 }" },
        { "nested groups", "{a{b}c}", true, "{ T:a { T:b } T:c }" },
        { "trail byte 0x5C is text", "\x83\x5C\x83\x5C", true, "T:\x83\x5C\x83\x5C" },
        { "trail byte 0x5C before command", "\x95\x5C\\Right x", true, "T:\x95\x5C C:Right T:x" },
        { "trail bytes 0x7B 0x7C 0x7D inside a word", "\x83\x7B\x83\x7C\x83\x7D", true,
            "T:\x83\x7B\x83\x7C\x83\x7D" },
        // The argument reads as a number prefix, as "%f" does; the trail byte ']' does not close the list.
        { "trail byte 0x5D inside arguments", "\\Size[1\x83\x5D]", true, "C:Size[1]" },
        { "empty text", "", true, "" },
        { "unknown word", "a\\Foo b", false, "T:a" },
        { "type names are not command words", "\\Delimiter", false, "" },
        { "backslash at end", "a\\", false, "T:a" },
        { "argument not a number", "\\Size[x]", false, "" },
        { "argument not finite", "\\Size[inf]", false, "" },
        { "list without closing bracket", "\\Color[1,1", false, "" },
        { "closing brace outside group", "a}b", false, "T:a" },
        { "unclosed group", "{a", false, "{ T:a" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MarkupText m;
        // Result and tokens are checked separately, so a case fails on a wrong verdict even when
        // the prefix matches.
        EXPECT_EQ(parseMarkup(m, c.text), c.ok) << "text: " << c.text;
        EXPECT_EQ(describe(m), c.tokens) << "text: " << c.text;
    }
}

TEST(Markup, AppendsAndStopsAtNul)
{
    MarkupText m;
    ASSERT_TRUE(parseMarkup(m, "a"));
    // The view's explicit length of 6 keeps the NUL and the unknown "\\Foo" after it; parsing
    // stops at the NUL, so the call succeeds and adds only "b" after the earlier "a".
    ASSERT_TRUE(parseMarkup(m, std::string_view("b\0\\Foo", 6)));
    EXPECT_EQ(describe(m), "T:a T:b");
    // clearMarkup must empty all three lists, not only the tokens.
    m.clearMarkup();
    EXPECT_TRUE(m.tokens.empty() && m.runs.empty() && m.commands.empty());
}

TEST(Markup, CapsGroupNesting)
{
    // Exactly kMaxMarkupDepth nested groups are accepted.
    std::string ok = std::string(kMaxMarkupDepth, '{') + "x" + std::string(kMaxMarkupDepth, '}');
    MarkupText m;
    EXPECT_TRUE(parseMarkup(m, ok));

    std::string hostile(100000, '{');
    MarkupText h;
    EXPECT_FALSE(parseMarkup(h, hostile));
    // Parsing stops at the cap: one GroupStart token per allowed level, and the brace that would
    // go deeper adds nothing.
    EXPECT_EQ(h.tokens.size(), size_t(kMaxMarkupDepth));
}

TEST(Markup, CommandWordsAndKindTable)
{
    EXPECT_EQ(markupCommandType("KINTOU"), int(MarkupTokenType::Kintou));
    EXPECT_EQ(markupCommandType("c"), int(MarkupTokenType::Copyright));
    EXPECT_EQ(markupCommandType("C"), int(MarkupTokenType::Copyright));
    EXPECT_EQ(markupCommandType("Copyright"), -1);
    EXPECT_EQ(markupCommandType("Subscript"), -1);
    EXPECT_EQ(markupCommandType(""), -1);

    const auto& table = markupKindTable();
    // Every row must take float arguments exactly when it is one of the six float types, and
    // markupKindInfo must return the row in this same table, checked by address.
    ASSERT_EQ(table.size(), 15u);
    for (const auto& row : table) {
        bool floats = row.type == MarkupTokenType::Color || row.type == MarkupTokenType::Size
            || row.type == MarkupTokenType::Rsize || row.type == MarkupTokenType::Table
            || row.type == MarkupTokenType::Hspace || row.type == MarkupTokenType::Vspace;
        EXPECT_EQ(row.argumentKind, floats ? kMarkupArgsFloats : kMarkupArgsNone) << row.name;
        EXPECT_EQ(&markupKindInfo(row.type), &row);
    }
}

} // namespace
