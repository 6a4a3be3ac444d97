#pragma once
// The "Keyword: value" text files of the small bodies and spacecraft (orbit files, spacecraft
// definitions): one keyword and its value a line. Lines longer than 255 bytes are read in pieces,
// each piece taken as a line. The values are read with the line readers of foundation/TextUtil.h.

#include <functional>
#include <string>
#include <string_view>

// Calls visit(keyword, line) for every line of the file in order; the keyword is the first word
// (up to a blank, tab, CR or LF), the line the whole piece. False when the file does not open.
bool readKeywordFile(
    const std::string& path, const std::function<void(std::string_view, std::string_view)>& visit);
