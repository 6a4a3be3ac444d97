#pragma once
// printf-style formatting into a std::string of whatever length the text needs.

#include <cstdarg>
#include <string>

std::string vformatString(const char* format, va_list args);
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
