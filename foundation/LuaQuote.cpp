/*
 * Builds Lua string literals by escaping the bytes one at a time between the chosen quotes; both
 * public functions share one routine that differs only in the quote character.
 */
#include <foundation/LuaQuote.h>

namespace {

std::string quoted(std::string_view bytes, char quote)
{
    std::string out;
    // Room for the common case with no escapes: the bytes plus two quotes.
    out.reserve(bytes.size() + 2);
    out += quote;
    for (char c : bytes) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\'':
            out += "\\'";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\0':
            // Decimal escapes take up to three digits; three always, so a following digit is safe.
            out += "\\000";
            break;
        default:
            out += c;
        }
    }
    out += quote;
    return out;
}

} // namespace

std::string luaQuote(std::string_view bytes)
{
    return quoted(bytes, '"');
}

std::string luaQuoteSingle(std::string_view bytes)
{
    return quoted(bytes, '\'');
}
