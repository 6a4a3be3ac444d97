#pragma once
// Reading of fixed-column catalogue files: one record a line, fields cut out by column range.

#include <cstdio>
#include <string>
#include <string_view>

// Reads the next line that does not begin with '%' into buffer (capacity `size` bytes): at most
// size - 1 bytes, its newline included when it fits (a CR before the newline is dropped); the rest up
// to position size - 2 is filled with blanks and position size - 1 holds a zero byte, so every column
// below size - 1 can be read. A longer line is split: its remainder is the next record. Comment lines
// are skipped whole, however long. False at the end of the file, on a read error, or when size < 2.
bool readCatalogLine(std::FILE* file, char* buffer, int size);

// The text in columns start..end (0-based, both included) with white space at both ends removed.
// Columns past the end of `line` read as blanks. When the range holds only white space (or
// end < start) the output is empty and the result false.
bool extractColumn(std::string_view line, int start, int end, std::string& output);
