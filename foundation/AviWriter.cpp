#include <foundation/AviWriter.h>

#include <foundation/DibBitmap.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Compressors offered, in order of preference; only those this FFmpeg build has and the AVI
// muxer accepts are listed.
constexpr const char* candidateCompressors[] = {
    "rawvideo",
    "mjpeg",
    "mpeg4",
    "libxvid",
    "libx264",
    "huffyuv",
    "ffvhuff",
    "utvideo",
    "ffv1",
    "png",
};

const AVOutputFormat* aviFormat()
{
    return av_guess_format("avi", nullptr, nullptr);
}

bool offeredCompressor(const std::string& name)
{
    for (const std::string& n : AviWriter::availableCompressors())
        if (n == name)
            return true;
    return false;
}

} // namespace

struct AviWriter::State {
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* encoder = nullptr; // null for uncompressed frames
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    bool compressed = false; // a compressor has been chosen
    bool headerWritten = false;
    long lastFrame = -1;

    void releaseCodec()
    {
        sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        compressed = false;
    }
    ~State()
    {
        releaseCodec();
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

AviWriter::AviWriter() = default;

AviWriter::~AviWriter()
{
    close();
}

bool AviWriter::isOpen() const
{
    return m_state != nullptr;
}

int64_t AviWriter::frameBytesFor(int width, int height)
{
    if (width <= 0 || height <= 0)
        return -1;
    const int64_t bytes = DibBitmap::rowBytesFor(width, 24) * height;
    return bytes > std::numeric_limits<int32_t>::max() ? -1 : bytes;
}

std::vector<std::string> AviWriter::availableCompressors()
{
    std::vector<std::string> names;
    const AVOutputFormat* avi = aviFormat();
    if (!avi)
        return names;
    for (const char* name : candidateCompressors) {
        const AVCodec* codec = avcodec_find_encoder_by_name(name);
        if (codec && avformat_query_codec(avi, codec->id, FF_COMPLIANCE_NORMAL) == 1)
            names.emplace_back(name);
    }
    return names;
}

AviWriter::CompressorChooser& AviWriter::defaultChooser()
{
    static CompressorChooser chooser;
    return chooser;
}

void AviWriter::setDefaultCompressorChooser(CompressorChooser chooser)
{
    defaultChooser() = std::move(chooser);
}

bool AviWriter::open(const char* fileName, unsigned mode)
{
    if (m_state || !fileName || !*fileName || !(mode & (ModeWrite | ModeCreate)))
        return false;
    auto state = std::make_unique<State>();
    if (avformat_alloc_output_context2(&state->format, aviFormat(), nullptr, fileName) < 0 || !state->format)
        return false;
    // Through the file protocol only: a name such as "pipe:1" or "tcp://..." is a file name here.
    if (avio_open(&state->format->pb, (std::string("file:") + fileName).c_str(), AVIO_FLAG_WRITE) < 0)
        return false;
    m_state = std::move(state);
    m_fileName = fileName;
    m_width = m_height = m_frameBytes = 0;
    m_compressorChosen.clear();
    return true;
}

bool AviWriter::createVideoStream(int width, int height, uint32_t scale, uint32_t rate)
{
    if (!m_state || m_state->stream)
        return false;
    const int64_t bytes = frameBytesFor(width, height);
    if (bytes < 0 || scale == 0 || rate == 0 || scale > uint32_t(std::numeric_limits<int>::max())
        || rate > uint32_t(std::numeric_limits<int>::max()))
        return false;
    AVStream* stream = avformat_new_stream(m_state->format, nullptr);
    if (!stream)
        return false;
    m_width = width;
    m_height = height;
    m_frameBytes = static_cast<int>(bytes);
    m_scale = scale;
    m_rate = rate;
    stream->time_base = AVRational { int(scale), int(rate) };
    stream->avg_frame_rate = AVRational { int(rate), int(scale) };
    stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    stream->codecpar->width = width;
    stream->codecpar->height = height;
    m_state->stream = stream;
    return true;
}

bool AviWriter::chooseCompression()
{
    if (!m_state || !m_state->stream || m_state->headerWritten)
        return false;
    std::string name = m_compressorSetting;
    if (name.empty()) {
        const std::vector<std::string> names = availableCompressors();
        const CompressorChooser& chooser = m_chooser ? m_chooser : defaultChooser();
        const bool chosen = chooser && chooser(names, name);
        if (!chosen)
            return false;
    }
    if (!offeredCompressor(name)) {
        std::fprintf(stderr, "AVI: the compressor \"%s\" is not available\n", name.c_str());
        return false;
    }
    m_state->releaseCodec();
    if (!setUpEncoder(name)) {
        m_state->releaseCodec();
        return false;
    }
    m_compressorChosen = name;
    m_state->compressed = true;
    return true;
}

bool AviWriter::setUpEncoder(const std::string& name)
{
    State& s = *m_state;
    AVCodecParameters* par = s.stream->codecpar;
    if (name == "rawvideo") {
        // Uncompressed frames are the bitmap rows themselves, stored bottom-up as AVI keeps them.
        par->codec_id = AV_CODEC_ID_RAWVIDEO;
        par->codec_tag = 0;
        par->format = AV_PIX_FMT_BGR24;
        par->bits_per_coded_sample = 24;
        par->width = m_width;
        par->height = m_height;
        av_opt_set_int(s.format->priv_data, "flipped_raw_rgb", 1, 0);
        return true;
    }

    const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str());
    if (!codec)
        return false;
    s.encoder = avcodec_alloc_context3(codec);
    if (!s.encoder)
        return false;
    AVCodecContext* c = s.encoder;
    c->width = m_width;
    c->height = m_height;
    c->time_base = AVRational { int(m_scale), int(m_rate) };
    c->framerate = AVRational { int(m_rate), int(m_scale) };
    c->gop_size = 1; // every frame a key frame
    c->max_b_frames = 0;
    AVPixelFormat format = AV_PIX_FMT_BGR24;
    if (codec->pix_fmts) {
        bool direct = false;
        for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
            direct = direct || *f == AV_PIX_FMT_BGR24;
        if (!direct)
            format = avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, AV_PIX_FMT_BGR24, 0, nullptr);
    }
    if (format == AV_PIX_FMT_NONE)
        return false;
    // H.264 in 4:4:4 plays in few players; take 4:2:0 when the size allows it.
    if (name == "libx264" && m_width % 2 == 0 && m_height % 2 == 0)
        format = AV_PIX_FMT_YUV420P;
    c->pix_fmt = format;
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(c, codec, nullptr) < 0)
        return false;
    if (avcodec_parameters_from_context(par, c) < 0)
        return false;

    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (!s.frame || !s.packet)
        return false;
    s.frame->format = format;
    s.frame->width = m_width;
    s.frame->height = m_height;
    if (av_frame_get_buffer(s.frame, 0) < 0)
        return false;
    s.scaler = sws_getContext(m_width, m_height, AV_PIX_FMT_BGR24, m_width, m_height, format, SWS_BICUBIC,
        nullptr, nullptr, nullptr);
    return s.scaler != nullptr;
}

bool AviWriter::setFormat(const void* header, size_t size)
{
    if (!header || size < BitmapInfoHeader::kBytes)
        return false;
    const BitmapInfoHeader h = BitmapInfoHeader::fromBytes(static_cast<const uint8_t*>(header));
    if (h.size < BitmapInfoHeader::kBytes || h.size > size)
        return false;
    return setFormat(h);
}

bool AviWriter::setFormat(const BitmapInfoHeader& h)
{
    if (!m_state || !m_state->compressed || h.width != m_width || h.height != m_height || h.planes != 1
        || h.bitCount != 24 || h.compression != 0)
        return false;
    if (m_state->headerWritten)
        return true; // the same format again
    if (avformat_write_header(m_state->format, nullptr) < 0)
        return false;
    m_state->headerWritten = true;
    return true;
}

bool AviWriter::writeFrame(long frameNumber, const void* pixels)
{
    if (!m_state || !m_state->compressed || !m_state->headerWritten || !pixels
        || frameNumber <= m_state->lastFrame)
        return false;
    if (!encodeAndWrite(frameNumber, static_cast<const uint8_t*>(pixels)))
        return false;
    m_state->lastFrame = frameNumber;
    return true;
}

bool AviWriter::encodeAndWrite(long frameNumber, const uint8_t* pixels)
{
    State& s = *m_state;
    if (!s.encoder) {
        AVPacket* packet = av_packet_alloc();
        if (!packet)
            return false;
        bool ok = av_new_packet(packet, m_frameBytes) == 0;
        if (ok) {
            std::memcpy(packet->data, pixels, size_t(m_frameBytes));
            packet->stream_index = s.stream->index;
            packet->pts = packet->dts
                = av_rescale_q(frameNumber, AVRational { int(m_scale), int(m_rate) }, s.stream->time_base);
            packet->duration = 1;
            packet->flags |= AV_PKT_FLAG_KEY;
            ok = av_interleaved_write_frame(s.format, packet) == 0;
        }
        av_packet_free(&packet);
        return ok;
    }

    if (av_frame_make_writable(s.frame) < 0)
        return false;
    // Bottom-up source: start at the last row and step backwards.
    const int stride = m_frameBytes / m_height;
    const uint8_t* source[1] = { pixels + size_t(stride) * size_t(m_height - 1) };
    const int sourceStride[1] = { -stride };
    sws_scale(s.scaler, source, sourceStride, 0, m_height, s.frame->data, s.frame->linesize);
    s.frame->pts = frameNumber;
    s.frame->pict_type = AV_PICTURE_TYPE_I;
    s.frame->key_frame = 1;
    if (avcodec_send_frame(s.encoder, s.frame) < 0)
        return false;
    return drainEncoder();
}

// Writes every packet the encoder has ready.
bool AviWriter::drainEncoder()
{
    State& s = *m_state;
    for (;;) {
        const int r = avcodec_receive_packet(s.encoder, s.packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return true;
        if (r < 0)
            return false;
        av_packet_rescale_ts(s.packet, s.encoder->time_base, s.stream->time_base);
        s.packet->stream_index = s.stream->index;
        s.packet->flags |= AV_PKT_FLAG_KEY;
        if (av_interleaved_write_frame(s.format, s.packet) < 0)
            return false;
    }
}

bool AviWriter::close()
{
    if (!m_state)
        return true;
    bool ok = true;
    const bool written = m_state->headerWritten;
    if (written) {
        if (m_state->encoder) {
            ok = avcodec_send_frame(m_state->encoder, nullptr) == 0 && drainEncoder();
        }
        ok = av_write_trailer(m_state->format) == 0 && ok;
        if (m_state->format->pb)
            ok = avio_closep(&m_state->format->pb) == 0 && ok;
    }
    m_state.reset();
    if (!written)
        std::remove(m_fileName.c_str()); // created by open, never became a movie
    m_fileName.clear();
    return ok;
}
