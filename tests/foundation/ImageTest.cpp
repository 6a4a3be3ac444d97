/*
 * Tests the image readers and writers for BMP, TGA, PNG and JPEG through real files, and the
 * in-memory Image operations (allocate, pixel accessors, resample). The ImageFiles fixture gives
 * each test its own temporary folder; small helpers make test pictures and hand-build BMP and TGA
 * headers or raw PNGs, so that variants the writers never produce can be loaded too. The tests
 * show that an Image keeps its rows bottom-up: a file's top row becomes the image's last row and
 * the writers store it back that way. Other tests check that every failed load leaves the image
 * empty, and that a header claiming more pixels than the file holds costs no memory.
 */
#include <foundation/Image.h>

#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fixture whose QTemporaryDir is made per test and removed with it, so file names may repeat
// across tests without clashing.
class ImageFiles : public ::testing::Test {
protected:
    // Joins the temporary folder and a name with a slash; nothing is created, so the path may name
    // a file that does not exist yet.
    std::string path(const std::string& name) const { return (m_dir.path() + "/").toStdString() + name; }

    // Writes the bytes exactly as given and returns the path, so a call can feed load directly.
    std::string writeBytes(const std::string& name, const Bytes& bytes) const
    {
        const std::string p = path(name);
        // The stream is destroyed when the function returns, which flushes and closes the file
        // before the caller reads it.
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p;
    }

    // Reads a whole file as bytes; a missing or unreadable file gives an empty vector, because the
    // failed stream yields no characters.
    static Bytes readBytes(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    QTemporaryDir m_dir;
};

// A test picture whose every byte depends on x, y and channel, so that flips, swaps and shifts
// all show.
Image pattern(int width, int height, int channels)
{
    // A failed allocate is reported by the EXPECT, and the filling goes on anyway.
    Image image;
    EXPECT_TRUE(image.allocate(width, height, channels));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                image.data()[(x + y * width) * channels + c] = std::uint8_t(x * 23 + y * 41 + c * 67 + 5);
    return image;
}

// Smooth picture for the lossy format.
Image gradient(int width, int height, int channels)
{
    // Width and height must be at least 2, as both are divided by less one.
    Image image;
    EXPECT_TRUE(image.allocate(width, height, channels));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                image.data()[(x + y * width) * channels + c] = std::uint8_t(
                    c == 3 ? 200 : (x * 255 / (width - 1) + y * 255 / (height - 1) * (c + 1)) / (c + 2));
    return image;
}

// What a format that stores RGB makes of a pixel: grey repeated, alpha dropped.
std::uint8_t expectedRgb(const Image& source, int x, int y, int c)
{
    // For a one- or two-channel source every RGB channel takes channel 0; callers pass only c < 3,
    // which leaves alpha out.
    return source.byteAt(x, y, source.channels() >= 3 ? c : 0);
}

// Little-endian: the low byte first, as both BMP and TGA headers store their fields.
void le16(Bytes& b, unsigned v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void le32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

// Builds the 14-byte file header and the 40-byte info header, 54 bytes in all, which is the
// default pixel-data offset; no pixel bytes are added, callers append them (rows padded to four
// bytes).
Bytes bmpHeader(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression = 0,
    std::uint32_t offset = 54)
{
    Bytes b = { 'B', 'M' };
    // File size left at 0.
    le32(b, 0);
    // The two 16-bit reserved fields, written as one 32-bit zero.
    le32(b, 0);
    le32(b, offset);
    le32(b, 40);
    le32(b, std::uint32_t(width));
    // Stored signed, so a negative height gives a top-down file and INT32_MIN stays representable.
    le32(b, std::uint32_t(height));
    le16(b, 1);
    le16(b, unsigned(bits));
    le32(b, compression);
    // Image size, two resolutions, colours used and important colours, all zero.
    for (int i = 0; i < 5; ++i)
        le32(b, 0);
    return b;
}

// Builds the 18-byte TGA header with no identification field and an empty colour-map
// specification; descriptor 0 puts the origin at the bottom left.
Bytes tgaHeader(int type, int width, int height, int depth, int colourMapType = 0)
{
    // Bytes 3 to 7 are the colour-map specification (first entry, length, entry size), which the
    // TGA tests patch by index.
    Bytes b = { 0, std::uint8_t(colourMapType), std::uint8_t(type), 0, 0, 0, 0, 0 };
    le16(b, 0);
    le16(b, 0);
    le16(b, unsigned(width));
    le16(b, unsigned(height));
    b.push_back(std::uint8_t(depth));
    b.push_back(0);
    return b;
}

// BMP and TGA always read back as three channels whatever was written, while PNG keeps one to four
// channels.
TEST_F(ImageFiles, LosslessRoundTripsKeepEveryPixel)
{
    struct Case {
        const char* ext;
        int channels;
        int readChannels;
    } cases[] = {
        { "bmp", 1, 3 },
        { "bmp", 3, 3 },
        { "bmp", 4, 3 },
        { "tga", 1, 3 },
        { "tga", 3, 3 },
        { "tga", 4, 3 },
        { "png", 1, 1 },
        { "png", 2, 2 },
        { "png", 3, 3 },
        { "png", 4, 4 },
    };
    // An odd width gives BMP rows with padding.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.ext) + " with " + std::to_string(k.channels) + " channels");
        // Seven pixels wide: a 24-bit BMP row holds 21 bytes and is padded to 24.
        const Image source = pattern(7, 5, k.channels);
        const std::string p = path("round." + std::string(k.ext));
        // save picks the format from the extension.
        ASSERT_TRUE(source.save(p));
        Image back;
        ASSERT_TRUE(back.load(p));
        ASSERT_EQ(back.width(), 7);
        ASSERT_EQ(back.height(), 5);
        ASSERT_EQ(back.channels(), k.readChannels);
        ASSERT_EQ(back.size(), 7 * 5 * k.readChannels);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                for (int c = 0; c < k.readChannels; ++c) {
                    // Where the channel counts differ, the comparison is with the RGB expansion of
                    // the source rather than its raw bytes.
                    const std::uint8_t want = k.readChannels == k.channels ? source.byteAt(x, y, c)
                                                                           : expectedRgb(source, x, y, c);
                    ASSERT_EQ(back.byteAt(x, y, c), want) << "pixel " << x << "," << y << " channel " << c;
                }
    }
}

// A JPEG read at a fraction of its size: sides divided by 2, 4 or 8, its colours kept; any other fraction
// reads it whole, and other formats are always read whole.
TEST_F(ImageFiles, JpegReadsAtAFraction)
{
    // A smooth gradient, so scaled JPEG decoding keeps each channel's mean within the tolerance
    // below.
    const Image source = gradient(40, 24, 3);
    ASSERT_TRUE(source.saveJpeg(path("scaled.jpg")));
    ASSERT_TRUE(source.savePng(path("scaled.png")));
    const struct {
        const char* file;
        int scale, width, height;
    } cases[] = { { "scaled.jpg", 1, 40, 24 }, { "scaled.jpg", 2, 20, 12 }, { "scaled.jpg", 4, 10, 6 },
        { "scaled.jpg", 8, 5, 3 }, { "scaled.jpg", 3, 40, 24 }, { "scaled.png", 8, 40, 24 } };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.file) + " 1/" + std::to_string(k.scale));
        Image back;
        ASSERT_TRUE(back.load(path(k.file), k.scale));
        EXPECT_EQ(back.width(), k.width);
        EXPECT_EQ(back.height(), k.height);
        // The mean colour is kept.
        for (int c = 0; c < 3; ++c) {
            // Mean of channel c over the whole picture, so images of different sizes compare.
            const auto mean = [c](const Image& image) {
                double sum = 0.0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        sum += image.byteAt(x, y, c);
                return sum / (image.width() * image.height());
            };
            // A tolerance of 8 out of 255 per channel.
            EXPECT_NEAR(mean(back), mean(source), 8.0) << "channel " << c;
        }
    }
}

TEST_F(ImageFiles, JpegRoundTripsStayClose)
{
    struct Case {
        int channels;
        int readChannels;
    } cases[] = { { 1, 1 }, { 2, 3 }, { 3, 3 }, { 4, 3 } };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.channels) + " channels");
        // 33 x 17 is not a multiple of the 8-pixel block, so partly filled blocks at the right and
        // top edges are checked too.
        const Image source = gradient(33, 17, k.channels);
        const std::string p = path("round.jpg");
        ASSERT_TRUE(source.saveJpeg(p));
        Image back;
        ASSERT_TRUE(back.load(p));
        ASSERT_EQ(back.width(), 33);
        ASSERT_EQ(back.height(), 17);
        ASSERT_EQ(back.channels(), k.readChannels);
        double error = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 33; ++x)
                for (int c = 0; c < k.readChannels; ++c)
                    error += std::abs(int(back.byteAt(x, y, c)) - int(expectedRgb(source, x, y, c)));
        // Mean absolute error per byte below 4, against the source's RGB expansion; grey stays one
        // channel, two and four channels come back as three.
        EXPECT_LT(error / (33 * 17 * k.readChannels), 4.0);
    }
}

// The files must hold the top row first, so that other programs show them upright.
TEST_F(ImageFiles, FilesStoreTheLastImageRowAtTheTop)
{
    Image source;
    ASSERT_TRUE(source.allocate(16, 16, 3));
    std::memset(source.data(), 0, std::size_t(source.size()));
    // Image rows 8 to 15 are red; since the image keeps its bottom row first, these are the upper
    // half as any viewer shows it.
    for (int y = 8; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            source.setRgb(x, y, 255, 0, 0); // upper half red, lower half black
    for (const char* ext : { "bmp", "png", "jpg" }) {
        SCOPED_TRACE(ext);
        const std::string p = path(std::string("up.") + ext);
        ASSERT_TRUE(source.save(p));
        const QImage q(QString::fromStdString(p));
        ASSERT_FALSE(q.isNull());
        // QImage counts rows from the top: row 2 must be red and row 13 black.
        EXPECT_GT(qRed(q.pixel(4, 2)), 200);
        EXPECT_LT(qRed(q.pixel(4, 13)), 60);
    }
    // TGA: the first pixel stored is the image's row 0, as blue, green, red.
    ASSERT_TRUE(source.saveTga(path("up.tga")));
    const Bytes tga = readBytes(path("up.tga"));
    // 18-byte header with no identification field and 16 * 16 pixels of three bytes, uncompressed.
    ASSERT_EQ(tga.size(), 18u + 16 * 16 * 3);
    EXPECT_EQ(tga[2], 2);
    EXPECT_EQ(tga[16], 24);
    // Byte 2 of a pixel is red, after blue and green; row 0 is black.
    EXPECT_EQ(tga[18 + 2], 0); // red of row 0, first pixel
    // Offset 18 + 8 * 16 * 3 = 402: the first pixel of row 8, the first red row.
    EXPECT_EQ(tga[18 + 8 * 16 * 3 + 2], 255); // red of row 8, first pixel
}

TEST_F(ImageFiles, ExtensionChoosesTheReader)
{
    const Image source = pattern(3, 2, 3);
    const std::string upper = path("caps.JPG");
    // An upper-case extension still selects the JPEG reader on load.
    ASSERT_TRUE(source.saveJpeg(upper));
    Image image;
    EXPECT_TRUE(image.load(upper));
    std::filesystem::copy_file(upper, path("long.jpeg"));
    // .jpeg is not among the recognised extensions, and the failed load empties the image.
    EXPECT_FALSE(image.load(path("long.jpeg")));
    EXPECT_TRUE(image.empty());
    // A dot in a folder name is not an extension.
    std::filesystem::create_directory(path("dir.png"));
    std::filesystem::copy_file(upper, path("dir.png/noext"));
    EXPECT_FALSE(image.load(path("dir.png/noext")));
    EXPECT_FALSE(image.load(path("missing.png")));
    // Saving by extension takes only the lower-case spellings.
    EXPECT_FALSE(source.save(path("x.PNG")));
    EXPECT_FALSE(source.save(path("x.gif")));
    EXPECT_TRUE(source.save(path("x.tga")));
}

TEST_F(ImageFiles, SaveFailuresLeaveTheOldFile)
{
    Image empty;
    // An empty image is not saved, and no file is created for it.
    EXPECT_FALSE(empty.savePng(path("e.png")));
    EXPECT_FALSE(std::filesystem::exists(path("e.png")));
    EXPECT_FALSE(pattern(2, 2, 3).savePng(path("no/such/folder/x.png")));

    // A three-byte file that each failed save below must leave untouched.
    const std::string target = writeBytes("keep.jpg", { 'o', 'l', 'd' });
    // Wider than JPEG allows: the encoder fails after the file was opened.
    Image wide;
    // 70000 pixels exceeds the 16-bit dimensions of JPEG.
    ASSERT_TRUE(wide.allocate(70000, 1, 3));
    std::memset(wide.data(), 0, std::size_t(wide.size()));
    EXPECT_FALSE(wide.saveJpeg(target));
    EXPECT_EQ(readBytes(target), (Bytes { 'o', 'l', 'd' }));
    // Nor in TGA, whose sizes are 16 bits.
    EXPECT_FALSE(wide.saveTga(target));
    // Only keep.jpg remains in the folder: the failed saves left no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path().toStdString()), {}), 1);
}

TEST_F(ImageFiles, BmpVariants)
{
    // 32 bits, bottom-up: loads as 3 channels, the fourth byte dropped.
    Bytes b32 = bmpHeader(2, 1, 32);
    // Each pixel is blue, green, red and an unused byte, so the first pixel reads as red 30 and
    // blue 10.
    for (std::uint8_t v : { 10, 20, 30, 99, 40, 50, 60, 99 })
        b32.push_back(v);
    Image image;
    ASSERT_TRUE(image.load(writeBytes("b32.bmp", b32)));
    ASSERT_EQ(image.channels(), 3);
    EXPECT_EQ(image.byteAt(0, 0, 0), 30);
    EXPECT_EQ(image.byteAt(0, 0, 2), 10);
    EXPECT_EQ(image.byteAt(1, 0, 0), 60);

    // Negative height: rows top first; the file's first row is the image's last.
    Bytes top = bmpHeader(1, -2, 24);
    for (std::uint8_t v : { 0, 0, 200, 0, 0, 100, 0, 0 })
        top.push_back(v);
    ASSERT_TRUE(image.load(writeBytes("top.bmp", top)));
    ASSERT_EQ(image.height(), 2);
    // With a negative height the file's first row lands at image row 1 (the top), the second at
    // row 0.
    EXPECT_EQ(image.byteAt(0, 1, 0), 200);
    EXPECT_EQ(image.byteAt(0, 0, 1), 100);

    // Height 0: a picture without rows is refused.
    EXPECT_FALSE(image.load(writeBytes("flat.bmp", bmpHeader(5, 0, 24))));
    EXPECT_TRUE(image.empty());

    // The pixel-data offset is honoured.
    Bytes gap = bmpHeader(1, 1, 24, 0, 58);
    for (std::uint8_t v : { 1, 2, 3, 4, 7, 8, 9, 0 })
        gap.push_back(v);
    ASSERT_TRUE(image.loadBmp(writeBytes("gap.bmp", gap)));
    EXPECT_EQ(image.byteAt(0, 0, 0), 9);
}

TEST_F(ImageFiles, TgaVariants)
{
    // 16-bit pixels: 0x7FFF is light grey, 0x7C00 pure red.
    Bytes t16 = tgaHeader(2, 2, 1, 16);
    // Pixels are little-endian 5-5-5: 0x7FFF has every field 31, and 31 shifted left by 3 gives
    // 248; 0x7C00 has only red set.
    for (std::uint8_t v : { 0xFF, 0x7F, 0x00, 0x7C })
        t16.push_back(v);
    Image image;
    ASSERT_TRUE(image.load(writeBytes("t16.tga", t16)));
    EXPECT_EQ(image.byteAt(0, 0, 0), 248);
    EXPECT_EQ(image.byteAt(0, 0, 1), 248);
    EXPECT_EQ(image.byteAt(0, 0, 2), 248);
    EXPECT_EQ(image.byteAt(1, 0, 0), 248);
    EXPECT_EQ(image.byteAt(1, 0, 1), 0);

    // Run-length: a run of 3 then 2 raw pixels, 32 bits with alpha dropped; an identification
    // field and a colour map are skipped.
    Bytes rle = tgaHeader(10, 5, 1, 32, 1);
    rle[0] = 2; // identification length
    rle[5] = 2; // colour-map length
    rle[7] = 24; // entry size
    // Two identification bytes, then two 24-bit map entries, six bytes.
    for (std::uint8_t v : { 0x69, 0x64, 1, 1, 1, 2, 2, 2 }) // "id", two map entries
        rle.push_back(v);
    // 0x82 has the high bit set: one pixel (blue 1, green 2, red 3, alpha 4) repeated 2 + 1 = 3
    // times; 0x01 is a raw packet of 2 pixels, whose reds are 7 and 11.
    for (std::uint8_t v : { 0x82, 1, 2, 3, 4, 0x01, 5, 6, 7, 8, 9, 10, 11, 12 })
        rle.push_back(v);
    ASSERT_TRUE(image.load(writeBytes("rle.tga", rle)));
    ASSERT_EQ(image.width(), 5);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(image.byteAt(x, 0, 0), 3);
    EXPECT_EQ(image.byteAt(3, 0, 0), 7);
    // Channel 2 is blue, the first byte of the fifth pixel.
    EXPECT_EQ(image.byteAt(4, 0, 2), 9);
}

// Writes a PNG through libpng directly, for colour types and depths the writer does not make.
void writeRawPng(const std::string& p, int width, int height, int colourType, int depth, const Bytes& rows,
    const png_color* palette = nullptr, int paletteSize = 0, const Bytes& alpha = {},
    const png_color_16* transparentGrey = nullptr, int interlace = PNG_INTERLACE_NONE)
{
    // The file is written with libpng's default error handling, with no recovery set up here.
    std::FILE* f = std::fopen(p.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, colourType, interlace,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette)
        png_set_PLTE(png, info, palette, paletteSize);
    // tRNS for a palette: one alpha per entry.
    if (!alpha.empty())
        png_set_tRNS(png, info, alpha.data(), int(alpha.size()), nullptr);
    // tRNS for grey: a single grey value that reads as transparent.
    if (transparentGrey)
        png_set_tRNS(png, info, nullptr, 0, transparentGrey);
    png_write_info(png, info);
    // Rows must hold height rows of equal length; the row size is derived from their total.
    const std::size_t rowBytes = rows.size() / std::size_t(height);
    std::vector<png_bytep> pointers;
    for (int y = 0; y < height; ++y)
        pointers.push_back(const_cast<png_bytep>(rows.data()) + std::size_t(y) * rowBytes);
    png_write_image(png, pointers.data()); // writes every pass of an interlaced image
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

TEST_F(ImageFiles, PngColourTypesDecodeToBytes)
{
    Image image;
    // Palette with transparency: RGBA.
    const png_color palette[2] = { { 255, 0, 0 }, { 0, 0, 255 } };
    // Index 0 is red at alpha 128, index 1 blue at alpha 255, so the PNG expands to RGBA.
    writeRawPng(path("pal.png"), 2, 1, PNG_COLOR_TYPE_PALETTE, 8, { 0, 1 }, palette, 2, { 128, 255 });
    ASSERT_TRUE(image.load(path("pal.png")));
    ASSERT_EQ(image.channels(), 4);
    EXPECT_EQ(image.byteAt(0, 0, 0), 255);
    EXPECT_EQ(image.byteAt(0, 0, 3), 128);
    EXPECT_EQ(image.byteAt(1, 0, 2), 255);

    // 1-bit grey without transparency keeps its values 0 and 1.
    writeRawPng(path("bits.png"), 8, 1, PNG_COLOR_TYPE_GRAY, 1, { 0xA0 });
    ASSERT_TRUE(image.load(path("bits.png")));
    ASSERT_EQ(image.channels(), 1);
    EXPECT_EQ(image.byteAt(0, 0, 0), 1);
    EXPECT_EQ(image.byteAt(1, 0, 0), 0);
    EXPECT_EQ(image.byteAt(2, 0, 0), 1);

    // Grey with a transparent value: grey and alpha.
    png_color_16 grey {};
    grey.gray = 0;
    writeRawPng(path("gt.png"), 2, 1, PNG_COLOR_TYPE_GRAY, 8, { 0, 90 }, nullptr, 0, {}, &grey);
    ASSERT_TRUE(image.load(path("gt.png")));
    ASSERT_EQ(image.channels(), 2);
    EXPECT_EQ(image.byteAt(0, 0, 1), 0);
    EXPECT_EQ(image.byteAt(1, 0, 0), 90);
    EXPECT_EQ(image.byteAt(1, 0, 1), 255);

    // Interlaced: every pass lands in place.
    Bytes greyRows;
    // Values 0, 4, ... 248, each distinct, so a pixel from the wrong pass would show.
    for (int i = 0; i < 9 * 7; ++i)
        greyRows.push_back(std::uint8_t(i * 4));
    // 9 x 7 is not a multiple of 8, so the Adam7 passes are of uneven sizes.
    writeRawPng(path("adam7.png"), 9, 7, PNG_COLOR_TYPE_GRAY, 8, greyRows, nullptr, 0, {}, nullptr,
        PNG_INTERLACE_ADAM7);
    ASSERT_TRUE(image.load(path("adam7.png")));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(image.byteAt(x, 6 - y, 0), greyRows[std::size_t(y * 9 + x)]) << x << "," << y;

    // 16-bit RGB: the high bytes are kept.
    writeRawPng(path("deep.png"), 1, 2, PNG_COLOR_TYPE_RGB, 16,
        { 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFE, 0xDC, 0, 0, 0x80, 0x01 });
    ASSERT_TRUE(image.load(path("deep.png")));
    ASSERT_EQ(image.channels(), 3);
    // The file's top row is the image's last row.
    EXPECT_EQ(image.byteAt(0, 1, 0), 0x12);
    EXPECT_EQ(image.byteAt(0, 1, 2), 0x9A);
    EXPECT_EQ(image.byteAt(0, 0, 0), 0xFE);
}

// Read in bands, a PNG gives the rows a whole read gives, top band first, each row once, bands
// no taller than asked (an interlaced file in one band); a damaged file or a refused size fails.
TEST_F(ImageFiles, PngBandsGiveTheRowsOfTheWholeRead)
{
    // 37 rows in bands of 16 give 16, 16 and 5; 32 in bands of 8 divide evenly; 5 rows fit one
    // band; the interlaced file comes in one band of all 21 rows.
    struct Case {
        const char* name;
        int width, height, channels, bandRows;
        bool interlaced;
    };
    const Case cases[] = { { "bands.png", 8, 37, 4, 16, false }, { "even.png", 4, 32, 3, 8, false },
        { "short.png", 3, 5, 2, 16, false }, { "adam7.png", 9, 21, 1, 4, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image picture = pattern(c.width, c.height, c.channels);
        if (c.interlaced) {
            // Written top row first, so the file shows the same picture that savePng would store.
            Bytes rows; // the file's top row first
            for (int y = c.height - 1; y >= 0; --y)
                for (int x = 0; x < c.width; ++x)
                    rows.push_back(picture.byteAt(x, y, 0));
            writeRawPng(path(c.name), c.width, c.height, PNG_COLOR_TYPE_GRAY, 8, rows, nullptr, 0, {},
                nullptr, PNG_INTERLACE_ADAM7);
        } else {
            ASSERT_TRUE(picture.savePng(path(c.name)));
        }
        Image whole, banded;
        ASSERT_TRUE(whole.load(path(c.name)));
        std::vector<int> firstRows;
        // readPngBands calls the size callback once, then the rows callback per band with the
        // image row of the band's lowest row, its row count and its bytes.
        const bool read = Image::readPngBands(
            path(c.name), c.bandRows,
            [&](int w, int h, int n) {
                // The size callback must come before any band; its return value decides whether
                // reading goes on.
                EXPECT_TRUE(firstRows.empty());
                return banded.allocate(w, h, n);
            },
            [&](int y, int count, const std::uint8_t* rows) {
                firstRows.push_back(y);
                EXPECT_LE(count, c.interlaced ? c.height : c.bandRows);
                // Band k (counted from 0) ends k * bandRows rows below the top: for 37 rows in
                // bands of 16, y is 21, 5 and 0, and 37 - y - count gives 0, 16 and 32.
                EXPECT_EQ(c.height - y - count, c.interlaced ? 0 : int(firstRows.size() - 1) * c.bandRows);
                // Each band is copied into place at image row y, so the result can be compared
                // byte for byte with the whole read.
                std::memcpy(banded.data() + std::size_t(y) * std::size_t(c.width * c.channels), rows,
                    std::size_t(count) * std::size_t(c.width * c.channels));
            });
        ASSERT_TRUE(read);
        ASSERT_EQ(banded.channels(), whole.channels());
        EXPECT_EQ(0, std::memcmp(banded.data(), whole.data(), std::size_t(whole.size())));
        EXPECT_EQ(firstRows.back(), 0) << "the bottom band last";
    }

    // The first two thirds of a good file: its image data ends early.
    Bytes cut = readBytes(path("even.png"));
    cut.resize(cut.size() * 2 / 3);
    int bands = 0;
    // Accepts any size.
    const auto size = [](int, int, int) { return true; };
    const auto count = [&](int, int, const std::uint8_t*) { ++bands; };
    EXPECT_FALSE(Image::readPngBands(writeBytes("cut.png", cut), 8, size, count));
    bands = 0;
    // A size callback that returns false stops the read, which then fails.
    EXPECT_FALSE(Image::readPngBands(
        path("even.png"), 8, [](int, int, int) { return false; }, count));
    EXPECT_EQ(bands, 0) << "a refused size reads no rows";
    EXPECT_FALSE(Image::readPngBands(path("missing.png"), 8, size, count));
}

// The peak resident set size of the process (kB) since resetPeak; -1 where Linux cannot tell.
long peakResidentKb()
{
    // Linux reports the peak resident size as the VmHWM line of /proc/self/status, in kB; stol
    // skips the spaces and stops before the unit.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    // No such line (or no such file): the peak is unknown.
    return -1;
}
bool resetPeak()
{
    // Writing 5 to clear_refs resets the peak resident size; the stream's state shows whether the
    // kernel took the write.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// The bitwise CRC-32 that PNG chunks carry: start from all ones, shift one bit at a time, and
// invert the result.
std::uint32_t crc32Of(const std::uint8_t* p, std::size_t n)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A file whose header declares far more pixels than its bytes can hold is refused before any
// buffer is sized by the header (a 57-byte BMP once had a 2 GB row buffer allocated and zeroed).
TEST_F(ImageFiles, FilesTooShortForTheirSizeCostNoMemory)
{
    // Without a resettable peak the memory bound below cannot be measured.
    if (!resetPeak() || peakResidentKb() < 0)
        GTEST_SKIP() << "the peak resident size cannot be reset here";
    // Height 0 and 57 bytes: the 54-byte header and three bytes of pixels.
    Bytes flat = bmpHeader(0x282F0000, 0, 24);
    flat.resize(57);
    Bytes wide = bmpHeader(0x282F0000, 1, 24);
    wide.resize(57);

    // A PNG declaring 16384 x 16384 RGBA (1 GB) with the few bytes of a real one.
    const Image source = gradient(8, 8, 4);
    ASSERT_TRUE(source.savePng(path("small.png")));
    Bytes png = readBytes(path("small.png"));
    // After the 8-byte signature, the chunk length and the IHDR type (at byte 12), the width is at
    // 16 and the height at 20; bytes 00 00 40 00 are 16384.
    for (const int at : { 16, 20 }) { // IHDR width and height, big-endian
        png[std::size_t(at)] = 0;
        png[std::size_t(at) + 1] = 0;
        png[std::size_t(at) + 2] = 0x40;
        png[std::size_t(at) + 3] = 0;
    }
    // The CRC covers the 4 type bytes and 13 data bytes starting at 12 and is stored big-endian at
    // 29 to 32, so the file passes libpng's checks and fails only for lack of data.
    const std::uint32_t crc = crc32Of(png.data() + 12, 17); // chunk type and data
    for (int i = 0; i < 4; ++i)
        png[std::size_t(29 + i)] = std::uint8_t(crc >> (24 - 8 * i));

    // A progressive JPEG declaring 16000 x 16000, whose whole-picture buffers would be zeroed.
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    QImageWriter writer(QString::fromStdString(path("small.jpg")), "jpeg");
    // Progressive scans force a decoder to keep buffers for the whole picture.
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(small));
    Bytes jpg = readBytes(path("small.jpg"));
    bool patched = false;
    for (std::size_t i = 0; i + 9 < jpg.size() && !patched; ++i) {
        // 0xC0 and 0xC2 start a baseline or progressive frame: after the marker come a 2-byte
        // length, 1 byte of precision, then height at i + 5 and width at i + 7, both big-endian.
        if (jpg[i] == 0xFF && (jpg[i + 1] == 0xC0 || jpg[i + 1] == 0xC2)) { // start of frame
            for (const std::size_t at : { i + 5, i + 7 }) {
                jpg[at] = 16000 >> 8;
                jpg[at + 1] = 16000 & 0xFF;
            }
            patched = true;
        }
    }
    ASSERT_TRUE(patched);

    struct Case {
        const char* name;
        const Bytes& bytes;
    } const cases[] = {
        { "flat.bmp", flat },
        { "wide.bmp", wide },
        { "vast.png", png },
        { "vast.jpg", jpg },
    };
    for (const Case& k : cases) {
        const std::string file = writeBytes(k.name, k.bytes);
        // The peak is reset before each file, so the growth measured belongs to that load alone.
        ASSERT_TRUE(resetPeak());
        const long before = peakResidentKb();
        Image image;
        EXPECT_FALSE(image.load(file)) << k.name;
        EXPECT_TRUE(image.empty()) << k.name;
        // At most 64 MB of growth, far below what the declared sizes would need.
        EXPECT_LT(peakResidentKb() - before, 64 * 1024) << k.name << ": peak kB grew this much";
    }
}

TEST_F(ImageFiles, DamagedFilesAreRejected)
{
    const Image source = gradient(40, 24, 3);
    ASSERT_TRUE(source.savePng(path("good.png")));
    ASSERT_TRUE(source.saveJpeg(path("good.jpg")));
    const Bytes png = readBytes(path("good.png"));
    const Bytes jpg = readBytes(path("good.jpg"));

    Bytes pngBadData = png;
    // Scrambles everything from byte 60 to 20 bytes before the end, leaving the header and the
    // final chunk intact.
    for (std::size_t i = 60; i < pngBadData.size() - 20; ++i)
        pngBadData[i] ^= 0x5A;
    // Keep the JPEG up to the end of the start-of-scan header, then garbage.
    Bytes jpgGarbage;
    for (std::size_t i = 0; i + 3 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xDA) {
            // The start-of-scan length counts its own two bytes, so end is the first byte after
            // the scan header.
            const std::size_t end = i + 2 + std::size_t((jpg[i + 2] << 8) | jpg[i + 3]);
            jpgGarbage.assign(jpg.begin(), jpg.begin() + std::ptrdiff_t(end));
            break;
        }
    ASSERT_FALSE(jpgGarbage.empty());
    std::uint32_t seed = 12345;
    // A linear congruential sequence from a fixed seed, so the garbage is the same on every run.
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        jpgGarbage.push_back(std::uint8_t(seed >> 24));
    }

    Bytes bmpTruncatedRows = bmpHeader(4, 4, 24);
    // A 4 x 4 picture at 24 bits needs four rows of 12 bytes, 48 bytes; 41 are given.
    bmpTruncatedRows.resize(bmpTruncatedRows.size() + 12 * 3 + 5);
    Bytes tgaOverrun = tgaHeader(10, 4, 1, 24);
    // 0x87 is a run of 7 + 1 = 8 pixels, more than the 4 the image holds.
    for (std::uint8_t v : { 0x80 | 7, 1, 2, 3 }) // a run of 8 into 4 pixels
        tgaOverrun.push_back(v);
    Bytes tgaTruncated = tgaHeader(2, 4, 4, 24);
    // 48 pixel bytes needed, 40 given.
    tgaTruncated.resize(tgaTruncated.size() + 40);
    Bytes tgaRleTruncated = tgaHeader(10, 4, 4, 24);
    // A run of 4 pixels, then a raw packet announcing 3 pixels with only one byte after it: 16
    // pixels declared, far fewer present.
    for (std::uint8_t v : { 0x83, 1, 2, 3, 0x02, 1 })
        tgaRleTruncated.push_back(v);
    Bytes tgaShortHeader = tgaHeader(2, 1, 1, 24);
    // 10 of the header's 18 bytes.
    tgaShortHeader.resize(10);

    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        { "empty.bmp", {} },
        { "shortheader.bmp", { 'B', 'M', 0, 0, 0 } },
        { "magic.bmp",
            [] {
                Bytes b = bmpHeader(1, 1, 24);
                b[1] = 'X';
                b.resize(b.size() + 4);
                return b;
            }() },
        { "shortinfo.bmp",
            [] {
                Bytes b = bmpHeader(1, 1, 24);
                b.resize(30);
                return b;
            }() },
        { "compressed.bmp",
            [] {
                Bytes b = bmpHeader(1, 1, 24, 1);
                b.resize(b.size() + 4);
                return b;
            }() },
        { "8bit.bmp",
            [] {
                Bytes b = bmpHeader(1, 1, 8);
                b.resize(b.size() + 4);
                return b;
            }() },
        { "zerowidth.bmp",
            [] {
                Bytes b = bmpHeader(0, 1, 24);
                b.resize(b.size() + 4);
                return b;
            }() },
        { "negativewidth.bmp",
            [] {
                Bytes b = bmpHeader(-4, 1, 24);
                b.resize(b.size() + 16);
                return b;
            }() },
        { "huge.bmp",
            [] {
                Bytes b = bmpHeader(100000, 100000, 24);
                b.resize(b.size() + 64);
                return b;
            }() },
        // Row size times row count overflows 64 bits unless it is checked by division.
        { "vast.bmp",
            [] {
                Bytes b = bmpHeader(INT32_MAX, INT32_MAX, 32);
                b.resize(b.size() + 4);
                return b;
            }() },
        { "vasttopdown.bmp",
            [] {
                Bytes b = bmpHeader(INT32_MAX, -INT32_MAX, 32);
                b.resize(b.size() + 4);
                return b;
            }() },
        { "minheight.bmp",
            [] {
                Bytes b = bmpHeader(1, INT32_MIN, 24);
                b.resize(b.size() + 4);
                return b;
            }() },
        { "offset.bmp",
            [] {
                // Pixel data said to begin far past the end of the file.
                Bytes b = bmpHeader(1, 1, 24, 0, 0x7FFFFFF0u);
                b.resize(b.size() + 4);
                return b;
            }() },
        { "rows.bmp", bmpTruncatedRows },
        { "shortheader.tga", tgaShortHeader },
        { "colourmapped.tga",
            [] {
                Bytes b = tgaHeader(1, 1, 1, 8, 1);
                b.resize(b.size() + 8);
                return b;
            }() },
        { "depth8.tga",
            [] {
                Bytes b = tgaHeader(2, 1, 1, 8);
                b.resize(b.size() + 4);
                return b;
            }() },
        { "zero.tga", tgaHeader(2, 0, 5, 24) },
        { "huge.tga",
            [] {
                // 65535 x 65535 at 4 bytes is about 17 GB, against 64 bytes of data.
                Bytes b = tgaHeader(2, 65535, 65535, 32);
                b.resize(b.size() + 64);
                return b;
            }() },
        { "hugerle.tga",
            [] {
                Bytes b = tgaHeader(10, 65535, 65535, 32);
                // Filled with 0xFF: every packet header is a run of 128 pixels, so run-length
                // decoding could go far before running out of bytes.
                b.resize(b.size() + 64, 0xFF);
                return b;
            }() },
        { "bigmap.tga",
            [] {
                Bytes b = tgaHeader(2, 1, 1, 24, 1);
                // 0xFFFF map entries of 32 bits, 262140 bytes of colour map, before three bytes of
                // file.
                b[5] = 0xFF;
                b[6] = 0xFF;
                b[7] = 32;
                b.resize(b.size() + 3);
                return b;
            }() },
        { "overrun.tga", tgaOverrun },
        { "truncated.tga", tgaTruncated },
        { "rletruncated.tga", tgaRleTruncated },
        { "empty.png", {} },
        { "magic.png", Bytes(png.begin(), png.begin() + 4) },
        { "notpng.png",
            [&] {
                Bytes b = png;
                b[1] = 'Q';
                return b;
            }() },
        { "half.png", Bytes(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2)) },
        { "headeronly.png", Bytes(png.begin(), png.begin() + 33) },
        { "baddata.png", pngBadData },
        { "empty.jpg", {} },
        { "magic.jpg", { 0x00, 0x11, 0x22, 0x33, 0x44 } },
        { "half.jpg", Bytes(jpg.begin(), jpg.begin() + std::ptrdiff_t(jpg.size() / 2)) },
        { "headeronly.jpg", Bytes(jpg.begin(), jpg.begin() + 20) },
        { "garbage.jpg", jpgGarbage },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Image image;
        ASSERT_TRUE(image.allocate(2, 2, 3)); // a failed load must also clear what was there
        EXPECT_FALSE(image.load(writeBytes(k.name, k.bytes)));
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(image.width(), 0);
        EXPECT_EQ(image.size(), 0);
    }
}

TEST_F(ImageFiles, ReadersReportTheirMessages)
{
    using Reader = void (*)(Image&, std::FILE*);
    const Reader bmp = [](Image& image, std::FILE* f) { image.readBmp(f); };
    const Reader tga = [](Image& image, std::FILE* f) { image.readTga(f); };
    const Reader png = [](Image& image, std::FILE* f) { image.readPng(f); };
    struct Case {
        const char* name;
        Bytes bytes;
        Reader reader;
        const char* message;
    } cases[] = {
        { "a.bmp", { 'B', 'M' }, bmp, "Can't open BITMAPFILEHEADER" },
        { "b.bmp",
            [] {
                Bytes b = bmpHeader(1, 1, 24);
                b[0] = 'P';
                return b;
            }(),
            bmp, "This file is not a BMP file" },
        { "c.bmp", bmpHeader(1, 1, 24, 3), bmp, "This BMP is not RGB format" },
        { "d.bmp", bmpHeader(1, 1, 16), bmp, "This BMP is not 24- or 32-bit" },
        { "e.bmp", bmpHeader(2, 2, 24), bmp, "error in BMP load" },
        { "f.tga",
            [] {
                // 2 x 2 at 24 bits needs 12 bytes of pixels; five are given.
                Bytes b = tgaHeader(2, 2, 2, 24);
                b.resize(b.size() + 5);
                return b;
            }(),
            tga, "error in TGA load" },
        { "g.png", { 0x89, 'P', 'N', 'G' }, png, "Can not read PNG_SIG_BYTE" },
        { "h.png", { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, 'x' }, png, "This is not a PNG file" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::FILE* f = std::fopen(writeBytes(k.name, k.bytes).c_str(), "rb");
        ASSERT_NE(f, nullptr);
        Image image;
        try {
            k.reader(image, f);
            // Reached only when the reader returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const img_err& e) {
            EXPECT_STREQ(e.what(), k.message);
        }
        EXPECT_TRUE(image.empty());
        std::fclose(f);
    }
    // A colour-mapped TGA is declined without an error.
    std::FILE* f = std::fopen(writeBytes("cm.tga", tgaHeader(1, 1, 1, 8, 1)).c_str(), "rb");
    Image image;
    EXPECT_FALSE(image.readTga(f));
    std::fclose(f);
}

TEST(Image, AllocateKeepsPixelsOnlyForTheSameShape)
{
    Image image;
    ASSERT_TRUE(image.allocate(4, 3, 2));
    EXPECT_EQ(image.size(), 24);
    image.data()[5] = 77;
    const std::uint8_t* before = image.data();
    ASSERT_TRUE(image.allocate(4, 3, 2));
    // Same width, height and channels: the buffer is neither reallocated nor cleared.
    EXPECT_EQ(image.data(), before);
    EXPECT_EQ(image.data()[5], 77);
    // Another shape with the same byte count, 24.
    ASSERT_TRUE(image.allocate(3, 4, 2));
    EXPECT_EQ(image.size(), 24);

    // Refused: negative width, 0 channels, 5 channels, and 65536 x 65536 x 4 bytes (16 GB); each
    // refusal also drops the pixels held before.
    for (auto [w, h, c] : { std::tuple { -1, 2, 3 }, { 2, 2, 0 }, { 2, 2, 5 }, { 65536, 65536, 4 } }) {
        EXPECT_FALSE(image.allocate(w, h, c)) << w << "x" << h << "x" << c;
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(image.width(), 0);
    }
    image.release();
    EXPECT_EQ(image.channels(), 0);

    Image moved;
    ASSERT_TRUE(image.allocate(2, 1, 1));
    // The moved-from image is left empty with zero width.
    moved = std::move(image);
    EXPECT_EQ(moved.width(), 2);
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.width(), 0);
}

TEST(Image, PixelAccessors)
{
    Image image;
    ASSERT_TRUE(image.allocate(2, 2, 3));
    std::memset(image.data(), 0, 12);
    image.setRgb(1, 1, 10, 20, 30);
    EXPECT_EQ(image.byteAt(1, 1, 2), 30);
    // valueAt gives the byte divided by 255.
    EXPECT_NEAR(image.valueAt(1, 1, 1), 20 / 255.0, 1e-6);
    image.setValue(0, 1, 0, 0.5f);
    // 0.5 * 255 = 127.5, truncated to 127.
    EXPECT_EQ(image.byteAt(0, 1, 0), 127); // truncated
    image.setValue(0, 1, 1, 7.0f);
    // Values outside 0 to 1 are clamped to 255 and 0.
    EXPECT_EQ(image.byteAt(0, 1, 1), 255);
    image.setValue(0, 1, 2, -1.0f);
    EXPECT_EQ(image.byteAt(0, 1, 2), 0);
    // Outside the image nothing is read or written.
    image.setRgb(2, 0, 1, 1, 1);
    image.setValue(0, 0, 3, 1.0f);
    EXPECT_EQ(image.byteAt(-1, 0, 0), 0);
    EXPECT_EQ(image.byteAt(0, 2, 0), 0);
    EXPECT_EQ(image.byteAt(0, 0, 3), 0);
    Image grey;
    ASSERT_TRUE(grey.allocate(1, 1, 1));
    // On a one-channel image setRgb keeps only the red value.
    grey.setRgb(0, 0, 9, 8, 7);
    EXPECT_EQ(grey.byteAt(0, 0, 0), 9);
}

TEST(Image, ResampleAveragesTheCoveredArea)
{
    Image uniform;
    ASSERT_TRUE(uniform.allocate(3, 3, 3));
    std::memset(uniform.data(), 180, std::size_t(uniform.size()));
    Image small;
    ASSERT_TRUE(small.allocate(2, 2, 3));
    // Each of the 2 x 2 outputs covers 1.5 x 1.5 source pixels; a uniform source gives 180 within
    // rounding.
    small.resample(uniform, 0, 0, 3, 3);
    for (int i = 0; i < small.size(); ++i)
        EXPECT_NEAR(small.data()[i], 180, 1) << i;

    // 4 x 4 blocks of 2 x 2 into 2 x 2: each output is its block's mean.
    Image blocks;
    ASSERT_TRUE(blocks.allocate(4, 4, 1));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            blocks.data()[x + 4 * y] = std::uint8_t((x / 2) * 100 + (y / 2) * 40 + (x % 2) * 10);
    Image half;
    ASSERT_TRUE(half.allocate(2, 2, 1));
    half.resample(blocks, 0, 0, 4, 4);
    EXPECT_NEAR(half.byteAt(0, 0, 0), 5, 1);
    EXPECT_NEAR(half.byteAt(1, 0, 0), 105, 1);
    EXPECT_NEAR(half.byteAt(0, 1, 0), 45, 1);
    EXPECT_NEAR(half.byteAt(1, 1, 0), 145, 1);

    // Enlarging a sub-rectangle; only the shared channels are written.
    Image wide;
    ASSERT_TRUE(wide.allocate(4, 1, 4));
    // Every byte starts at 3, so an unwritten channel shows.
    std::memset(wide.data(), 3, 16);
    // The source rectangle spans x 2 to 4 and y 0 to 2, where even columns are 100 and odd ones
    // 110; enlarged fourfold across, the first output pixel falls on 100 and the last on 110.
    wide.resample(blocks, 2, 0, 4, 2);
    EXPECT_NEAR(wide.byteAt(0, 0, 0), 100, 1);
    EXPECT_NEAR(wide.byteAt(3, 0, 0), 110, 1);
    // The source has one channel, so channel 1 of the four-channel target keeps its 3.
    EXPECT_EQ(wide.byteAt(0, 0, 1), 3);
}

} // namespace
