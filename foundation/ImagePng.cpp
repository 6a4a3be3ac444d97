// PNG reading and writing through libpng. libpng reports errors by longjmp to the set-up point
// of the operation; the functions that hold that point keep only plain locals, and everything
// they allocate is freed on both ways out.
#include <foundation/Image.h>

#include <foundation/ImageFileIo.h>
#include <foundation/RegularFile.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <new>
#include <png.h>

namespace {

void pngError(png_structp png, png_const_charp /*message*/)
{
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) { }

// Screen gamma of the reader and file gamma written and assumed for files without gAMA.
constexpr double kScreenGamma = 2.2;
constexpr double kDefaultFileGamma = 0.45455;
// The largest expansion of deflate (a 258-byte match in two bits), and room for the stream's
// headers and an interlaced picture's extra filter bytes.
constexpr std::int64_t kMaxDeflateRatio = 1032;
constexpr std::int64_t kDeflateSlack = 1 << 16;

// Where the decoded rows go: told the size once, then asked for each of the file's rows (top row
// first; every pass of an interlaced file asks again for the same rows) and told when a row is
// complete.
class PngRowTarget {
public:
    virtual ~PngRowTarget() = default;
    // False refuses the picture (too large, out of memory).
    virtual bool begin(int width, int height, int channels, bool interlaced) = 0;
    virtual png_bytep row(int fileRow) = 0;
    virtual void rowDone(int /*fileRow*/) { }
};

// The rows of an image, bottom row first.
class ImageRows : public PngRowTarget {
public:
    explicit ImageRows(Image& image)
        : m_image(image)
    {
    }
    bool begin(int width, int height, int channels, bool) override
    {
        m_rowBytes = std::size_t(width) * std::size_t(channels);
        m_height = height;
        return m_image.allocate(width, height, channels);
    }
    png_bytep row(int fileRow) override
    {
        return m_image.data() + std::size_t(m_height - 1 - fileRow) * m_rowBytes;
    }

private:
    Image& m_image;
    std::size_t m_rowBytes = 0;
    int m_height = 0;
};

// Returns nullptr on success or the failure message; the target may be partly filled on failure.
const char* readPngBody(png_structp png, png_infop info, std::FILE* file, PngRowTarget& target)
{
    if (setjmp(png_jmpbuf(png)))
        return "PNG: damaged data";
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    // Deflate expands its input at most 1032 times: a file too short for the rows it declares is
    // refused before anything is sized by them.
    const std::int64_t rawBytes
        = std::int64_t(png_get_image_height(png, info)) * (std::int64_t(png_get_rowbytes(png, info)) + 1);
    if (rawBytes > imageio::remainingBytes(file) * kMaxDeflateRatio + kDeflateSlack)
        return "PNG: the file is too short for its size";

    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    // Also widens grey samples below 8 bits to the full 0..255 range.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8)
        png_set_packing(png);
    double fileGamma = 0.0;
    if (!png_get_gAMA(png, info, &fileGamma))
        fileGamma = kDefaultFileGamma;
    png_set_gamma(png, kScreenGamma, fileGamma);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    int channels = 0;
    switch (png_get_color_type(png, info)) {
    case PNG_COLOR_TYPE_GRAY:
        channels = 1;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        channels = 2;
        break;
    case PNG_COLOR_TYPE_RGB:
        channels = 3;
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        channels = 4;
        break;
    default:
        return "PNG: unsupported color type";
    }
    if (png_get_channels(png, info) != channels
        || png_get_rowbytes(png, info) != std::size_t(png_get_image_width(png, info)) * std::size_t(channels))
        return "PNG: unsupported color type";
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (std::int64_t(width) * height * channels > Image::kMaxBytes
        || !target.begin(int(width), int(height), channels, passes > 1))
        return "PNG: image too large";

    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, target.row(int(y)), nullptr);
            if (pass == passes - 1)
                target.rowDone(int(y));
        }
    png_read_end(png, nullptr);
    return nullptr;
}

// Bands of rows handed on as they are complete (all rows at once for an interlaced file, whose
// passes each visit every row).
class BandRows : public PngRowTarget {
public:
    BandRows(int bandRows, const Image::PictureSize& size, const Image::PictureBand& band)
        : m_bandRows(std::max(1, bandRows))
        , m_size(size)
        , m_band(band)
    {
    }
    bool begin(int width, int height, int channels, bool interlaced) override
    {
        if (!m_size(width, height, channels))
            return false;
        if (interlaced)
            m_bandRows = height;
        m_bandRows = std::min(m_bandRows, std::max(1, height));
        m_height = height;
        m_rowBytes = std::size_t(width) * std::size_t(channels);
        m_rows.reset(new (std::nothrow) std::uint8_t[std::size_t(m_bandRows) * m_rowBytes]);
        return bool(m_rows);
    }
    // A band's rows lie bottom row first: the file's row f of the band starting at file row f0
    // goes to the band's row (count - 1 - (f - f0)).
    png_bytep row(int fileRow) override
    {
        const int first = fileRow / m_bandRows * m_bandRows;
        const int count = std::min(m_bandRows, m_height - first);
        return m_rows.get() + std::size_t(count - 1 - (fileRow - first)) * m_rowBytes;
    }
    void rowDone(int fileRow) override
    {
        const int first = fileRow / m_bandRows * m_bandRows;
        const int count = std::min(m_bandRows, m_height - first);
        if (fileRow == first + count - 1)
            m_band(m_height - first - count, count, m_rows.get());
    }

private:
    int m_bandRows;
    const Image::PictureSize& m_size;
    const Image::PictureBand& m_band;
    int m_height = 0;
    std::size_t m_rowBytes = 0;
    std::unique_ptr<std::uint8_t[]> m_rows;
};

// Reads the PNG signature and body of file into target; throws img_err on failure.
void readPngInto(std::FILE* file, PngRowTarget& target)
{
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature)
        throw img_err("Can not read PNG_SIG_BYTE");
    if (png_sig_cmp(signature, 0, sizeof signature) != 0)
        throw img_err("This is not a PNG file");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        throw img_err("Failed to cerate PNG read struct");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw img_err("Failed to cerate PNG info struct");
    }
    const char* failure = readPngBody(png, info, file, target);
    png_destroy_read_struct(&png, &info, nullptr);
    if (failure)
        throw img_err(failure);
}

const char* writePngBody(png_structp png, png_infop info, std::FILE* file, const Image& image, int colourType)
{
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        return "error in PNG save";
    }
    png_init_io(png, file);
    png_set_filter(png, 0, PNG_ALL_FILTERS);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, colourType,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_gAMA(png, info, kDefaultFileGamma);
    png_write_info(png, info);

    const int height = image.height();
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * std::size_t(height)));
    if (!rows)
        return "error in PNG save";
    const std::size_t rowBytes = std::size_t(image.width()) * image.channels();
    // Written top row first: the image's last row.
    png_bytep pixels = const_cast<png_bytep>(image.data());
    for (int y = 0; y < height; ++y)
        rows[y] = pixels + std::size_t(height - 1 - y) * rowBytes;
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    std::free(rows);
    rows = nullptr;
    return nullptr;
}

} // namespace

void Image::readPng(std::FILE* file)
{
    release();
    ImageRows rows(*this);
    try {
        readPngInto(file, rows);
    } catch (const img_err&) {
        release();
        throw;
    }
}

bool Image::readPngBands(
    const std::string& path, int bandRows, const PictureSize& size, const PictureBand& band)
{
    imageio::FileHandle file(fopenRegularFile(path));
    if (!file)
        return false;
    BandRows rows(bandRows, size, band);
    try {
        readPngInto(file.get(), rows);
    } catch (const img_err&) {
        return false;
    }
    return true;
}

void Image::writePng(std::FILE* file) const
{
    int colourType = 0;
    switch (m_channels) {
    case 1:
        colourType = PNG_COLOR_TYPE_GRAY;
        break;
    case 2:
        colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
        break;
    case 3:
        colourType = PNG_COLOR_TYPE_RGB;
        break;
    case 4:
        colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        break;
    default:
        throw img_err("PNG save: error in color type");
    }
    if (!m_data)
        throw img_err("error in PNG save");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        throw img_err("error in PNG save");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw img_err("error in PNG save");
    }
    const char* failure = writePngBody(png, info, file, *this, colourType);
    png_destroy_write_struct(&png, &info);
    if (failure)
        throw img_err(failure);
}
