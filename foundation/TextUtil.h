#pragma once
// Small text tools for CP932 byte strings: ruby removal, replace, trim and split, and the readers of
// key-value lines in the data files ("Key  value ..."). All of them step over double-byte characters
// whole (see ShiftJis.h).

#include <string>
#include <string_view>
#include <vector>

// The text with every ruby group "{base|reading}" reduced to its base: an opening brace is dropped;
// at a bar everything through the next closing brace is dropped (the rest of the text when no
// closing brace follows). A closing brace that does not end a reading is kept.
std::string stripRuby(std::string_view text);

// Replaces every occurrence of `from`, left to right; the search resumes after the inserted text.
// An empty `from` changes nothing.
std::string& replaceAll(std::string& s, const std::string& from, const std::string& to);

// The text without any blank, tab or newline.
std::string removeBlanks(std::string_view text);

// Removes blanks and tabs at the front, then at the back one at a time, keeping a blank or tab that
// is escaped by an odd number of backslashes before it.
void trimBlanks(std::string& s);
// The same part of a text, as a view into it.
std::string_view trimmedBlanks(std::string_view text);

std::string intToString(int value);

// The value word of a key-value line: the key runs to the first blank or tab, the value is the next
// word (up to a blank, tab, CR, LF or the end). A line that starts with a blank or tab has no key.
// Empty when the line holds no value.
std::string lineValue(std::string_view line);
// Like lineValue, but the value runs to the end of the line (CR or LF), inner blanks included.
std::string lineRest(std::string_view line);
// The value read as a number; a value that is not a number gives 0 (false). Integers out of range
// are clamped to the int range.
bool lineValueBool(std::string_view line);
int lineValueInt(std::string_view line);
double lineValueDouble(std::string_view line);

// The pieces between the occurrences of `delimiter`, each trimmed with trimBlanks, empty pieces
// dropped. An empty delimiter gives the whole trimmed text as one piece.
std::vector<std::string> splitString(const std::string& text, const std::string& delimiter);

// The pieces of a blank-separated list of names, read in place: those of splitString(text, " ")
// as views into `text`, so that a list is walked without a copy of it or of its names.
//     for (std::string_view name : ListPieces(list)) ...
class ListPieces {
public:
    explicit ListPieces(std::string_view text)
        : m_text(text)
    {
    }

    class iterator {
    public:
        std::string_view operator*() const { return m_piece; }
        iterator& operator++();
        bool operator==(const iterator& other) const
        {
            return m_piece.data() == other.m_piece.data() && m_rest.data() == other.m_rest.data();
        }

    private:
        friend class ListPieces;
        std::string_view m_piece; // empty only at the end
        std::string_view m_rest; // what follows the piece; no data once the text is used up
    };

    iterator begin() const
    {
        iterator first;
        first.m_rest = m_text;
        return ++first;
    }
    iterator end() const { return {}; }

private:
    std::string_view m_text;
};
