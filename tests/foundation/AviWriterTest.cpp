/*
 * Tests the AVI movie writer end to end. The helpers build 24-bit bottom-up frames and their
 * 40-byte bitmap headers, and drive the writer through its required order: open,
 * createVideoStream, chooseCompression, setFormat, writeFrame, close. The results are read back
 * with FFmpeg's libavformat and libavcodec to check the codec, the size and the packet count, and
 * the first decoded frame is converted to top-down BGR. The tests cover frame-size arithmetic,
 * calls made out of order, path rules (device links, colons, a temporary name beside an old file),
 * compressor choice through callbacks, format validation and frame numbering.
 */
#include "tests/support/FileBytes.h"

#include <foundation/AviWriter.h>
#include <foundation/DibBitmap.h>
#include <foundation/SaveFile.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string outputPath(const std::string& name)
{
    // Each test passes its own name, so files from different tests never overwrite one another.
    return std::string(KIVORA_TEST_OUTPUT) + "/avi_" + name + ".avi";
}

// The 40-byte bitmap information header of a frame.
std::array<uint8_t, 40> bitmapHeader(int width, int height, int bits = 24, uint32_t compression = 0)
{
    BitmapInfoHeader h;
    h.width = width;
    h.height = height;
    h.bitCount = uint16_t(bits);
    h.compression = compression;
    // sizeImage comes from the writer's own size calculation, so the header agrees with
    // frameBytes() for the same width and height.
    h.sizeImage = uint32_t(AviWriter::frameBytesFor(width, height));
    return h.toBytes();
}

// A bottom-up frame: the lower half of the picture blue, the upper half red, padding bytes 0xEE.
std::vector<uint8_t> frame(int width, int height)
{
    // The bytes of one padded row. By the FrameBytes cases, 801 pixels take 2403 bytes padded to
    // 2404, so each row ends in 0xEE padding left by the fill below.
    const int stride = int(AviWriter::frameBytesFor(width, 1));
    // Padding is filled with 0xEE rather than zero, so a reader that wrongly keeps padding as
    // pixel data shows visibly wrong values.
    std::vector<uint8_t> pixels(size_t(stride) * size_t(height), 0xEE);
    for (int row = 0; row < height; ++row) { // row 0 is the bottom of the picture
        // With height 17, rows 0 to 7 are the blue lower half and rows 8 to 16 are red, so the
        // middle row counts as upper.
        const bool lower = row < height / 2;
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[size_t(row) * stride + size_t(x) * 3];
            p[0] = lower ? 220 : 10; // B
            // Only the last column gets green 200. This lets the upright test see that row padding
            // did not shift the last pixel of a row.
            p[1] = uint8_t(x == width - 1 ? 200 : 30);
            p[2] = lower ? 10 : 220; // R
        }
    }
    return pixels;
}

// opened is true only when FFmpeg opened the file and found exactly one stream. packets counts
// non-empty packets. firstFrame stays empty when no decoder opens or no frame decodes.
struct ReadBack {
    bool opened = false;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0, height = 0, packets = 0;
    std::vector<uint8_t> firstFrame; // top-down BGR, width*3 per row
};

ReadBack readBack(const std::string& path)
{
    ReadBack r;
    AVFormatContext* fmt = nullptr;
    // On failure FFmpeg leaves fmt unallocated, so there is nothing to close and opened stays
    // false.
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0)
        return r;
    r.opened = avformat_find_stream_info(fmt, nullptr) >= 0 && fmt->nb_streams == 1;
    if (!r.opened) {
        avformat_close_input(&fmt);
        return r;
    }
    const AVCodecParameters* par = fmt->streams[0]->codecpar;
    r.codec = par->codec_id;
    r.width = par->width;
    r.height = par->height;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    AVCodecContext* dec = codec ? avcodec_alloc_context3(codec) : nullptr;
    // If the decoder cannot be set up it is freed and dec becomes null. Packets are still counted,
    // but nothing is decoded.
    if (dec && (avcodec_parameters_to_context(dec, par) < 0 || avcodec_open2(dec, codec, nullptr) < 0))
        avcodec_free_context(&dec);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frm = av_frame_alloc();
    while (av_read_frame(fmt, pkt) >= 0) {
        // Empty packets are skipped so that packets matches the number of frames written.
        if (pkt->size > 0) {
            ++r.packets;
            // Only the first picture is decoded. If the decoder wants more input first, receive
            // fails, firstFrame stays empty, and the next packet is sent too, until one frame
            // comes out.
            if (dec && r.firstFrame.empty() && avcodec_send_packet(dec, pkt) >= 0
                && avcodec_receive_frame(dec, frm) >= 0) {
                r.firstFrame.assign(size_t(r.width) * 3 * size_t(r.height), 0);
                // Point sampling at the same size only changes the pixel format to packed BGR24.
                // The tests treat its rows as top row first and unpadded, width*3 bytes each.
                SwsContext* sws = sws_getContext(frm->width, frm->height, AVPixelFormat(frm->format), r.width,
                    r.height, AV_PIX_FMT_BGR24, SWS_POINT, nullptr, nullptr, nullptr);
                uint8_t* dst[1] = { r.firstFrame.data() };
                const int dstStride[1] = { r.width * 3 };
                sws_scale(sws, frm->data, frm->linesize, 0, frm->height, dst, dstStride);
                sws_freeContext(sws);
            }
        }
        // The one packet is reused on every pass, so it must be unreferenced each time or the
        // previous buffer would be kept.
        av_packet_unref(pkt);
    }
    av_frame_free(&frm);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
    return r;
}

// Writes `count` frames of width x height with the named compressor (no dialog).
bool writeMovie(const std::string& path, const std::string& compressor, int width, int height, int count)
{
    AviWriter w;
    w.setCompressor(compressor);
    const auto header = bitmapHeader(width, height);
    const std::vector<uint8_t> pixels = frame(width, height);
    // Each step runs only if the previous one succeeded. The third stream argument is the one
    // FrameBytes calls the time scale, and it must be nonzero.
    bool ok = w.open(path.c_str()) && w.createVideoStream(width, height, 1, 30) && w.chooseCompression()
        && w.setFormat(header.data(), header.size());
    for (int i = 0; ok && i < count; ++i)
        ok = w.writeFrame(i, pixels.data());
    // close() is evaluated first, so it always runs, even when an earlier step failed.
    return w.close() && ok;
}

TEST(AviWriterTest, FrameBytes)
{
    struct Case {
        int width, height;
        int64_t bytes;
    };
    // 1024*3 = 3072 bytes is already a multiple of 4, times 768 gives 2359296. A single pixel
    // needs 3 bytes and rounds up to 4. Zero or negative sizes give -1, and so does 50000 x 50000,
    // which needs 150000 * 50000 = 7.5e9 bytes.
    const Case cases[] = {
        { 1024, 768, 2359296 }, { 801, 1, 2404 }, { 801, 10, 24040 }, { 1, 1, 4 }, { 4, 1, 12 },
        { 0, 10, -1 }, { 10, 0, -1 }, { -4, 4, -1 }, { 50000, 50000, -1 }, // over 2^31 bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(AviWriter::frameBytesFor(c.width, c.height), c.bytes) << c.width << " x " << c.height;

    AviWriter w;
    const std::string path = outputPath("framebytes");
    ASSERT_TRUE(w.open(path.c_str()));
    EXPECT_FALSE(w.createVideoStream(50000, 50000, 1, 30)) << "frame too large for one chunk";
    EXPECT_FALSE(w.createVideoStream(64, 48, 0, 30)) << "zero time scale";
    // Earlier refusals leave the writer able to create a valid stream afterwards.
    ASSERT_TRUE(w.createVideoStream(1024, 768, 1, 30));
    EXPECT_EQ(w.frameBytes(), 2359296);
    EXPECT_EQ(w.width(), 1024);
    EXPECT_EQ(w.height(), 768);
    EXPECT_EQ(w.bitsPerPixel(), 24);
    EXPECT_FALSE(w.createVideoStream(64, 48, 1, 30)) << "one stream per file";
    w.close();
}

TEST(AviWriterTest, CallsBeforeOpenFailAndCloseOfUnopenedDoesNothing)
{
    AviWriter w;
    const auto header = bitmapHeader(8, 8);
    const std::vector<uint8_t> pixels = frame(8, 8);
    EXPECT_FALSE(w.isOpen());
    EXPECT_FALSE(w.createVideoStream(8, 8, 1, 30));
    EXPECT_FALSE(w.chooseCompression());
    EXPECT_FALSE(w.setFormat(header.data(), header.size()));
    EXPECT_FALSE(w.writeFrame(0, pixels.data()));
    // Closing a writer that was never opened counts as success.
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isOpen());
}

TEST(AviWriterTest, OpenFailures)
{
    AviWriter w;
    EXPECT_FALSE(w.open((std::string(KIVORA_TEST_OUTPUT) + "/no/such/folder/x.avi").c_str()));
    // A second argument of 0 asks for reading, which the writer refuses.
    EXPECT_FALSE(w.open(outputPath("readmode").c_str(), 0)) << "reading is not supported";
    EXPECT_FALSE(w.open(""));
    EXPECT_FALSE(w.isOpen());
    ASSERT_TRUE(w.open(outputPath("twice").c_str()));
    // A second open is refused while a file is open, and the first file stays in use until
    // close().
    EXPECT_FALSE(w.open(outputPath("twice2").c_str())) << "already open";
    w.close();
}

// A movie cannot be written atomically, so its path is checked by the rule of every save before
// FFmpeg opens it: a link to a device node (the numbers of /dev/null, made in the test's own folder,
// where the test may make one) is not opened, and the node stays as it was.
TEST(AviWriterTest, ALinkToADeviceIsNotOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string device = dir.path().toStdString() + "/device";
    const std::string link = dir.path().toStdString() + "/movie.avi";
    struct stat null { };
    // mknod needs privilege, so without it the test is skipped rather than failed. The node reuses
    // /dev/null's device number.
    if (::stat("/dev/null", &null) != 0 || ::mknod(device.c_str(), S_IFCHR | 0600, null.st_rdev) != 0)
        GTEST_SKIP() << "no device node can be made here (not root)";
    // The relative target "device" resolves inside the temporary folder.
    ASSERT_EQ(::symlink("device", link.c_str()), 0);
    struct stat before { };
    // stat follows the link, so before and after describe the device node itself.
    ASSERT_EQ(::stat(link.c_str(), &before), 0);

    AviWriter w;
    EXPECT_FALSE(w.open(link.c_str()));
    // The refusal must come from the writer's path check, as fileError, with FFmpeg's error() left
    // empty.
    EXPECT_EQ(w.fileError(), notRegularFileError);
    EXPECT_TRUE(w.error().empty());
    struct stat after { };
    ASSERT_EQ(::stat(link.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    // The same inode, still a character device, shows the node was neither replaced nor removed.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// A movie is made under another name beside the file of its name: an old file there stays as it
// was, byte for byte, while the movie is written, and for good when the movie is given up (or the
// writer goes while it is open); close() gives the movie the name. Nothing else is left beside it.
TEST(AviWriterTest, AMovieTakesTheNameOfAnOldFileOnlyWhenClosed)
{
    enum class End { Close, Discard, Destroy };
    for (const End end : { End::Close, End::Discard, End::Destroy }) {
        // The trace prints 0, 1 or 2 for Close, Discard and Destroy.
        SCOPED_TRACE(int(end));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string path = dir.path().toStdString() + "/movie.avi";
        const std::string old = "the last movie\n";
        std::ofstream(path, std::ios::binary) << old;
        {
            AviWriter w;
            w.setCompressor("rawvideo");
            const auto header = bitmapHeader(16, 16);
            const std::vector<uint8_t> pixels = frame(16, 16);
            ASSERT_TRUE(w.open(path.c_str()) && w.createVideoStream(16, 16, 1, 30) && w.chooseCompression()
                && w.setFormat(header.data(), header.size()) && w.writeFrame(0, pixels.data())
                && w.writeFrame(1, pixels.data()));
            EXPECT_EQ(kvtest::fileBytes(path), old) << "while the movie is written";
            // The two entries are the untouched old file and the movie being written under another
            // name.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2)
                << "the movie beside the old file";
            if (end == End::Close)
                EXPECT_TRUE(w.close());
            else if (end == End::Discard)
                w.discard();
        }
        // Leaving the block destroys the writer. In every case only movie.avi may remain, so the
        // temporary file has been renamed or removed.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { "movie.avi" });
        if (end == End::Close)
            EXPECT_EQ(readBack(path).packets, 2);
        else
            EXPECT_EQ(kvtest::fileBytes(path), old);
    }
}

// A name with a colon is a file in the working folder, never one of FFmpeg's protocols.
TEST(AviWriterTest, NameWithAColonIsAFile)
{
    const QString dir = QString::fromUtf8(KIVORA_TEST_OUTPUT) + "/avi_names";
    ASSERT_TRUE(QDir().mkpath(dir));
    // Restores the previous working folder in its destructor, even when an ASSERT below returns
    // early.
    struct RestoreFolder {
        QString previous = QDir::currentPath();
        ~RestoreFolder() { QDir::setCurrent(previous); }
    } restore;
    ASSERT_TRUE(QDir::setCurrent(dir));
    // Removes a file left by an earlier run, so the read-back checks this run's output.
    QFile::remove("take:1.avi");
    ASSERT_TRUE(writeMovie("take:1.avi", "rawvideo", 16, 16, 2));
    const ReadBack r = readBack((dir + "/take:1.avi").toStdString());
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.packets, 2);
}

TEST(AviWriterTest, EveryOfferedCompressorWritesReadableFrames)
{
    const std::vector<std::string> names = AviWriter::availableCompressors();
    ASSERT_FALSE(names.empty());
    // rawvideo must be offered first, and mjpeg must be offered somewhere in the list.
    EXPECT_EQ(names.front(), "rawvideo");
    EXPECT_NE(std::find(names.begin(), names.end(), "mjpeg"), names.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = outputPath("codec_" + name);
        ASSERT_TRUE(writeMovie(path, name, 64, 48, 3));
        const ReadBack r = readBack(path);
        ASSERT_TRUE(r.opened);
        const AVCodec* encoder = avcodec_find_encoder_by_name(name.c_str());
        // The stored codec id must match the encoder found under the same name the writer was
        // given.
        EXPECT_EQ(r.codec, encoder->id);
        EXPECT_EQ(r.width, 64);
        EXPECT_EQ(r.height, 48);
        EXPECT_EQ(r.packets, 3);
    }
}

// A window can have any size: an encoder that cannot take an odd one refuses it when it is
// chosen; every other writes frames that read back.
TEST(AviWriterTest, OddFrameSizeWrittenOrRefusedAtTheChoice)
{
    const int width = 33, height = 17;
    const auto header = bitmapHeader(width, height);
    const std::vector<uint8_t> pixels = frame(width, height);
    for (const std::string& name : AviWriter::availableCompressors()) {
        SCOPED_TRACE(name);
        const std::string path = outputPath("odd_" + name);
        AviWriter w;
        w.setCompressor(name);
        ASSERT_TRUE(w.open(path.c_str()));
        ASSERT_TRUE(w.createVideoStream(width, height, 1, 30));
        // A refused size must also make setFormat fail, and close() must still succeed.
        if (!w.chooseCompression()) {
            std::printf("%s refuses %d x %d\n", name.c_str(), width, height);
            EXPECT_FALSE(w.setFormat(header.data(), header.size()));
            EXPECT_TRUE(w.close());
            continue;
        }
        ASSERT_TRUE(w.setFormat(header.data(), header.size()));
        EXPECT_TRUE(w.writeFrame(0, pixels.data()));
        EXPECT_TRUE(w.writeFrame(1, pixels.data()));
        EXPECT_TRUE(w.close());
        const ReadBack r = readBack(path);
        ASSERT_TRUE(r.opened);
        EXPECT_EQ(r.width, width);
        EXPECT_EQ(r.height, height);
        EXPECT_EQ(r.packets, 2);
    }
}

// Uncompressed frames keep the bottom-up rows with their padding; odd widths pad every row.
TEST(AviWriterTest, PictureComesBackUprightWithOddWidth)
{
    struct Case {
        const char* compressor;
        int tolerance;
    };
    // rawvideo is lossless, so it must match exactly. mjpeg is lossy, so it gets 40 levels of
    // tolerance per channel.
    for (const Case c : { Case { "rawvideo", 0 }, Case { "mjpeg", 40 } }) {
        SCOPED_TRACE(c.compressor);
        const int width = 33, height = 17;
        const std::string path = outputPath(std::string("upright_") + c.compressor);
        ASSERT_TRUE(writeMovie(path, c.compressor, width, height, 2));
        const ReadBack r = readBack(path);
        // Read-back rows carry no padding: 33 * 3 * 17 = 1683 bytes.
        ASSERT_EQ(r.firstFrame.size(), size_t(width * 3 * height));
        auto near = [&](int x, int y, int b, int g, int red) {
            const uint8_t* p = &r.firstFrame[size_t(y) * width * 3 + size_t(x) * 3];
            EXPECT_NEAR(p[0], b, c.tolerance) << x << "," << y;
            EXPECT_NEAR(p[1], g, c.tolerance) << x << "," << y;
            EXPECT_NEAR(p[2], red, c.tolerance) << x << "," << y;
        };
        // Read-back rows count from the top. Row 1 there is picture row 15 from the bottom, which
        // is in the red upper half. Row 15 from the top is row 1 from the bottom, which is blue.
        // Edge rows are avoided for the lossy case.
        near(2, 1, 10, 30, 220); // top: red
        near(2, height - 2, 220, 30, 10); // bottom: blue
        // A single green column blurs under JPEG, so the last-pixel checks run only for exact
        // compressors.
        if (c.tolerance == 0) {
            near(width - 1, 0, 10, 200, 220); // last pixel of a row, before the padding
            near(width - 1, height - 1, 220, 200, 10);
        }
    }
}

TEST(AviWriterTest, CancelledChoiceLeavesNoCompressedStream)
{
    AviWriter w;
    const std::string path = outputPath("cancelled");
    int asked = 0;
    // The chooser returns false to cancel. It may be called only once a stream exists.
    w.setCompressorChooser([&](const std::vector<std::string>& names, std::string&) {
        ++asked;
        EXPECT_FALSE(names.empty());
        return false;
    });
    ASSERT_TRUE(w.open(path.c_str()));
    EXPECT_FALSE(w.chooseCompression()) << "no stream yet";
    EXPECT_EQ(asked, 0);
    ASSERT_TRUE(w.createVideoStream(16, 16, 1, 30));
    EXPECT_FALSE(w.chooseCompression());
    EXPECT_EQ(asked, 1);
    const auto header = bitmapHeader(16, 16);
    const std::vector<uint8_t> pixels = frame(16, 16);
    EXPECT_FALSE(w.setFormat(header.data(), header.size()));
    EXPECT_FALSE(w.writeFrame(0, pixels.data()));
    EXPECT_TRUE(w.close());
    // close() still reports success, and a file that never got a header is removed.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path))) << "a file that never got a header is removed";

    // A compressor named by the setting that this build lacks fails without asking.
    ASSERT_TRUE(w.open(path.c_str()));
    ASSERT_TRUE(w.createVideoStream(16, 16, 1, 30));
    w.setCompressor("no-such-codec");
    // A compressor set after the stream exists still takes precedence. A name this build lacks
    // fails without calling the chooser again, so asked stays 1.
    EXPECT_FALSE(w.chooseCompression());
    EXPECT_EQ(asked, 1);
    w.close();
}

TEST(AviWriterTest, WritersWithoutTheirOwnChooserAskTheDefaultOne)
{
    AviWriter w;
    ASSERT_TRUE(w.open(outputPath("default_chooser").c_str()));
    ASSERT_TRUE(w.createVideoStream(16, 16, 1, 30));
    // With neither its own chooser nor a compressor name, the writer has nothing to pick with.
    EXPECT_FALSE(w.chooseCompression()) << "no chooser installed";
    // The default chooser is static and shared by all writers. It is set back to nullptr below so
    // later tests see no chooser.
    AviWriter::setDefaultCompressorChooser([](const std::vector<std::string>&, std::string& chosen) {
        chosen = "mjpeg";
        return true;
    });
    EXPECT_TRUE(w.chooseCompression());
    EXPECT_EQ(w.compressor(), "mjpeg");
    AviWriter::setDefaultCompressorChooser(nullptr);
    w.close();
}

TEST(AviWriterTest, FormatMustMatchTheStream)
{
    AviWriter w;
    w.setCompressor("rawvideo");
    ASSERT_TRUE(w.open(outputPath("format").c_str()));
    ASSERT_TRUE(w.createVideoStream(20, 10, 1, 30));
    ASSERT_TRUE(w.chooseCompression());
    const auto good = bitmapHeader(20, 10);
    // Refused headers cover a short header, a wrong width, a negative (top-down) height, 32 bits
    // per pixel and a compressed bitmap.
    EXPECT_FALSE(w.setFormat(good.data(), 39)) << "short header";
    EXPECT_FALSE(w.setFormat(bitmapHeader(21, 10).data(), 40));
    EXPECT_FALSE(w.setFormat(bitmapHeader(20, -10).data(), 40)) << "top-down";
    EXPECT_FALSE(w.setFormat(bitmapHeader(20, 10, 32).data(), 40));
    EXPECT_FALSE(w.setFormat(bitmapHeader(20, 10, 24, 1).data(), 40)) << "compressed bitmap";
    const std::vector<uint8_t> pixels = frame(20, 10);
    EXPECT_FALSE(w.writeFrame(0, pixels.data())) << "no format yet";
    DibBitmap dib(20, 10, 24);
    // A memory bitmap of the same size and depth supplies an acceptable header.
    ASSERT_TRUE(w.setFormat(dib.header())) << "the header of a memory bitmap of the same size";
    EXPECT_TRUE(w.setFormat(good.data(), good.size())) << "the same format again";

    EXPECT_TRUE(w.writeFrame(0, pixels.data()));
    // Frame numbers may skip ahead, but must strictly increase. A repeated or lower number is
    // refused, and so are null pixels.
    EXPECT_TRUE(w.writeFrame(3, pixels.data())) << "a gap is allowed";
    EXPECT_FALSE(w.writeFrame(3, pixels.data())) << "frame numbers must increase";
    EXPECT_FALSE(w.writeFrame(1, pixels.data()));
    EXPECT_FALSE(w.writeFrame(4, nullptr));
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(readBack(outputPath("format")).opened);
}

} // namespace
