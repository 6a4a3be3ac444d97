#pragma once
// printf-style formatting into a std::string of whatever length the text needs.

#include <cstdarg>
#include <string>

std::string vformatString(const char* format, va_list args);
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The shortest "%g"-style text (at least 6 significant digits, up to 9) that reads back as exactly
// the same float: 0.03f gives "0.03", 1.0f gives "1". Infinities and NaN give "inf", "-inf", "nan".
std::string floatText(float value);
