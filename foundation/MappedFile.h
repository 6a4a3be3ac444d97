#pragma once
// A file mapped read-only into memory (a private mapping): its bytes are read from the system's
// file cache as they are first touched, and count as resident only while touched. Because they
// are clean file pages, release() can hand them back at any time and the next touch reads them
// again, unchanged. Movable, not copyable; the mapping goes with the object.

#include <cstddef>
#include <string>

class MappedFile {
public:
    enum class Result {
        Mapped, // the file's bytes are at data() (none for an empty file)
        NotOpened, // the file is missing, no regular file or cannot be opened for reading
        NotMapped, // the file opened but could not be mapped: read it instead
    };

    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps `path` in place of what was mapped; on any result but Mapped nothing is held.
    Result open(const std::string& path);
    void close();

    bool isOpen() const { return m_open; }
    const unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

    // Hands the mapping's resident pages back to the system; the bytes stay readable.
    void release() const;
    // The bytes of the mapping in the process's resident set now (0 when that cannot be told).
    std::size_t residentBytes() const;

private:
    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_open = false;
};
