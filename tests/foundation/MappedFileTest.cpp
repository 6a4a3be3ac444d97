// The mapped file: what opens, maps or is left to be read; the bytes equal the file's; released
// pages leave the resident set and read back unchanged; a move hands the mapping over.
#include <foundation/MappedFile.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include <sys/stat.h>

namespace {

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Reads every byte, so that every page is touched.
bool sameBytes(const MappedFile& file, const std::vector<unsigned char>& bytes)
{
    return file.size() == bytes.size() && std::memcmp(file.data(), bytes.data(), bytes.size()) == 0;
}

} // namespace

TEST(MappedFile, OpensMapsOrLeavesToRead)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    writeFile(folder + "/empty.dat", {});
    ASSERT_EQ(::mkfifo((folder + "/pipe.dat").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
        MappedFile::Result expected;
    };
    const Case cases[] = {
        { "missing", folder + "/missing.dat", MappedFile::Result::NotOpened },
        { "empty: mapped, no bytes", folder + "/empty.dat", MappedFile::Result::Mapped },
        { "a folder is no regular file", folder, MappedFile::Result::NotOpened },
        { "nor is a FIFO, whose open would wait for a writer", folder + "/pipe.dat",
            MappedFile::Result::NotOpened },
    };
    for (const Case& c : cases) {
        MappedFile file;
        EXPECT_EQ(file.open(c.path), c.expected) << c.what;
        EXPECT_EQ(file.isOpen(), c.expected == MappedFile::Result::Mapped) << c.what;
        EXPECT_EQ(file.size(), 0u) << c.what;
        EXPECT_EQ(file.data(), nullptr) << c.what;
        EXPECT_EQ(file.residentBytes(), 0u) << c.what;
        file.release(); // nothing to give back
    }
}

TEST(MappedFile, BytesEqualTheFileAndReturnAfterARelease)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/words.dat";
    std::vector<unsigned char> bytes(5 * 4096 + 123);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (unsigned char)(i * 7 + i / 4096);
    writeFile(path, bytes);

    MappedFile file;
    ASSERT_EQ(file.open(path), MappedFile::Result::Mapped);
    ASSERT_TRUE(sameBytes(file, bytes));
    EXPECT_GE(file.residentBytes(), bytes.size()) << "every page read";

    file.release();
    EXPECT_EQ(file.residentBytes(), 0u) << "released pages leave the resident set";
    EXPECT_TRUE(sameBytes(file, bytes)) << "and read back unchanged";
    EXPECT_GE(file.residentBytes(), bytes.size());

    const unsigned char* at = file.data();
    MappedFile moved(std::move(file));
    EXPECT_EQ(moved.data(), at);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.data(), nullptr);
    MappedFile assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(sameBytes(assigned, bytes));
    assigned.close();
    EXPECT_FALSE(assigned.isOpen());
    EXPECT_EQ(assigned.size(), 0u);
}
