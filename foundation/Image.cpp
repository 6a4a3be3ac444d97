/*
 * Holds an 8-bit image of one to four interleaved channels with row 0 at the bottom, and reads and
 * writes it as BMP and TGA. allocate sizes the buffer, and every reader fills it through allocate.
 * The single-pixel accessors go through offsetOf, so positions outside the image read as 0 and
 * writes to them are dropped. Readers report damage by throwing img_err; load and loadBmp turn
 * that into false and release the image, so a failed load leaves it empty. Writers throw too, and
 * saveWith turns their exceptions into the result it hands to saveFile.
 */
#include <foundation/Image.h>

#include <foundation/ImageFileIo.h>
#include <foundation/RegularFile.h>
#include <foundation/SaveFile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

using imageio::readLe16;
using imageio::readLe32;
using imageio::writeLe16;
using imageio::writeLe32;

Image::Image(Image&& other) noexcept
    : m_width(other.m_width)
    , m_height(other.m_height)
    , m_channels(other.m_channels)
    , m_size(other.m_size)
    , m_data(std::move(other.m_data))
{
    // The moved-from image is left empty, with all sizes 0 and no buffer.
    other.m_width = other.m_height = other.m_channels = other.m_size = 0;
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this != &other) {
        m_width = other.m_width;
        m_height = other.m_height;
        m_channels = other.m_channels;
        m_size = other.m_size;
        m_data = std::move(other.m_data);
        other.m_width = other.m_height = other.m_channels = other.m_size = 0;
    }
    return *this;
}

bool Image::allocate(int width, int height, int channels)
{
    // Same shape with a buffer already present: the buffer is kept with its old contents, which
    // are not cleared.
    if (m_data && width == m_width && height == m_height && channels == m_channels)
        return true;
    // The old buffer is released first, so a refused or failed allocation leaves the image empty.
    release();
    if (width < 0 || height < 0 || channels < 1 || channels > 4)
        return false;
    // The product is taken in 64 bits so huge dimensions cannot wrap; for example 50000 × 50000 ×
    // 3 is 7.5e9 bytes and is caught by the limit.
    const std::int64_t bytes = std::int64_t(width) * height * channels;
    if (bytes > kMaxBytes)
        return false;
    // A zero-sized image is accepted with no buffer; the accessors then treat every position as
    // outside.
    if (bytes > 0) {
        m_data.reset(new (std::nothrow) std::uint8_t[std::size_t(bytes)]);
        if (!m_data)
            return false;
    }
    m_width = width;
    m_height = height;
    m_channels = channels;
    m_size = int(bytes);
    return true;
}

void Image::release()
{
    m_data.reset();
    m_width = m_height = m_channels = m_size = 0;
}

// ---- single pixels ---------------------------------------------------------------------------

std::int64_t Image::offsetOf(int x, int y, int c) const
{
    // Returns -1 for any position or channel outside the image, or when there is no buffer;
    // callers test for a negative offset.
    if (!m_data || x < 0 || y < 0 || c < 0 || x >= m_width || y >= m_height || c >= m_channels)
        return -1;
    return (std::int64_t(x) + std::int64_t(y) * m_width) * m_channels + c;
}

std::uint8_t Image::byteAt(int x, int y, int c) const
{
    const std::int64_t at = offsetOf(x, y, c);
    return at < 0 ? 0 : m_data[std::size_t(at)];
}

float Image::valueAt(int x, int y, int c) const
{
    // The factor is about 1/255, so byte 255 reads as about 1.0 and byte 0 as 0.
    return byteAt(x, y, c) * 0.003921569f;
}

void Image::setValue(int x, int y, int c, float value)
{
    const std::int64_t at = offsetOf(x, y, c);
    if (at < 0)
        return;
    // Truncated like the integer conversion; out-of-range and NaN values are clamped first.
    const float scaled = value * 255.0f;
    int byte = 0;
    // Example: 0.5 scales to 127.5 and is stored as 127; 1.2 is stored as 255; a negative value or
    // NaN fails both tests and is stored as 0.
    if (scaled >= 255.0f)
        byte = 255;
    else if (scaled > 0.0f)
        byte = int(scaled);
    m_data[std::size_t(at)] = std::uint8_t(byte);
}

void Image::setRgb(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const std::int64_t at = offsetOf(x, y, 0);
    if (at < 0)
        return;
    const std::uint8_t rgb[3] = { r, g, b };
    // Only as many of r, g and b as there are channels are written: a grey image keeps only r, and
    // a four-channel image keeps its alpha.
    for (int c = 0; c < 3 && c < m_channels; ++c)
        m_data[std::size_t(at + c)] = rgb[c];
}

void Image::copyRowAsBgr(int y, std::uint8_t* out) const
{
    // Nothing is checked here. The caller passes a row inside the image and room for 3 × width
    // bytes.
    const std::uint8_t* in = m_data.get() + std::int64_t(y) * m_width * m_channels;
    // Grey images read their one colour channel three times.
    const int step = m_channels >= 3 ? 1 : 0;
    for (int x = 0; x < m_width; ++x, in += m_channels, out += 3) {
        out[0] = in[2 * step];
        out[1] = in[step];
        out[2] = in[0];
    }
}

// ---- resampling ------------------------------------------------------------------------------

void Image::resample(const Image& source, float x0, float y0, float x1, float y1)
{
    if (!m_data || !source.m_data || m_width <= 0 || m_height <= 0)
        return;
    // The channels both images have are filled; any extra destination channels are left as they
    // are.
    const int channels = std::min(m_channels, source.m_channels);
    // The factor keeps the last rectangle inside the source.
    const double sx = double(x1 - x0) / m_width * 0.9999;
    const double sy = double(y1 - y0) / m_height * 0.9999;
    const double srcW = source.m_width;
    const double srcH = source.m_height;
    double sums[4];
    for (int i = 0; i < m_height; ++i) {
        const double ry0 = std::max(0.0, y0 + i * sy);
        const double ry1 = std::min(srcH, y0 + (i + 1) * sy);
        for (int j = 0; j < m_width; ++j) {
            const double rx0 = std::max(0.0, x0 + j * sx);
            const double rx1 = std::min(srcW, x0 + (j + 1) * sx);
            std::uint8_t* out = m_data.get() + (std::int64_t(i) * m_width + j) * m_channels;
            // A rectangle wholly outside the source, or one made of NaN bounds, gives black.
            if (!(rx1 > rx0) || !(ry1 > ry0)) {
                for (int c = 0; c < channels; ++c)
                    out[c] = 0;
                continue;
            }
            std::fill(sums, sums + 4, 0.0);
            double area = 0.0;
            for (int ys = int(ry0); ys < source.m_height && ys < ry1; ++ys) {
                const double wy = std::min(ry1, ys + 1.0) - std::max(ry0, double(ys));
                for (int xs = int(rx0); xs < source.m_width && xs < rx1; ++xs) {
                    const double w = wy * (std::min(rx1, xs + 1.0) - std::max(rx0, double(xs)));
                    const std::uint8_t* in
                        = source.m_data.get() + (std::int64_t(ys) * source.m_width + xs) * source.m_channels;
                    for (int c = 0; c < channels; ++c)
                        sums[c] += w * (in[c] / 255.0);
                    area += w;
                }
            }
            for (int c = 0; c < channels; ++c)
                out[c] = area > 0.0 ? std::uint8_t(std::clamp(int(255.0 * (sums[c] / area)), 0, 255)) : 0;
        }
    }
}

// ---- loading and saving ----------------------------------------------------------------------

bool Image::load(const std::string& path, int jpegScale)
{
    // Releasing first keeps a failed load from leaving the previous picture behind.
    release();
    // The extension is compared in lower case, so "PHOTO.PNG" loads as PNG; anything other than
    // the four names fails before the file is opened.
    const std::string ext = imageio::lowerExtension(path);
    enum class Kind { Bmp, Jpeg, Png, Tga } kind;
    if (ext == "bmp")
        kind = Kind::Bmp;
    else if (ext == "jpg")
        kind = Kind::Jpeg;
    else if (ext == "png")
        kind = Kind::Png;
    else if (ext == "tga")
        kind = Kind::Tga;
    else
        return false;
    imageio::FileHandle file(fopenRegularFile(path));
    if (!file)
        return false;
    bool ok = true;
    // Only img_err and std::bad_alloc are caught here. readTga also returns false for TGA kinds it
    // does not read.
    try {
        switch (kind) {
        case Kind::Bmp:
            readBmp(file.get());
            break;
        case Kind::Jpeg:
            readJpeg(file.get(), jpegScale);
            break;
        case Kind::Png:
            readPng(file.get());
            break;
        case Kind::Tga:
            ok = readTga(file.get());
            break;
        }
    } catch (const img_err&) {
        ok = false;
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // A reader that failed part way may have allocated; releasing leaves the image empty on every
    // failure.
    if (!ok)
        release();
    return ok;
}

bool Image::loadBmp(const std::string& path)
{
    release();
    imageio::FileHandle file(fopenRegularFile(path));
    if (!file)
        return false;
    // Unlike load, this reads BMP whatever the extension is, and catches any std::exception.
    try {
        readBmp(file.get());
        return true;
    } catch (const std::exception&) {
        release();
        return false;
    }
}

bool Image::saveWith(const std::string& path, void (Image::*writer)(std::FILE*) const) const
{
    // An empty image fails before saveFile is called.
    if (!m_data)
        return false;
    return saveFile(path, [&](std::FILE* file) {
        try {
            (this->*writer)(file);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    });
}

bool Image::saveBmp(const std::string& path) const
{
    return saveWith(path, &Image::writeBmp);
}
bool Image::saveJpeg(const std::string& path) const
{
    return saveWith(path, &Image::writeJpeg);
}
bool Image::savePng(const std::string& path) const
{
    return saveWith(path, &Image::writePng);
}
bool Image::saveTga(const std::string& path) const
{
    return saveWith(path, &Image::writeTga);
}

bool Image::save(const std::string& path) const
{
    const std::string ext = imageio::extension(path);
    if (ext == "bmp")
        return saveBmp(path);
    if (ext == "jpg")
        return saveJpeg(path);
    if (ext == "png")
        return savePng(path);
    if (ext == "tga")
        return saveTga(path);
    return false;
}

// ---- BMP -------------------------------------------------------------------------------------

void Image::readBmp(std::FILE* file)
{
    release();
    // The offset of the pixel data counts from the start of the BMP, so the position where reading
    // began is kept.
    const std::int64_t fileStart = std::ftell(file);
    std::uint8_t fileHeader[14];
    if (std::fread(fileHeader, 1, sizeof fileHeader, file) != sizeof fileHeader)
        throw img_err("Can't open BITMAPFILEHEADER");
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
        throw img_err("This file is not a BMP file");
    const std::uint32_t dataOffset = readLe32(fileHeader + 10);

    std::uint8_t info[40];
    if (std::fread(info, 1, sizeof info, file) != sizeof info)
        throw img_err("Can't open BITMAPINFOHEADER");
    const std::uint32_t infoSize = readLe32(info);
    const std::int32_t width = std::int32_t(readLe32(info + 4));
    const std::int32_t height = std::int32_t(readLe32(info + 8));
    const int bits = readLe16(info + 14);
    const std::uint32_t compression = readLe32(info + 16);
    // Larger information headers are accepted; their extra fields are skipped by the seek to the
    // pixel data.
    if (infoSize < 40)
        throw img_err("Can't open BITMAPINFOHEADER");
    if (compression != 0)
        throw img_err("This BMP is not RGB format");
    if (bits != 24 && bits != 32)
        throw img_err("This BMP is not 24- or 32-bit");
    // A negative height stores the rows top first. A picture without rows or columns is refused
    // before anything is sized by its figures.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        throw img_err("This BMP has an invalid size");
    const bool topDown = height < 0;
    const int rows = topDown ? -height : height;

    if (std::fseek(file, long(fileStart + dataOffset), SEEK_SET) != 0)
        throw img_err("Failed to jump to the start point of the pixel data");
    // Every row must be in the file: the row buffer and the image are sized only from figures
    // that passed this test, so a short file costs no more memory than its own size.
    const std::int64_t rowBytes = (std::int64_t(bits) * width + 31) / 32 * 4;
    if (!imageio::fitsIn(rowBytes, rows, imageio::remainingBytes(file)))
        throw img_err("error in BMP load");
    // The image always gets three channels; the fourth byte of 32-bit pixels is dropped.
    if (!allocate(width, rows, 3))
        throw img_err("This BMP has an invalid size");

    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
    const int step = bits / 8;
    for (int r = 0; r < rows; ++r) {
        if (std::fread(row.data(), 1, row.size(), file) != row.size()) {
            release();
            throw img_err("error in BMP load");
        }
        // A BMP with positive height stores its bottom row first, which becomes row 0 here; a
        // top-down file is turned around to match.
        const int y = topDown ? rows - 1 - r : r;
        std::uint8_t* out = m_data.get() + std::int64_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* in = row.data() + std::int64_t(x) * step;
            // BMP stores blue, green and red; the image holds red, green and blue.
            out[3 * x + 0] = in[2];
            out[3 * x + 1] = in[1];
            out[3 * x + 2] = in[0];
        }
    }
}

void Image::writeBmp(std::FILE* file) const
{
    if (!m_data)
        throw img_err("error in BMP save");
    // The writer stores 24-bit bottom-up rows with a 54-byte header. Example: 5 × 2 pixels give
    // 16-byte rows and a file of 54 + 32 = 86 bytes.
    const std::int64_t rowBytes = (24 * std::int64_t(m_width) + 31) / 32 * 4;
    const std::int64_t fileSize = 54 + rowBytes * m_height;
    // The header's size fields are 32 bits, so larger files are refused before anything is
    // written.
    if (fileSize > INT32_MAX)
        throw img_err("Can't write BITMAPFILEHEADER");
    std::uint8_t fileHeader[14] = { 'B', 'M' };
    writeLe32(fileHeader + 2, std::uint32_t(fileSize));
    writeLe32(fileHeader + 10, 54);
    if (std::fwrite(fileHeader, 1, sizeof fileHeader, file) != sizeof fileHeader)
        throw img_err("Can't write BITMAPFILEHEADER");
    std::uint8_t info[40] = {};
    writeLe32(info, 40);
    writeLe32(info + 4, std::uint32_t(m_width));
    writeLe32(info + 8, std::uint32_t(m_height));
    writeLe16(info + 12, 1);
    writeLe16(info + 14, 24);
    if (std::fwrite(info, 1, sizeof info, file) != sizeof info)
        throw img_err("Can't write BITMAPINFOHEADER");

    // The row starts zeroed, so its padding bytes are written as zeros; copyRowAsBgr fills only
    // the first 3 × width bytes.
    std::vector<std::uint8_t> row(std::size_t(rowBytes), 0);
    for (int y = 0; y < m_height; ++y) {
        copyRowAsBgr(y, row.data());
        if (std::fwrite(row.data(), 1, row.size(), file) != row.size())
            throw img_err("error in BMP save");
    }
}

// ---- TGA -------------------------------------------------------------------------------------

namespace {

void tgaPixelToRgb(const std::uint8_t* in, int bytesPerPixel, std::uint8_t* out)
{
    // A 16-bit pixel holds 5 bits each of red (bits 10 to 14), green and blue. The shift by 3
    // makes 31 become 248, not 255.
    if (bytesPerPixel == 2) {
        const unsigned v = readLe16(in);
        out[0] = std::uint8_t(((v >> 10) & 31) * 8);
        out[1] = std::uint8_t(((v >> 5) & 31) * 8);
        out[2] = std::uint8_t((v & 31) * 8);
    } else {
        // A 24- or 32-bit pixel is stored blue, green, red, with any alpha byte after them and
        // ignored.
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
    }
}

} // namespace

// Reads uncompressed (type 2) and run-length (type 10) true-colour TGA into three channels. A
// header it does not read returns false, and damaged data throws.
bool Image::readTga(std::FILE* file)
{
    release();
    std::uint8_t header[18];
    if (std::fread(header, 1, sizeof header, file) != sizeof header)
        return false;
    const int idLength = header[0];
    const int colourMapType = header[1];
    const int imageType = header[2];
    const int colourMapLength = readLe16(header + 5);
    const int colourMapEntryBits = header[7];
    const int width = readLe16(header + 12);
    const int height = readLe16(header + 14);
    const int depth = header[16];
    if ((imageType != 2 && imageType != 10) || (colourMapType != 0 && colourMapType != 1)
        || (depth != 16 && depth != 24 && depth != 32))
        return false;

    long skip = idLength;
    if (colourMapType == 1)
        skip += long(colourMapLength) * ((colourMapEntryBits + 7) / 8);
    // The skip is checked against what remains, so a damaged length cannot seek past the end.
    if (skip > imageio::remainingBytes(file) || std::fseek(file, skip, SEEK_CUR) != 0)
        throw img_err("error in TGA load");
    if (width == 0 || height == 0)
        throw img_err("error in TGA load");

    const int bpp = depth / 8;
    const std::int64_t pixels = std::int64_t(width) * height;
    const std::int64_t remaining = imageio::remainingBytes(file);
    // Every pixel needs its bytes in a plain file; a run-length packet of (1 + bpp) bytes covers
    // at most 128 pixels.
    const std::int64_t mostPixels = imageType == 2 ? remaining / bpp : remaining / (1 + bpp) * 128;
    if (pixels > mostPixels)
        throw img_err("error in TGA load");
    if (!allocate(width, height, 3))
        throw img_err("error in TGA load");

    std::uint8_t* out = m_data.get();
    if (imageType == 2) {
        std::vector<std::uint8_t> row(std::size_t(width) * bpp);
        for (int y = 0; y < height; ++y) {
            if (std::fread(row.data(), 1, row.size(), file) != row.size()) {
                release();
                throw img_err("error in TGA load");
            }
            // Rows go to the image in file order from row 0, the bottom row.
            for (int x = 0; x < width; ++x, out += 3)
                tgaPixelToRgb(row.data() + std::size_t(x) * bpp, bpp, out);
        }
        return true;
    }

    // Room for the largest packet: 128 pixels of at most 4 bytes.
    std::uint8_t packet[128 * 4];
    std::int64_t stored = 0;
    while (stored < pixels) {
        const int h = std::fgetc(file);
        if (h == EOF) {
            release();
            throw img_err("error in TGA load");
        }
        // The low 7 bits give 1..128 pixels, and the high bit marks a run.
        const int count = (h & 127) + 1;
        // A packet that runs past the last pixel means a damaged file.
        if (stored + count > pixels) {
            release();
            throw img_err("error in TGA load");
        }
        const bool run = (h & 128) != 0;
        // A run stores one pixel repeated count times; a raw packet stores count pixels.
        const std::size_t bytes = std::size_t(run ? 1 : count) * bpp;
        if (std::fread(packet, 1, bytes, file) != bytes) {
            release();
            throw img_err("error in TGA load");
        }
        for (int i = 0; i < count; ++i, out += 3)
            tgaPixelToRgb(packet + (run ? 0 : std::size_t(i) * bpp), bpp, out);
        stored += count;
    }
    return true;
}

void Image::writeTga(std::FILE* file) const
{
    // The header stores width and height in 16 bits, so larger images are refused.
    if (!m_data || m_width > 65535 || m_height > 65535)
        throw img_err("error in TGA save");
    std::uint8_t header[18] = {};
    // The writer stores an uncompressed 24-bit true-colour image with no ID and no colour map. The
    // descriptor byte is left 0, which puts the first row at the bottom, as the image holds it.
    header[2] = 2;
    writeLe16(header + 12, std::uint16_t(m_width));
    writeLe16(header + 14, std::uint16_t(m_height));
    header[16] = 24;
    if (std::fwrite(header, 1, sizeof header, file) != sizeof header)
        throw img_err("error in TGA save");
    std::vector<std::uint8_t> row(std::size_t(m_width) * 3);
    for (int y = 0; y < m_height; ++y) {
        copyRowAsBgr(y, row.data());
        if (std::fwrite(row.data(), 1, row.size(), file) != row.size())
            throw img_err("error in TGA save");
    }
}
