#pragma once
// Ending the write of a QSaveFile (written beside the file, then renamed over it).

class QSaveFile;

// Flushes what the file still buffers and then commits it; false, with the old file left as it
// was, when either fails. QSaveFile::commit alone does not look at the last flush, so on a full
// disk it would put a cut file in place of the old one.
bool commitSaveFile(QSaveFile& file);

#include <string>
#include <string_view>

// Writes `bytes` to a new file at `path` (mode 0644 less the umask), made only when nothing is
// there: neither an existing file nor a symbolic link (one to a file, or a dangling one) is ever
// written through. False, with "cannot write <path>: <reason>" in `error`, when the file is not
// made or not written whole; a file it made is then removed again.
bool saveNewFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
