#pragma once
// Shared by the libFuzzer targets (tools/fuzz.sh): the input as a file, for the readers that take a
// path. Each process has a folder of its own, whose files every run rewrites.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {

// "<TMPDIR or /tmp>/kivora-fuzz-<pid>", made on first use.
inline const std::string& folder()
{
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        std::string made
            = std::string(base && *base ? base : "/tmp") + "/kivora-fuzz-" + std::to_string(getpid());
        if (mkdir(made.c_str(), 0700) != 0 && access(made.c_str(), W_OK) != 0)
            std::abort();
        return made;
    }();
    return path;
}

// The input written to the file `name` of the folder; its path.
inline std::string inputFile(const uint8_t* data, std::size_t size, const std::string& name = "input.dat")
{
    const std::string path = folder() + "/" + name;
    // A new file each time: ext4 writes a file cut to zero length out to the disk when it is closed
    // (its guard for files rewritten in place), which would cost each run a disk write.
    unlink(path.c_str());
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (file < 0 || (size > 0 && write(file, data, size) != ssize_t(size)) || close(file) != 0)
        std::abort();
    return path;
}

} // namespace fuzz
