// Device-independent bitmap in plain memory: the 40-byte bitmap information header and pixel
// rows laid out as in a BMP file (rows bottom first, each padded to a multiple of 4 bytes, 24-bit
// pixels as blue, green, red). The movie recorder turns captured frames into one of these for the
// AVI writer: the header is the stream format and the rows are the frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Image;

// The BMP information header (40 bytes, little-endian in files and in the stream format).
struct BitmapInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: rows bottom first
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0; // 0: uncompressed RGB
    std::uint32_t sizeImage = 0; // rowBytes * height
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;

    static constexpr std::size_t kBytes = 40;
    std::array<std::uint8_t, kBytes> toBytes() const;
    static BitmapInfoHeader fromBytes(const std::uint8_t* bytes);
};

// One colour-table entry, in file order.
struct BitmapColour {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    bool operator==(const BitmapColour&) const = default;
};

class DibBitmap {
public:
    DibBitmap() = default;
    // Also creates the pixel memory (see create).
    DibBitmap(int width, int height, int bitsPerPixel);
    DibBitmap(const DibBitmap&) = delete;
    DibBitmap& operator=(const DibBitmap&) = delete;

    // Makes the pixel memory for width x height at 1, 4, 8, 16, 24 or 32 bits per pixel, zeroed;
    // 1, 4 and 8 bits get a colour table of 2^bits entries, a grey ramp. Nothing changes when
    // memory of exactly that size and depth exists already, nor for a size <= 0 or another depth
    // (false then).
    bool create(int width, int height, int bitsPerPixel);
    // Frees the pixel memory and the colour table; false when there was none.
    bool freeSection();
    bool hasSection() const { return bool(m_bits); }

    const BitmapInfoHeader& header() const { return m_header; }
    int width() const { return m_header.width; }
    int height() const { return m_header.height; }
    int bitsPerPixel() const { return m_header.bitCount; }
    int rowBytes() const { return m_rowBytes; }
    std::size_t imageBytes() const { return m_header.sizeImage; }
    std::uint8_t* bits() { return m_bits.get(); }
    const std::uint8_t* bits() const { return m_bits.get(); }
    std::vector<BitmapColour>& palette() { return m_palette; }
    const std::vector<BitmapColour>& palette() const { return m_palette; }

    // Bytes of one row: ((width * bitsPerPixel + 31) / 32) * 4.
    static std::int64_t rowBytesFor(int width, int bitsPerPixel);

    // A BMP file of the bitmap (its colour table included); written under a temporary name and
    // renamed when complete. False when there is no pixel memory or the file cannot be written.
    bool saveBmp(const std::string& path) const;
    // Reads an uncompressed BMP of any depth create accepts (rows top first are turned bottom
    // first). False, with the bitmap unchanged, for anything else or a damaged file.
    bool loadBmp(const std::string& path);

private:
    BitmapInfoHeader m_header;
    std::unique_ptr<std::uint8_t[]> m_bits;
    std::vector<BitmapColour> m_palette;
    int m_rowBytes = 0;
};

// Makes dib a 24-bit bitmap of the image's size and copies the pixels: row y of the image
// becomes row y of the bitmap (an image read from the framebuffer becomes a correct bottom-up
// bitmap); red, green and blue come from the first three channels (grey is repeated, alpha
// dropped). False, with dib unchanged, for an empty image.
bool copyImageToDib(const Image& image, DibBitmap& dib);
