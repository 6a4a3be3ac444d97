/*
 * Formats printf-style text into strings, compares two formats by the argument types they take,
 * and prints floats and doubles in the shortest "%g" form that reads back exactly.
 */
#include <foundation/FormatString.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string vformatString(const char* format, va_list args)
{
    va_list copy;
    // A va_list is used up by one vsnprintf, so the sizing pass works on a copy and the real write
    // uses `args`.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative count (an encoding error) and an empty result both give an empty string.
    if (n <= 0)
        return {};
    // The extra byte holds the terminating NUL that vsnprintf writes; the resize then drops it.
    std::string text(size_t(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(size_t(n));
    return text;
}

std::string formatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformatString(format, args);
    va_end(args);
    return text;
}

namespace {

// The argument types a format takes, one character (or two with a length modifier) per argument.
// False when it has positional arguments or a conversion that does not end.
bool formatArguments(const char* format, std::string& types)
{
    // Each star adds 'i' with no comma, and each conversion adds its length modifier, its kind and
    // a comma. For example, "%-5.*ld %s" gives "ili,s,".
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0'I", *p))
            ++p;
        auto number = [&p] {
            while (*p >= '0' && *p <= '9')
                ++p;
        };
        auto starOrNumber = [&] {
            if (*p == '*') {
                types += 'i';
                ++p;
            } else {
                number();
            }
        };
        const char* start = p;
        // Digits followed by '$' mark a positional argument, such as "%1$d", which is refused.
        number();
        if (*p == '$' && p != start)
            return false;
        starOrNumber();
        if (*p == '.') {
            ++p;
            starOrNumber();
        }
        if (*p == '$')
            return false;
        std::string length;
        while (*p && std::strchr("hlLqjzZt", *p))
            length += *p++;
        // A format that ends inside a conversion, such as "%l", is refused.
        if (!*p)
            return false;
        char kind;
        if (std::strchr("diouxXc", *p))
            kind = 'i';
        else if (std::strchr("eEfFgGaA", *p))
            kind = 'f';
        else if (*p == 's')
            kind = 's';
        else if (*p == 'p')
            kind = 'p';
        else
            kind = *p; // 'n' and anything unusual match only themselves
        types += length;
        types += kind;
        types += ',';
    }
    return true;
}

} // namespace

bool sameFormatArguments(const char* a, const char* b)
{
    std::string typesA;
    std::string typesB;
    // When either format cannot be parsed, only identical text matches.
    if (!formatArguments(a, typesA) || !formatArguments(b, typesB))
        return std::strcmp(a, b) == 0;
    return typesA == typesB;
}

namespace {

// The shortest "%.*g" text from 6 significant digits up to maxDigits that `read` turns back into
// exactly the value.
template <typename T, typename Read> std::string shortestText(T value, int maxDigits, Read read)
{
    char text[40];
    // When no digit count reads back equal, the text keeps its maxDigits form. NaN never compares
    // equal, so it reaches maxDigits and still prints "nan".
    for (int digits = 6; digits <= maxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (read(text) == value)
            break;
    }
    return text;
}

} // namespace

std::string floatText(float value)
{
    return shortestText(value, 9, [](const char* text) { return std::strtof(text, nullptr); });
}

std::string doubleText(double value)
{
    return shortestText(value, 17, [](const char* text) { return std::strtod(text, nullptr); });
}
