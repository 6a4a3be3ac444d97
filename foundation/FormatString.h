#pragma once
// printf-style formatting into a std::string of whatever length the text needs.

#include <cstdarg>
#include <string>

std::string vformatString(const char* format, va_list args);
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether two printf formats take the same arguments: the same conversions in the same order, each
// with the same argument type (integers, floating point, strings, pointers, with their length
// modifiers, and a '*' width or precision as an int). Flags, widths, precisions and the text between
// conversions may differ. Formats with positional arguments ("%1$d") match only when identical.
// Used to refuse a translated format that does not fit the arguments of its source.
bool sameFormatArguments(const char* a, const char* b);

// The shortest "%g"-style text (at least 6 significant digits, up to 9) that reads back as exactly
// the same float: 0.03f gives "0.03", 1.0f gives "1". Infinities and NaN give "inf", "-inf", "nan".
std::string floatText(float value);
// The same for a double: at least 6 significant digits, up to 17.
std::string doubleText(double value);
