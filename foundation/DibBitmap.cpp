/*
 * Creates, saves and loads the in-memory bitmap. create allocates zeroed rows sized by rowBytesFor
 * and fills in the header and a grey colour table. saveBmp writes the 14-byte file header, the
 * 40-byte information header, the table and the rows through saveFile. loadBmp checks a file and
 * builds a temporary DibBitmap, then moves its members into this one. The header's byte form goes
 * through toBytes and fromBytes at fixed little-endian offsets. copyImageToDib reuses create at 24
 * bits and fills every row from the image.
 */
#include <foundation/DibBitmap.h>

#include <foundation/Image.h>
#include <foundation/ImageFileIo.h>
#include <foundation/RegularFile.h>
#include <foundation/SaveFile.h>

#include <cstring>
#include <new>

using imageio::readLe16;
using imageio::readLe32;
using imageio::writeLe16;
using imageio::writeLe32;

namespace {

// The only depths that create and loadBmp accept; 2 or 64, for example, are refused.
bool validDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The BMP file header: 'B','M', the file size at offset 2 and the pixel data offset at 10; saveBmp
// leaves bytes 6 to 9 zero.
constexpr std::size_t kFileHeaderBytes = 14;

} // namespace

// Signed fields are stored as their two's-complement bit pattern, so a negative height survives a
// round trip through fromBytes.
std::array<std::uint8_t, BitmapInfoHeader::kBytes> BitmapInfoHeader::toBytes() const
{
    std::array<std::uint8_t, kBytes> b {};
    writeLe32(&b[0], size);
    writeLe32(&b[4], std::uint32_t(width));
    writeLe32(&b[8], std::uint32_t(height));
    writeLe16(&b[12], planes);
    writeLe16(&b[14], bitCount);
    writeLe32(&b[16], compression);
    writeLe32(&b[20], sizeImage);
    writeLe32(&b[24], std::uint32_t(xPelsPerMeter));
    writeLe32(&b[28], std::uint32_t(yPelsPerMeter));
    writeLe32(&b[32], clrUsed);
    writeLe32(&b[36], clrImportant);
    return b;
}

// b must point at 40 readable bytes. No field is checked here; loadBmp checks them afterwards.
BitmapInfoHeader BitmapInfoHeader::fromBytes(const std::uint8_t* b)
{
    BitmapInfoHeader h;
    h.size = readLe32(b);
    h.width = std::int32_t(readLe32(b + 4));
    h.height = std::int32_t(readLe32(b + 8));
    h.planes = readLe16(b + 12);
    h.bitCount = readLe16(b + 14);
    h.compression = readLe32(b + 16);
    h.sizeImage = readLe32(b + 20);
    h.xPelsPerMeter = std::int32_t(readLe32(b + 24));
    h.yPelsPerMeter = std::int32_t(readLe32(b + 28));
    h.clrUsed = readLe32(b + 32);
    h.clrImportant = readLe32(b + 36);
    return h;
}

DibBitmap::DibBitmap(int width, int height, int bitsPerPixel)
{
    create(width, height, bitsPerPixel);
}

std::int64_t DibBitmap::rowBytesFor(int width, int bitsPerPixel)
{
    // Rounds the row's bits up to whole 32-bit words. 3 pixels at 24 bits: (72 + 31) / 32 * 4 = 12
    // bytes, so 9 data bytes plus 3 of padding. The 64-bit product avoids overflow for wide rows.
    return (std::int64_t(width) * bitsPerPixel + 31) / 32 * 4;
}

bool DibBitmap::create(int width, int height, int bitsPerPixel)
{
    // Keeps the existing pixels, which are not zeroed again, and the current colour table,
    // including any edits.
    if (m_bits && width == m_header.width && height == m_header.height && bitsPerPixel == m_header.bitCount)
        return true;
    if (width <= 0 || height <= 0 || !validDepth(bitsPerPixel))
        return false;
    const std::int64_t rowBytes = rowBytesFor(width, bitsPerPixel);
    // The size is bounded by Image::kMaxBytes before the product is formed and narrowed to size_t
    // and int.
    if (!imageio::fitsIn(rowBytes, height, Image::kMaxBytes))
        return false;
    const std::int64_t bytes = rowBytes * height;
    // The () zero-fills the memory. A failed allocation returns false before freeSection, so the
    // old bitmap survives.
    std::unique_ptr<std::uint8_t[]> bits(new (std::nothrow) std::uint8_t[std::size_t(bytes)]());
    if (!bits)
        return false;
    freeSection();
    m_bits = std::move(bits);
    m_rowBytes = int(rowBytes);
    // Resets the header to size 40, 1 plane and compression 0. Deeper than 8 bits, the colour
    // table stays empty because freeSection cleared it.
    m_header = BitmapInfoHeader();
    m_header.width = width;
    m_header.height = height;
    m_header.bitCount = std::uint16_t(bitsPerPixel);
    m_header.sizeImage = std::uint32_t(bytes);
    if (bitsPerPixel <= 8) {
        const int entries = 1 << bitsPerPixel;
        m_palette.resize(std::size_t(entries));
        for (int i = 0; i < entries; ++i) {
            // A grey ramp from 0 to 255. At 4 bits, entry i gets i * 255 / 15 = 17i; at 1 bit, the
            // entries are 0 and 255.
            const std::uint8_t level = std::uint8_t(i * 255 / (entries - 1));
            m_palette[std::size_t(i)] = { level, level, level, 0 };
        }
    }
    return true;
}

bool DibBitmap::freeSection()
{
    if (!m_bits)
        return false;
    m_bits.reset();
    m_palette.clear();
    m_rowBytes = 0;
    m_header = BitmapInfoHeader();
    return true;
}

bool DibBitmap::saveBmp(const std::string& path) const
{
    if (!m_bits)
        return false;
    // With 256 entries the table is 1024 bytes and the pixels start at 14 + 40 + 1024 = 1078; at
    // 24 bits they start at 54.
    const std::uint32_t paletteBytes = std::uint32_t(m_palette.size() * 4);
    const std::uint32_t offset = std::uint32_t(kFileHeaderBytes + BitmapInfoHeader::kBytes) + paletteBytes;
    return saveFile(path, [&](std::FILE* file) {
        std::uint8_t fileHeader[kFileHeaderBytes] = { 'B', 'M' };
        writeLe32(fileHeader + 2, offset + m_header.sizeImage);
        writeLe32(fileHeader + 10, offset);
        const auto info = m_header.toBytes();
        if (std::fwrite(fileHeader, 1, sizeof fileHeader, file) != sizeof fileHeader
            || std::fwrite(info.data(), 1, info.size(), file) != info.size())
            return false;
        for (const BitmapColour& c : m_palette) {
            const std::uint8_t entry[4] = { c.blue, c.green, c.red, c.reserved };
            if (std::fwrite(entry, 1, 4, file) != 4)
                return false;
        }
        // The rows go out as stored, bottom first, which matches the positive height in the
        // header.
        return std::fwrite(m_bits.get(), 1, m_header.sizeImage, file) == m_header.sizeImage;
    });
}

bool DibBitmap::loadBmp(const std::string& path)
{
    imageio::FileHandle file(fopenRegularFile(path));
    if (!file)
        return false;
    const std::int64_t fileSize = imageio::remainingBytes(file.get());
    std::uint8_t head[kFileHeaderBytes + BitmapInfoHeader::kBytes];
    if (std::fread(head, 1, sizeof head, file.get()) != sizeof head || head[0] != 'B' || head[1] != 'M')
        return false;
    const std::uint32_t offset = readLe32(head + 10);
    const BitmapInfoHeader info = BitmapInfoHeader::fromBytes(head + kFileHeaderBytes);
    // A larger size (a newer header) is accepted, and the table then starts after it. INT32_MIN is
    // refused because negating it would overflow.
    if (info.size < BitmapInfoHeader::kBytes || info.compression != 0 || info.planes != 1
        || !validDepth(info.bitCount) || info.width <= 0 || info.height == 0 || info.height == INT32_MIN)
        return false;
    const bool topDown = info.height < 0;
    const int rows = topDown ? -info.height : info.height;
    const int bits = info.bitCount;
    const std::int64_t rowBytes = rowBytesFor(info.width, bits);
    // A pixel offset past the end, or rows that do not fit in the rest of the file, refuse a
    // truncated file before any allocation.
    if (std::int64_t(offset) > fileSize || !imageio::fitsIn(rowBytes, rows, fileSize - offset))
        return false;

    // The colour table follows the information header.
    std::vector<BitmapColour> palette;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        // A clrUsed of 0, or one above 2^bits, means a full table. With 8 bits and clrUsed 16, 16
        // entries are read and the other 240 stay zero.
        const std::uint32_t entries = info.clrUsed == 0 || info.clrUsed > most ? most : info.clrUsed;
        const std::int64_t tableStart = std::int64_t(kFileHeaderBytes) + info.size;
        // The colour table must end at or before the pixel data.
        if (tableStart + 4 * std::int64_t(entries) > offset)
            return false;
        if (std::fseek(file.get(), long(tableStart), SEEK_SET) != 0)
            return false;
        palette.resize(most);
        for (std::uint32_t i = 0; i < entries; ++i) {
            std::uint8_t entry[4];
            if (std::fread(entry, 1, 4, file.get()) != 4)
                return false;
            palette[i] = { entry[0], entry[1], entry[2], entry[3] };
        }
    }
    if (std::fseek(file.get(), long(offset), SEEK_SET) != 0)
        return false;

    // Building into a temporary means any later failure leaves *this unchanged.
    DibBitmap loaded;
    if (!loaded.create(info.width, rows, bits))
        return false;
    for (int r = 0; r < rows; ++r) {
        // Top-first files are flipped. With 3 rows, file row 0 is stored as row 2.
        const int y = topDown ? rows - 1 - r : r;
        if (std::fread(loaded.m_bits.get() + std::int64_t(y) * rowBytes, 1, std::size_t(rowBytes), file.get())
            != std::size_t(rowBytes))
            return false;
    }
    // Replaces the grey ramp that create made with the file's table.
    if (bits <= 8)
        loaded.m_palette = std::move(palette);
    // Only the resolution is taken from the file; the other header fields stay as create set them,
    // with a positive height.
    loaded.m_header.xPelsPerMeter = info.xPelsPerMeter;
    loaded.m_header.yPelsPerMeter = info.yPelsPerMeter;
    // The swap happens only after every read has succeeded.
    freeSection();
    m_header = loaded.m_header;
    m_bits = std::move(loaded.m_bits);
    m_palette = std::move(loaded.m_palette);
    m_rowBytes = loaded.m_rowBytes;
    return true;
}

bool copyImageToDib(const Image& image, DibBitmap& dib)
{
    // If create returns early with old contents of the same size, this is harmless, because every
    // row is overwritten below.
    if (image.empty() || !dib.create(image.width(), image.height(), 24))
        return false;
    for (int y = 0; y < image.height(); ++y)
        image.copyRowAsBgr(y, dib.bits() + std::int64_t(y) * dib.rowBytes());
    return true;
}
