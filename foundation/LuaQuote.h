#pragma once
// Quoting of byte strings for generated Lua source.

#include <string>
#include <string_view>

// Returns `bytes` as a double-quoted Lua string literal that Lua reads back as the same bytes.
// Backslash, both quotes, CR, LF and NUL are escaped byte by byte; every other byte, CP932 lead
// and trail bytes included, is copied as it is. A trail byte 0x5C is escaped like any backslash,
// which is safe because Lua reads a literal byte by byte: "\\" gives back the single byte 0x5C.
std::string luaQuote(std::string_view bytes);

// The same as a single-quoted literal ('...'), for statements written in that form.
std::string luaQuoteSingle(std::string_view bytes);
