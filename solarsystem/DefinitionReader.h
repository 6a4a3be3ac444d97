#pragma once
// Line reader of the solar-system definition file and of the orbit files it names: lines of any
// length, LF or CRLF, lines without a word skipped. A line's keyword is its first blank-delimited
// word; values are scanned like the C formats "%f", "%d" and "%s". A value that does not scan
// leaves the caller's field unchanged and reports the file and line on the console.

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DefinitionReader {
public:
    // Opens the file for reading; isOpen() tells whether it did.
    explicit DefinitionReader(const std::string& path);
    ~DefinitionReader();
    DefinitionReader(const DefinitionReader&) = delete;
    DefinitionReader& operator=(const DefinitionReader&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    const std::string& path() const { return m_path; }

    // The next line that holds a word, without its line break; false at the end of the file.
    bool nextLine();
    const std::string& line() const { return m_line; }
    // The first word of the current line.
    std::string_view keyword() const;
    // Whether the first word begins with "}" (the end of a block).
    bool isBlockEnd() const;
    // The words after the keyword.
    std::vector<std::string_view> values() const;
    // The text after the keyword and the one character that follows it, to the end of the line.
    std::string_view textAfterKeyword() const;

    // Scans the values after the keyword as floats ("%f" each) into the fields in order, up to
    // the first that does not scan; that field and the ones after it keep their values, and a
    // console message names the line. True when every field was set.
    bool readFloats(std::initializer_list<float*> fields) const;
    // The same for one value widened to double.
    bool readFloat(double& field) const;
    // The first value as an integer ("%d"); none, with a message, when it does not scan.
    std::optional<int> integer() const;
    // The first value as a word ("%s"); none, with a message, when the line has no value.
    std::optional<std::string> word() const;

    // Prints "<path>:<line>: <text>" on the console.
    void report(std::string_view text) const;

private:
    std::FILE* m_file = nullptr;
    char* m_buffer = nullptr; // getline's, grown to the longest line
    std::size_t m_bufferSize = 0;
    std::string m_path;
    std::string m_line;
    int m_lineNumber = 0;
};

// Scans an integer like "%d" (blanks, a sign, digits); none when no digit follows.
std::optional<int> scanInteger(std::string_view text);
