#pragma once
// The dialog in which the user picks the compressor of an AVI movie (AviWriter's chooser).

#include <string>
#include <vector>

// Lists the names and lets the user pick one; false when cancelled or when there is no widget
// application. `chosen` changes only on success.
bool chooseCompressorInDialog(const std::vector<std::string>& names, std::string& chosen);
