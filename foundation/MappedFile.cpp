#include <foundation/MappedFile.h>

#include <foundation/RegularFile.h>

#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Closes the descriptor when the scope ends: the mapping holds the file by itself.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

MappedFile::~MappedFile()
{
    close();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_open(std::exchange(other.m_open, false))
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_open = std::exchange(other.m_open, false);
    }
    return *this;
}

MappedFile::Result MappedFile::open(const std::string& path)
{
    close();
    std::size_t size = 0;
    const Descriptor file { openRegularFile(path, SIZE_MAX, nullptr, &size) };
    if (file.fd < 0)
        return Result::NotOpened;
    // An empty file has no pages to map.
    if (size > 0) {
        void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd, 0);
        if (at == MAP_FAILED)
            return Result::NotMapped;
        m_data = static_cast<const unsigned char*>(at);
        m_size = size;
    }
    m_open = true;
    return Result::Mapped;
}

void MappedFile::close()
{
    if (m_data)
        ::munmap(const_cast<unsigned char*>(m_data), m_size);
    m_data = nullptr;
    m_size = 0;
    m_open = false;
}

void MappedFile::release() const
{
    // Clean pages of a private file mapping leave the resident set and fault back in from the
    // file cache on the next read.
    if (m_data)
        ::madvise(const_cast<unsigned char*>(m_data), m_size, MADV_DONTNEED);
}

std::size_t MappedFile::residentBytes() const
{
    if (!m_data)
        return 0;
    // One 64-bit entry a page; bit 63 tells that the page is present in the process.
    const Descriptor pagemap { ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC) };
    if (pagemap.fd < 0)
        return 0;
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t first = reinterpret_cast<uintptr_t>(m_data) / page;
    const std::size_t count = (m_size + page - 1) / page;
    std::vector<uint64_t> entries(count);
    const auto bytes = ssize_t(count * sizeof(uint64_t));
    if (::pread(pagemap.fd, entries.data(), std::size_t(bytes), off_t(first * sizeof(uint64_t))) != bytes)
        return 0;
    std::size_t present = 0;
    for (const uint64_t entry : entries)
        present += (entry >> 63) & 1;
    return present * page;
}
