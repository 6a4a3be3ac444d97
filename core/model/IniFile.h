#pragma once
// Reader of INI settings files with the semantics of Windows private-profile reads:
// section and key names compare case-insensitively (ASCII), the first matching section and,
// inside it, the first matching key win, names and values are trimmed of blanks, and a value
// wholly enclosed in one pair of double or single quotes loses the quotes. Lines starting with ';'
// are comments; CRLF and LF line ends are accepted. Values are kept as the file's bytes (CP932).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The largest settings file read (kivora.ini and its kind): far more than every setting takes.
inline constexpr std::size_t maxSettingsFileBytes = std::size_t(4) << 20;

class IniFile {
public:
    IniFile() = default;

    // Reads the file at `path` (UTF-8 file name): a regular file of at most maxSettingsFileBytes
    // bytes (foundation/RegularFile.h). False when it cannot be read, with the reason in `error` when
    // given; the reader is then empty and every read gives its default.
    bool load(const std::string& path, std::string* error = nullptr);
    // Replaces the contents with those parsed from `text`.
    void parse(std::string_view text);

    bool isEmpty() const { return m_sections.empty(); }
    bool hasSection(std::string_view section) const;

    // The raw (trimmed, unquoted) value of a key, or none when the section or key is absent.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // The value as text; `fallback` when absent.
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The leading decimal integer of the value (optional sign; text after the digits is ignored);
    // `fallback` when absent or when the value does not start with a number. Values beyond the int
    // range are clamped.
    int readInt(std::string_view section, std::string_view key, int fallback) const;
    // The value read as a whole as a decimal floating-point number ("C" notation, a point as the
    // decimal separator); `fallback` when absent, when it does not parse in full, or when it is not
    // finite.
    double readDouble(std::string_view section, std::string_view key, double fallback) const;

    // Parses a complete number as readDouble does; none for text that is not one.
    static std::optional<double> parseDouble(std::string_view text);
    // The leading decimal integer as readInt reads it; none when the text does not start with one.
    static std::optional<int> parseInt(std::string_view text);

    // Sets one value in `text`, the bytes of a settings file: the value the reader finds (the first
    // section of that name and in it the first key, case-insensitively), keeping every other byte:
    // comments, other keys and sections, the text before the value, CP932 bytes and the line ends
    // (CRLF or LF). A missing key is added after the last entry of its section, a missing section at
    // the end. A value the reader would not read back as it is (blanks at either end, or wholly in
    // one pair of quotes) is written in double quotes. False, the text unchanged, for a value
    // holding CR, LF or NUL.
    static bool setValue(
        std::string& text, std::string_view section, std::string_view key, std::string_view value);
    // The same in the file at `path` (a missing file is made), written by saveFile
    // (foundation/SaveFile.h). False, the file unchanged, for a value holding CR, LF or NUL, or when
    // the file cannot be read or written (errno tells why).
    static bool writeValue(
        const std::string& path, std::string_view section, std::string_view key, std::string_view value);

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Section* findSection(std::string_view name) const;

    std::vector<Section> m_sections;
};
