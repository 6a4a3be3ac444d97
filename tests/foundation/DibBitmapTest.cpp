/*
 * Tests for DibBitmap, covering row stride padding, header fields, how create and freeSection
 * manage the pixel section, and little-endian header bytes. They also cover copying an Image into
 * a 24-bit blue-green-red DIB and BMP save/load round trips at every supported depth. Other checks
 * compare files with Qt's reader and writer and with Image::saveBmp, and confirm that damaged
 * files fail to load without touching the bitmap. File tests use the DibFiles fixture, which gives
 * each test its own temporary directory.
 */
#include <foundation/DibBitmap.h>
#include <foundation/Image.h>

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// Each stride is width times bits rounded up to whole 32-bit words. At 801 x 24 that is 19224
// bits, or 2403 bytes, padded to 2404. At 33 x 1 it is 33 bits, or 5 bytes, padded to 8.
TEST(DibBitmap, RowsArePaddedToFourBytes)
{
    struct Case {
        int width, bits, rowBytes;
    } cases[] = { { 801, 24, 2404 }, { 800, 24, 2400 }, { 1, 24, 4 }, { 3, 32, 12 }, { 5, 16, 12 },
        { 9, 8, 12 }, { 9, 4, 8 }, { 33, 1, 8 }, { 32, 1, 4 } };
    for (const Case& k : cases)
        EXPECT_EQ(DibBitmap::rowBytesFor(k.width, k.bits), k.rowBytes) << k.width << " at " << k.bits;
}

TEST(DibBitmap, CreateFillsTheHeaderAndKeepsAnEqualSection)
{
    // The expected sizeImage is stride times height, 2404 * 600.
    DibBitmap dib(801, 600, 24);
    ASSERT_TRUE(dib.hasSection());
    EXPECT_EQ(dib.rowBytes(), 2404);
    const BitmapInfoHeader& h = dib.header();
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.width, 801);
    EXPECT_EQ(h.height, 600);
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitCount, 24);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.sizeImage, 2404u * 600);
    EXPECT_EQ(h.clrUsed, 0u);
    EXPECT_TRUE(dib.palette().empty());

    const std::uint8_t* bits = dib.bits();
    // Calling create again with the same size and depth must keep the same pixel buffer.
    EXPECT_TRUE(dib.create(801, 600, 24));
    EXPECT_EQ(dib.bits(), bits);
    // Nothing changes for a bad size or depth.
    EXPECT_FALSE(dib.create(0, 600, 24));
    // A negative height, an unsupported 12-bit depth and a size whose byte count overflows must
    // all fail and leave the old section, width and buffer as they were.
    EXPECT_FALSE(dib.create(10, -1, 24));
    EXPECT_FALSE(dib.create(10, 10, 12));
    EXPECT_FALSE(dib.create(INT32_MAX, INT32_MAX, 32));
    EXPECT_EQ(dib.bits(), bits);
    EXPECT_EQ(dib.width(), 801);

    // A palettized depth gets a 256-entry palette whose ends are black and white, with the fourth
    // byte zero.
    EXPECT_TRUE(dib.create(10, 10, 8));
    EXPECT_EQ(dib.rowBytes(), 12);
    ASSERT_EQ(dib.palette().size(), 256u);
    EXPECT_EQ(dib.palette()[255], (BitmapColour { 255, 255, 255, 0 }));
    EXPECT_EQ(dib.palette()[0], (BitmapColour { 0, 0, 0, 0 }));

    // freeSection reports true only when there was a section to free.
    EXPECT_TRUE(dib.freeSection());
    EXPECT_FALSE(dib.hasSection());
    EXPECT_EQ(dib.bits(), nullptr);
    EXPECT_FALSE(dib.freeSection());
}

TEST(DibBitmap, HeaderBytesAreLittleEndian)
{
    DibBitmap dib(3, 2, 24);
    const auto b = dib.header().toBytes();
    const std::uint8_t expected[40]
        = { 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0 };
    EXPECT_EQ(std::memcmp(b.data(), expected, 40), 0);
    const BitmapInfoHeader back = BitmapInfoHeader::fromBytes(b.data());
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.sizeImage, 24u);
}

TEST(DibBitmap, CopyImageKeepsRowsAndSwapsToBlueGreenRed)
{
    Image rgba;
    // Four channels go in but the DIB is 24-bit, so alpha is dropped and red and blue swap places.
    ASSERT_TRUE(rgba.allocate(801, 2, 4));
    for (int i = 0; i < rgba.size(); ++i)
        rgba.data()[i] = std::uint8_t(i * 7);
    DibBitmap dib;
    ASSERT_TRUE(copyImageToDib(rgba, dib));
    ASSERT_EQ(dib.bitsPerPixel(), 24);
    ASSERT_EQ(dib.rowBytes(), 2404);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 801; x += 100) {
            const std::uint8_t* px = dib.bits() + y * 2404 + 3 * x;
            EXPECT_EQ(px[0], rgba.byteAt(x, y, 2));
            EXPECT_EQ(px[1], rgba.byteAt(x, y, 1));
            EXPECT_EQ(px[2], rgba.byteAt(x, y, 0));
        }
        EXPECT_EQ(dib.bits()[y * 2404 + 2403], 0); // the padding byte stays clear
    }

    Image grey;
    // A one-channel image is widened so each grey byte fills all three channels; bytes 3 to 5 are
    // the second pixel.
    ASSERT_TRUE(grey.allocate(2, 1, 1));
    grey.data()[0] = 9;
    grey.data()[1] = 200;
    ASSERT_TRUE(copyImageToDib(grey, dib));
    EXPECT_EQ(dib.width(), 2);
    EXPECT_EQ(dib.bits()[3], 200);
    EXPECT_EQ(dib.bits()[5], 200);

    // An empty image is refused and the previous contents stay.
    EXPECT_FALSE(copyImageToDib(Image(), dib));
    EXPECT_EQ(dib.width(), 2);
}

class DibFiles : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (m_dir.path() + "/" + name).toStdString(); }
    QTemporaryDir m_dir;
};

TEST_F(DibFiles, BmpRoundTripsAtEveryDepth)
{
    for (int bits : { 1, 4, 8, 16, 24, 32 }) {
        SCOPED_TRACE(bits);
        DibBitmap dib(13, 5, bits);
        // imageBytes includes row padding, so the pattern also fills the padding bytes and they
        // must survive the round trip.
        for (std::size_t i = 0; i < dib.imageBytes(); ++i)
            dib.bits()[i] = std::uint8_t(i * 31 + 1);
        if (bits <= 8)
            dib.palette()[1] = { 10, 20, 30, 0 };
        ASSERT_TRUE(dib.saveBmp(path("d.bmp")));
        DibBitmap back;
        ASSERT_TRUE(back.loadBmp(path("d.bmp")));
        EXPECT_EQ(back.width(), 13);
        EXPECT_EQ(back.height(), 5);
        EXPECT_EQ(back.bitsPerPixel(), bits);
        ASSERT_EQ(back.imageBytes(), dib.imageBytes());
        EXPECT_EQ(std::memcmp(back.bits(), dib.bits(), dib.imageBytes()), 0);
        EXPECT_EQ(back.palette(), dib.palette());
    }
}

TEST_F(DibFiles, FilesAgreeWithOtherReaders)
{
    // Our 8-bit file through another reader: palette index 1 is the colour set here.
    DibBitmap dib(4, 2, 8);
    // The palette entry is stored blue, green, red, reserved, so this entry is red.
    dib.palette()[1] = { 0, 0, 255, 0 }; // red
    // BMP rows are stored bottom-up, so buffer row 1 of 2 is the image's top row, read by Qt as y
    // = 0.
    dib.bits()[dib.rowBytes() + 0] = 1; // row 1 (the top row), first pixel
    ASSERT_TRUE(dib.saveBmp(path("p.bmp")));
    const QImage q(QString::fromStdString(path("p.bmp")));
    ASSERT_FALSE(q.isNull());
    EXPECT_EQ(q.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(q.pixel(0, 1), qRgb(0, 0, 0));

    // A file from the image writer reads as the same pixels; a top-down file is turned round.
    Image image;
    ASSERT_TRUE(image.allocate(3, 2, 3));
    for (int i = 0; i < image.size(); ++i)
        image.data()[i] = std::uint8_t(40 * i);
    ASSERT_TRUE(image.saveBmp(path("i.bmp")));
    DibBitmap fromImage;
    ASSERT_TRUE(fromImage.loadBmp(path("i.bmp")));
    DibBitmap copied;
    ASSERT_TRUE(copyImageToDib(image, copied));
    EXPECT_EQ(std::memcmp(fromImage.bits(), copied.bits(), copied.imageBytes()), 0);

    QImage top(2, 2, QImage::Format_RGB888);
    top.fill(Qt::black);
    top.setPixel(1, 0, qRgb(0, 255, 0));
    ASSERT_TRUE(top.save(QString::fromStdString(path("q.bmp")), "BMP"));
    DibBitmap fromQt;
    ASSERT_TRUE(fromQt.loadBmp(path("q.bmp")));
    // The Qt file is read into bottom-up order, so the image's top row is the last row of the
    // buffer; step is bytes per pixel, and +1 selects green.
    const std::uint8_t* topRow = fromQt.bits() + std::size_t(fromQt.rowBytes()) * (fromQt.height() - 1);
    const int step = fromQt.bitsPerPixel() / 8;
    EXPECT_EQ(topRow[step + 1], 255); // green of the top row's second pixel
    EXPECT_EQ(fromQt.bits()[step + 1], 0);
}

TEST_F(DibFiles, DamagedFilesLeaveTheBitmapAlone)
{
    DibBitmap good(4, 4, 8);
    ASSERT_TRUE(good.saveBmp(path("g.bmp")));
    std::ifstream in(path("g.bmp"), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    auto variant = [&](const char* name, auto change) {
        std::vector<char> b = bytes;
        change(b);
        std::ofstream(path(name), std::ios::binary).write(b.data(), std::streamsize(b.size()));
        return path(name);
    };
    // Offsets follow the BMP layout: pixel offset at 10, width at 18, height at 22, planes at 26,
    // depth at 28 and compression at 30. Offset 60 falls inside the 1024-byte palette.
    const std::string cases[] = {
        variant("short.bmp", [](auto& b) { b.resize(b.size() - 1); }),
        variant("magic.bmp", [](auto& b) { b[0] = 'X'; }),
        variant("rle.bmp", [](auto& b) { b[30] = 1; }),
        variant("depth.bmp", [](auto& b) { b[28] = 12; }),
        variant("wide.bmp", [](auto& b) { b[21] = 0x7F; }),
        variant("vast.bmp",
            [](auto& b) {
                for (int i : { 18, 19, 20, 22, 23, 24 })
                    b[i] = char(0xFF);
                b[21] = b[25] = 0x7F;
                b[28] = 32;
            }),
        variant("planes.bmp", [](auto& b) { b[26] = 2; }),
        variant("table.bmp", [](auto& b) { b[10] = 60; }), // pixels would overlap the table
        variant("header.bmp", [](auto& b) { b.resize(30); }),
    };
    // Every failed load must keep the earlier buffer pointer and depth.
    DibBitmap dib(2, 2, 24);
    const std::uint8_t* bits = dib.bits();
    for (const std::string& p : cases) {
        EXPECT_FALSE(dib.loadBmp(p)) << p;
        EXPECT_EQ(dib.bits(), bits);
        EXPECT_EQ(dib.bitsPerPixel(), 24);
    }
    EXPECT_FALSE(dib.loadBmp(path("missing.bmp")));
}

} // namespace
