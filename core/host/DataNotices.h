#pragma once
// What the start-up could not load, said once for each file: a catalogue or definition file that
// is missing, empty or holds no usable record gives one console line naming the file and what the
// view lacks without it ("./data/hip.dat is missing: the sky has no stars"), and the line is shown
// on the splash screen among the start-up messages (ShellServices::showDataNotice). The notices of
// the run are kept for whoever shows them later. GUI thread.

#include <cstddef>
#include <string>
#include <vector>

// The notice for a file that gave no usable record: "is missing" when it does not exist, "is not a
// regular file" when it names a folder, a FIFO or a device (which the readers refuse, see
// foundation/RegularFile.h), "is empty" when it holds no byte, "cannot be read" when it does not
// open, else "holds no usable record"; `lack` says what the view lacks. Returns whether any record
// was usable (usable > 0), and says nothing then.
bool noteDataFile(const std::string& path, std::size_t usable, const char* lack);
// A notice with its own reason (a malformed file, say): "<path> <why>: <lack>".
void reportDataNotice(const std::string& path, const std::string& why, const char* lack);

// The notices of this run, in order.
const std::vector<std::string>& dataNotices();
void clearDataNotices();
