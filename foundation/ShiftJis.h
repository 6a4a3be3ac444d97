#pragma once
// Byte tests of code page 932 (Shift-JIS with the Windows extensions). Scanners of scene texts step
// over a lead byte and its trail byte as one character, so that a trail byte equal to '\\', '{', '|',
// '}', '^' or '_' is never taken for markup or a separator.

#include <cstddef>
#include <string_view>

inline bool isSjisLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

inline bool isSjisTrailByte(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Length in bytes (1 or 2) of the character that starts at text[pos]; pos must be inside text.
// A lead byte without a valid trail byte after it counts as a single byte.
inline std::size_t sjisCharLength(std::string_view text, std::size_t pos)
{
    if (pos + 1 < text.size() && isSjisLeadByte(static_cast<unsigned char>(text[pos]))
        && isSjisTrailByte(static_cast<unsigned char>(text[pos + 1])))
        return 2;
    return 1;
}

// Length of the longest start of `text` that holds at most maxBytes bytes and ends between two
// characters (a text no longer than maxBytes is whole).
inline std::size_t sjisPrefixLength(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    std::size_t end = 0;
    while (end < maxBytes) {
        const std::size_t next = end + sjisCharLength(text, end);
        if (next > maxBytes)
            break;
        end = next;
    }
    return end;
}
