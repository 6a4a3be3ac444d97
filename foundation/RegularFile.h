#pragma once
// Reading a file that a path from outside names (a script, a settings or data file, a list):
// only a regular file (symbolic links followed) is read, so that a device such as /dev/zero,
// which never ends, a FIFO or a terminal, whose open or read waits for a writer, a socket or a
// folder is refused at once; and a file larger than the caller's limit is refused before any
// byte of it is read. What the path names is checked before it is opened (opening some devices
// has effects), and again on the opened descriptor, so a path changed between the check and the
// read cannot slip past them.

#include <cstddef>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// The largest text file (a settings, names or list file) the readers that take one whole read:
// far more than any such file holds.
constexpr std::size_t maxTextFileBytes = std::size_t(16) << 20;

// The errno of a file refused because its path names no regular file; outside the system's range,
// saveErrorText (foundation/SaveFile.h) tells it apart.
constexpr int notRegularFileError = 10001;

// Opens `path` for reading (close-on-exec); -1 when it does not open, names no regular file or
// holds more than maxBytes bytes, with the reason in `error` when it is given:
// "cannot open <path>: <reason>", "<path> is not a regular file",
// "<path> is larger than <maxBytes> bytes", and in errno: the system's, notRegularFileError, or
// EFBIG. `size` receives the file's size.
int openRegularFile(
    const std::string& path, std::size_t maxBytes, std::string* error = nullptr, std::size_t* size = nullptr);
// The same as a stream ("rb"); null as above.
std::FILE* fopenRegularFile(
    const std::string& path, std::size_t maxBytes = std::size_t(-1), std::string* error = nullptr);
// Whether `path` names a regular file now (for paths handed to libraries that open them
// themselves).
bool isRegularFile(const std::string& path);

// The whole file into `bytes` (replaced); false as openRegularFile, or with "cannot read <path>:
// <reason>" when a read fails. A file that grows while it is read is refused (EFBIG).
bool readRegularFile(
    const std::string& path, std::size_t maxBytes, std::string& bytes, std::string* error = nullptr);
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
    std::string* error = nullptr);
// The whole file (at most maxBytes bytes) as the stream `in` reads from; false as readRegularFile,
// and `in` then reads nothing.
bool readRegularFile(
    const std::string& path, std::size_t maxBytes, std::istringstream& in, std::string* error = nullptr);
