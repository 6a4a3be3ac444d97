#pragma once
// Conversion between CP932 byte strings (Shift-JIS with the Windows extensions, the encoding of
// every scene text and data file) and UTF-8 / QString, on glibc iconv.
//
// Invalid input never stops a conversion: a lead and trail byte pair with no character assigned, and
// each other byte that does not start a valid CP932 character, becomes U+FFFD, and each UTF-8 sequence that
// is malformed or has no CP932 form becomes '?'. The rest of the text is converted as usual. Byte 0x5C is the
// backslash and 0x7E the tilde, so ASCII text and paths pass through unchanged.

#include <string>
#include <string_view>

class QString;

std::string cp932ToUtf8(std::string_view cp932);
std::string utf8ToCp932(std::string_view utf8);
QString cp932ToQString(std::string_view cp932);
std::string qStringToCp932(const QString& text);
