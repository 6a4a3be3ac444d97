// JPEG reading and writing through libjpeg (6b interface). The library's default error handler
// ends the process; here errors, and warnings about corrupt data, jump back to the set-up point
// of the operation, which then fails cleanly. The functions holding that point keep only plain
// locals.
#include <foundation/Image.h>

#include <foundation/ImageFileIo.h>

#include <csetjmp>
#include <cstring>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Level -1 is a warning about corrupt or truncated data: such a file is treated as damaged.
void jpegMessage(j_common_ptr info, int level)
{
    if (level < 0)
        jpegFail(info);
}

void jpegOutput(j_common_ptr) { }

void installErrorManager(JpegErrorManager& errors)
{
    jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFail;
    errors.base.emit_message = jpegMessage;
    errors.base.output_message = jpegOutput;
}

const char* readJpegBody(
    jpeg_decompress_struct* info, JpegErrorManager* errors, std::FILE* file, Image& image, int scale)
{
    if (setjmp(errors->jump))
        return "JPEG: damaged data";
    jpeg_create_decompress(info);
    jpeg_stdio_src(info, file);
    jpeg_read_header(info, TRUE);
    if (info->num_components != 1 && info->num_components != 3)
        return "JPEG: unsupported color space";
    if (std::int64_t(info->image_width) * info->image_height * 3 > Image::kMaxBytes)
        return "JPEG: image too large";
    // Huffman coding spends at least one bit on the DC value of every block, so a file shorter
    // than an eighth of its block count cannot hold the picture it declares: refused before the
    // library sizes its buffers from the declared figures (those of a multi-scan file are zeroed
    // whole). The library's own whole-picture buffers are held to the image limit in any case.
    if (!info->arith_code) {
        std::int64_t blocks = 0;
        for (int c = 0; c < info->num_components; ++c)
            blocks += std::int64_t(info->comp_info[c].width_in_blocks) * info->comp_info[c].height_in_blocks;
        const std::int64_t bytes = imageio::remainingBytes(file) + std::int64_t(info->src->bytes_in_buffer);
        if (blocks / 8 > bytes)
            return "JPEG: the file is too short for its size";
    }
    info->mem->max_memory_to_use = long(Image::kMaxBytes);
    if (scale == 2 || scale == 4 || scale == 8) {
        info->scale_num = 1;
        info->scale_denom = unsigned(scale);
    }
    jpeg_start_decompress(info);
    const int channels = info->output_components;
    const JDIMENSION width = info->output_width;
    const JDIMENSION height = info->output_height;
    if ((channels != 1 && channels != 3) || !image.allocate(int(width), int(height), channels))
        return "JPEG: unsupported color space";
    const std::size_t rowBytes = std::size_t(width) * channels;
    // The file's top row is the image's last row.
    while (info->output_scanline < height) {
        JSAMPROW row = image.data() + std::size_t(height - 1 - info->output_scanline) * rowBytes;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return nullptr;
}

const char* writeJpegBody(jpeg_compress_struct* info, JpegErrorManager* errors, std::FILE* file,
    const Image& image, std::uint8_t* convertedRow)
{
    if (setjmp(errors->jump))
        return "error in JPEG save";
    jpeg_create_compress(info);
    jpeg_stdio_dest(info, file);
    const int channels = image.channels();
    const bool grey = channels == 1;
    info->image_width = JDIMENSION(image.width());
    info->image_height = JDIMENSION(image.height());
    info->input_components = grey ? 1 : 3;
    info->in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_start_compress(info, TRUE);
    const int width = image.width();
    const int height = image.height();
    while (info->next_scanline < info->image_height) {
        const int y = height - 1 - int(info->next_scanline);
        const std::uint8_t* source = image.data() + std::size_t(y) * width * channels;
        JSAMPROW row;
        if (channels == 1 || channels == 3) {
            row = const_cast<JSAMPROW>(source);
        } else {
            // Grey and alpha becomes RGB grey; RGBA loses its alpha.
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = source + std::size_t(x) * channels;
                for (int c = 0; c < 3; ++c)
                    convertedRow[3 * x + c] = channels == 2 ? p[0] : p[c];
            }
            row = convertedRow;
        }
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return nullptr;
}

} // namespace

void Image::readJpeg(std::FILE* file, int scale)
{
    release();
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    JpegErrorManager errors;
    installErrorManager(errors);
    info.err = &errors.base;
    const char* failure = readJpegBody(&info, &errors, file, *this, scale);
    // Safe on a structure that was never fully created: it was zeroed above.
    jpeg_destroy_decompress(&info);
    if (failure) {
        release();
        throw img_err(failure);
    }
}

void Image::writeJpeg(std::FILE* file) const
{
    if (!m_data || m_width <= 0 || m_height <= 0)
        throw img_err("error in JPEG save");
    std::vector<std::uint8_t> convertedRow(std::size_t(m_width) * 3);
    jpeg_compress_struct info;
    std::memset(&info, 0, sizeof info);
    JpegErrorManager errors;
    installErrorManager(errors);
    info.err = &errors.base;
    const char* failure = writeJpegBody(&info, &errors, file, *this, convertedRow.data());
    jpeg_destroy_compress(&info);
    if (failure)
        throw img_err(failure);
}
