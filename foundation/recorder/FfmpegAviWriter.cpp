// The module "kivoraRecorder": the AVI writer's FFmpeg engine (foundation/AviWriterModule.h), made
// through kivoraCreateAviWriterEngine when the program first records a movie.
#include <foundation/AviWriterModule.h>

#include <QtGlobal>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cstring>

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

// The AVI muxer of this FFmpeg build, or null when it has none, in which case availableCompressors
// lists nothing.
const AVOutputFormat* aviFormat()
{
    return av_guess_format("avi", nullptr, nullptr);
}

// Whether an FFmpeg call succeeded; when not, errno tells why for the writer's report: FFmpeg gives
// a system error as the negated errno (AVERROR), its own errors as tags far below.
bool succeeded(int result)
{
    // Example: AVERROR(ENOSPC) is -ENOSPC, so errno becomes ENOSPC; an FFmpeg tag such as
    // AVERROR_EOF lies below -4096 and turns into EIO.
    if (result >= 0)
        return true;
    errno = result > -4096 ? -result : EIO;
    return false;
}

// Each step checks the state the step before it left: open needs no format context yet,
// createVideoStream needs the context and no stream, setUpCompressor needs the stream, and close
// writes a trailer only after writeHeader succeeded. The order is open, createVideoStream,
// setUpCompressor, writeHeader, writeFrame for each frame, then close. m_encoder being null
// selects the uncompressed path throughout.
class FfmpegAviWriter : public AviWriterEngine {
public:
    // Frees the encoder objects, then closes the file if close has not done so, without writing a
    // trailer. Freeing the format context also frees the stream it owns.
    ~FfmpegAviWriter() override
    {
        releaseCodec();
        if (m_format) {
            if (m_format->pb)
                avio_closep(&m_format->pb);
            avformat_free_context(m_format);
        }
    }

    // Keeps candidates in their order of preference. The encoder must exist in this build, and
    // avformat_query_codec must answer exactly 1; 0 (refused) and negative (unknown) both drop the
    // name.
    std::vector<std::string> availableCompressors() const override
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

    // m_format is not reset by close, so a second open on the same object fails with EBUSY. When
    // avio_open fails, the context stays allocated until the destructor.
    bool open(const std::string& fileName) override
    {
        if (m_format) {
            errno = EBUSY;
            return false;
        }
        if (!succeeded(avformat_alloc_output_context2(&m_format, aviFormat(), nullptr, fileName.c_str())))
            return false;
        // Through the file protocol only: a name such as "pipe:1" or "tcp://..." is a file name here.
        return succeeded(avio_open(&m_format->pb, ("file:" + fileName).c_str(), AVIO_FLAG_WRITE));
    }

    // The frame rate is rate/scale and the stream's time base is its inverse, so one tick is one
    // frame. Example: rate 30000 and scale 1001 give 29.97 frames a second, each tick lasting
    // 1001/30000 s.
    bool createVideoStream(int width, int height, int frameBytes, uint32_t scale, uint32_t rate) override
    {
        if (!m_format || m_stream)
            return false;
        AVStream* stream = avformat_new_stream(m_format, nullptr);
        if (!stream)
            return false;
        m_width = width;
        m_height = height;
        m_frameBytes = frameBytes;
        m_rate = AVRational { int(rate), int(scale) };
        stream->time_base = AVRational { int(scale), int(rate) };
        stream->avg_frame_rate = m_rate;
        stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
        stream->codecpar->width = width;
        stream->codecpar->height = height;
        m_stream = stream;
        return true;
    }

    // releaseCodec runs first so that a second call replaces the previous encoder. It runs again
    // on failure so that no half-made encoder, frame or scaler is left behind.
    bool setUpCompressor(const std::string& name) override
    {
        if (!m_stream)
            return false;
        releaseCodec();
        if (setUpEncoder(name))
            return true;
        releaseCodec();
        return false;
    }

    // Must follow setUpCompressor, because the header is written from the codec parameters that
    // setUpEncoder fills in.
    bool writeHeader() override
    {
        m_wroteHeader = m_format && succeeded(avformat_write_header(m_format, nullptr));
        return m_wroteHeader;
    }

    // `pixels` is one bottom-up BGR24 frame of m_frameBytes bytes, as the raw copy and the stride
    // below both assume.
    bool writeFrame(long frameNumber, const void* pixels) override
    {
        return encodeAndWrite(frameNumber, static_cast<const uint8_t*>(pixels));
    }

    // Sending a null frame puts the encoder into draining, so drainEncoder writes the packets it
    // still holds before the trailer. Each result is combined as `call && ok`, so the call runs
    // even after an earlier failure and the file is still closed. m_format stays set for the
    // destructor to free.
    bool close() override
    {
        if (!m_format)
            return true;
        bool ok = true;
        if (m_format->pb && m_wroteHeader) {
            if (m_encoder)
                ok = succeeded(avcodec_send_frame(m_encoder, nullptr)) && drainEncoder();
            ok = succeeded(av_write_trailer(m_format)) && ok;
        }
        if (m_format->pb)
            ok = succeeded(avio_closep(&m_format->pb)) && ok;
        return ok;
    }

private:
    // Seconds per frame. The muxer may change the stream's time base when it writes the header,
    // which is why packet times are rescaled from this base rather than taken as equal to it.
    AVRational timeBase() const { return AVRational { m_rate.den, m_rate.num }; }

    // The FFmpeg free functions accept null and leave the pointers null, so this can run
    // repeatedly, as setUpCompressor does.
    void releaseCodec()
    {
        sws_freeContext(m_scaler);
        m_scaler = nullptr;
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_encoder);
    }

    // The rawvideo branch makes no encoder: it fills the codec parameters directly, and the muxer
    // option stores the rows bottom-up, so frames are copied unchanged.
    bool setUpEncoder(const std::string& name)
    {
        AVCodecParameters* par = m_stream->codecpar;
        if (name == "rawvideo") {
            // Uncompressed frames are the bitmap rows themselves, stored bottom-up as AVI keeps them.
            par->codec_id = AV_CODEC_ID_RAWVIDEO;
            par->codec_tag = 0;
            par->format = AV_PIX_FMT_BGR24;
            par->bits_per_coded_sample = 24;
            par->width = m_width;
            par->height = m_height;
            av_opt_set_int(m_format->priv_data, "flipped_raw_rgb", 1, 0);
            return true;
        }

        const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str());
        if (!codec)
            return false;
        m_encoder = avcodec_alloc_context3(codec);
        if (!m_encoder)
            return false;
        AVCodecContext* c = m_encoder;
        c->width = m_width;
        c->height = m_height;
        c->time_base = timeBase();
        c->framerate = m_rate;
        c->gop_size = 1; // every frame a key frame
        c->max_b_frames = 0;
        AVPixelFormat format = AV_PIX_FMT_BGR24;
        // BGR24 is kept when the encoder lists it or lists no formats at all. Otherwise the
        // closest listed format to BGR24 is taken; AV_PIX_FMT_NONE from that search fails the
        // setup.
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
        // When the container asks for it, the encoder puts its setup data in the codec parameters
        // once instead of before key frames.
        if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
            c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(c, codec, nullptr) < 0)
            return false;
        // Copies the opened encoder's settings, its setup data included, into the stream, so the
        // header describes what writeFrame will produce.
        if (avcodec_parameters_from_context(par, c) < 0)
            return false;

        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        if (!m_frame || !m_packet)
            return false;
        m_frame->format = format;
        m_frame->width = m_width;
        m_frame->height = m_height;
        // The frame's planes are allocated once here and reused for every frame.
        if (av_frame_get_buffer(m_frame, 0) < 0)
            return false;
        // Converts the pixel format only; source and destination sizes are the same.
        m_scaler = sws_getContext(m_width, m_height, AV_PIX_FMT_BGR24, m_width, m_height, format, SWS_BICUBIC,
            nullptr, nullptr, nullptr);
        return m_scaler != nullptr;
    }

    bool encodeAndWrite(long frameNumber, const uint8_t* pixels)
    {
        // Uncompressed: each frame becomes one packet holding the copied bitmap. Its time goes
        // from frame units to the stream's base; example: frame 90 at 1/30 with a stream base of
        // 1/30 gives pts 90.
        if (!m_encoder) {
            AVPacket* packet = av_packet_alloc();
            if (!packet) {
                errno = ENOMEM;
                return false;
            }
            bool ok = succeeded(av_new_packet(packet, m_frameBytes));
            if (ok) {
                std::memcpy(packet->data, pixels, size_t(m_frameBytes));
                packet->stream_index = m_stream->index;
                packet->pts = packet->dts = av_rescale_q(frameNumber, timeBase(), m_stream->time_base);
                packet->duration = 1;
                packet->flags |= AV_PKT_FLAG_KEY;
                ok = succeeded(av_interleaved_write_frame(m_format, packet));
            }
            av_packet_free(&packet);
            return ok;
        }

        // The encoder may still reference the previous frame's buffers; this gives the frame fresh
        // buffers in that case so the scaler does not overwrite them.
        if (!succeeded(av_frame_make_writable(m_frame)))
            return false;
        // Bottom-up source: start at the last row and step backwards.
        const int stride = m_frameBytes / m_height;
        const uint8_t* source[1] = { pixels + size_t(stride) * size_t(m_height - 1) };
        const int sourceStride[1] = { -stride };
        sws_scale(m_scaler, source, sourceStride, 0, m_height, m_frame->data, m_frame->linesize);
        // Measured in frame units, the encoder's time base; drainEncoder rescales packets to the
        // stream's base.
        m_frame->pts = frameNumber;
        m_frame->pict_type = AV_PICTURE_TYPE_I;
        m_frame->key_frame = 1;
        if (!succeeded(avcodec_send_frame(m_encoder, m_frame)))
            return false;
        return drainEncoder();
    }

    // Writes every packet the encoder has ready.
    bool drainEncoder()
    {
        // EAGAIN means the encoder needs more input and EOF that it has been drained after close;
        // both end the loop successfully.
        for (;;) {
            const int r = avcodec_receive_packet(m_encoder, m_packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return true;
            if (!succeeded(r))
                return false;
            av_packet_rescale_ts(m_packet, m_encoder->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            // Every frame is intra-coded (gop_size 1), so every packet is marked as a key frame.
            m_packet->flags |= AV_PKT_FLAG_KEY;
            if (!succeeded(av_interleaved_write_frame(m_format, m_packet)))
                return false;
        }
    }

    // Owns the output file (pb) and the stream.
    AVFormatContext* m_format = nullptr;
    AVStream* m_stream = nullptr;
    AVCodecContext* m_encoder = nullptr; // null for uncompressed frames
    SwsContext* m_scaler = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    // Set by writeHeader; close writes a trailer only when it is true.
    bool m_wroteHeader = false;
    int m_width = 0;
    int m_height = 0;
    // Bytes in one source frame, row padding included.
    int m_frameBytes = 0;
    // Frames per second as num/den; 30/1 until createVideoStream sets it.
    AVRational m_rate { 30, 1 };
};

} // namespace

// The caller owns the returned engine and deletes it through AviWriterEngine.
extern "C" Q_DECL_EXPORT AviWriterEngine* kivoraCreateAviWriterEngine()
{
    return new FfmpegAviWriter;
}
