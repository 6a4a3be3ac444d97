// In-memory picture and its BMP, JPEG, PNG and TGA files.
//
// Pixel (x, y) channel c is at (x + y * width) * channels + c. Rows are stored bottom row first,
// as OpenGL reads the framebuffer and takes texture rows: every reader delivers this order and
// every writer expects it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>

// Failure of an image reader or writer; carries a constant message text.
class img_err : public std::exception {
public:
    explicit img_err(const char* message) noexcept
        : m_message(message)
    {
    }
    const char* what() const noexcept override { return m_message; }

private:
    const char* m_message;
};

class Image {
public:
    // Largest pixel buffer accepted from a file or by allocate (bytes).
    static constexpr std::int64_t kMaxBytes = std::int64_t(1) << 30;

    Image() = default;
    ~Image() = default;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Sets the size; when all three equal the present ones the pixels stay, otherwise the buffer
    // is replaced by an uninitialised one of width * height * channels bytes. A negative size,
    // channels outside 1..4 or a buffer above kMaxBytes leaves the image empty and gives false.
    bool allocate(int width, int height, int channels);
    // Frees the pixels and zeroes every field.
    void release();

    int width() const { return m_width; }
    int height() const { return m_height; }
    int channels() const { return m_channels; }
    int size() const { return m_size; }
    bool empty() const { return !m_data; }
    std::uint8_t* data() { return m_data.get(); }
    const std::uint8_t* data() const { return m_data.get(); }

    // Reads the file chosen by its extension (".bmp", ".jpg", ".png", ".tga", any case). False when
    // the extension is unknown, the file cannot be opened or the reader fails; the image is then
    // empty. A JPEG file is decoded at 1/jpegScale of its size on each side (1, 2, 4 or 8, rounded
    // up; any other value reads it whole), which is far quicker than reading it whole and
    // reducing it; the other formats are read whole.
    bool load(const std::string& path, int jpegScale = 1);
    bool loadBmp(const std::string& path);

    // Reads a PNG file in bands of rows, for a picture that need not be held whole: `size` is told
    // its width, height and channels (as load would give them) and returns false to stop; `band`
    // gets rows [y, y + count) of the picture in this class's order (bottom row first, tightly
    // packed), at most bandRows of them (an interlaced file: all of them), the top band first,
    // each row once. The bands below the top one start at multiples of bandRows from the top.
    // False when the file cannot be read, is damaged or `size` stopped it (bands may have come).
    using PictureSize = std::function<bool(int width, int height, int channels)>;
    using PictureBand = std::function<void(int y, int count, const std::uint8_t* rows)>;
    static bool readPngBands(
        const std::string& path, int bandRows, const PictureSize& size, const PictureBand& band);

    // Each gives false when the image is empty or the file cannot be written. The file is written
    // under a temporary name and renamed over the target only when complete.
    bool saveBmp(const std::string& path) const;
    bool saveJpeg(const std::string& path) const;
    bool savePng(const std::string& path) const;
    bool saveTga(const std::string& path) const;
    // Writer chosen by the extension, compared exactly in lower case: bmp, jpg, png, tga.
    bool save(const std::string& path) const;

    // Fills this already allocated image from the rectangle [x0, x1] x [y0, y1] (source pixels) of
    // source with a box filter. Channels below the smaller of the two channel counts are written.
    void resample(const Image& source, float x0, float y0, float x1, float y1);

    // Row y as blue, green, red bytes (width * 3) from the first three channels; a grey image
    // gives grey, alpha is dropped. The row must exist.
    void copyRowAsBgr(int y, std::uint8_t* out) const;

    // Single pixels. Reads outside the image give 0; writes outside it are ignored.
    std::uint8_t byteAt(int x, int y, int c) const;
    float valueAt(int x, int y, int c) const; // byte / 255
    void setValue(int x, int y, int c, float value); // byte = (int)(value * 255), clamped to 0..255
    void setRgb(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b);

    // Readers of an open file; they throw img_err (the image is then empty). readTga gives false
    // for a file type it does not handle.
    void readBmp(std::FILE* file);
    bool readTga(std::FILE* file);
    void readPng(std::FILE* file);
    void readJpeg(std::FILE* file, int scale = 1);

    // Writers to an open file; they throw img_err on a write failure. BMP, TGA and JPEG store RGB
    // (or grey for JPEG): a grey image is written grey, the alpha channel is dropped.
    void writeBmp(std::FILE* file) const;
    void writeTga(std::FILE* file) const;
    void writePng(std::FILE* file) const;
    void writeJpeg(std::FILE* file) const;

private:
    // Offset of pixel (x, y) channel c, or -1 outside the image.
    std::int64_t offsetOf(int x, int y, int c) const;
    bool saveWith(const std::string& path, void (Image::*writer)(std::FILE*) const) const;

    int m_width = 0;
    int m_height = 0;
    int m_channels = 0;
    int m_size = 0;
    std::unique_ptr<std::uint8_t[]> m_data;
};
