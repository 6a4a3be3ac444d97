#pragma once
// The dialog in which the user picks the compressor of an AVI movie (AviWriter's chooser).

#include <string>
#include <vector>

class QWidget;

// Lists the names and lets the user pick one; false when cancelled or when there is no widget
// application. `chosen` changes only on success. A box of `owner`'s (foundation/qt/Boxes.h) that
// holds the caller until answered: the owner's close closes it, unanswered.
bool chooseCompressorInDialog(QWidget* owner, const std::vector<std::string>& names, std::string& chosen);
