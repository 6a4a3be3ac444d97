/*
 * Drives one movie file through an FFmpeg engine loaded from the recorder module and a PendingSave
 * file that takes its name only on close. The flags m_hasStream, m_compressed and m_headerWritten,
 * with m_lastFrame, gate each call on the one before. Engine and file failures store errno in
 * m_fileError, a failed module load stores text in m_error, and discard() drops the engine and
 * abandons the file.
 */
#include <foundation/AviWriter.h>

#include <foundation/AviWriterModule.h>
#include <foundation/DibBitmap.h>
#include <foundation/PluginModule.h>
#include <foundation/SaveFile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Makes an FFmpeg engine from the recorder module (loaded the first time); null with `error` set
// when the module cannot be loaded.
std::unique_ptr<AviWriterEngine> makeEngine(std::string& error)
{
    QString reason;
    // The symbol is cast to the factory type, and the engine it creates is owned by the returned
    // pointer.
    const auto create = reinterpret_cast<CreateAviWriterEngineFunction>(
        loadPluginModuleFunction(recorderModuleName, recorderCreateSymbol, &reason));
    if (!create) {
        error = "movie recording is unavailable: " + reason.toStdString();
        return nullptr;
    }
    return std::unique_ptr<AviWriterEngine>(create());
}

} // namespace

AviWriter::AviWriter() = default;

AviWriter::~AviWriter()
{
    discard();
}

bool AviWriter::isOpen() const
{
    return m_engine != nullptr;
}

int64_t AviWriter::frameBytesFor(int width, int height)
{
    if (width <= 0 || height <= 0)
        return -1;
    // Example: width 101 gives 303 bytes padded to 304 per row, so 101 x 100 is 30400 bytes.
    const int64_t bytes = DibBitmap::rowBytesFor(width, 24) * height;
    // Capped at the int32 maximum because the size is later handed to the engine as an int.
    return bytes > std::numeric_limits<int32_t>::max() ? -1 : bytes;
}

std::vector<std::string> AviWriter::availableCompressors()
{
    std::string error;
    // A fresh engine is made for each call and destroyed on return.
    const std::unique_ptr<AviWriterEngine> engine = makeEngine(error);
    return engine ? engine->availableCompressors() : std::vector<std::string>();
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
    if (m_engine || !fileName || !*fileName || !(mode & (ModeWrite | ModeCreate)))
        return false;
    // Both error fields are cleared first so they describe only this attempt.
    m_error.clear();
    m_fileError = 0;
    std::unique_ptr<AviWriterEngine> engine = makeEngine(m_error);
    if (!engine) {
        std::fprintf(stderr, "AVI: %s\n", m_error.c_str());
        return false;
    }
    // The engine's library opens the file itself: it is handed the new file that the rule of every
    // save makes beside the movie's (a device or a FIFO there is never opened, an old movie never
    // emptied), through the descriptor that made it, so that it opens that very file whatever
    // its name in the folder comes to hold meanwhile.
    if (!m_file.begin(fileName) || !engine->open("/proc/self/fd/" + std::to_string(m_file.descriptor()))) {
        // errno is taken straight after the failing call, before the file is abandoned.
        m_fileError = errno;
        m_file.abandon();
        return false;
    }
    // The engine is kept only once both the file and the engine are open; earlier failures destroy
    // it with the local pointer.
    m_engine = std::move(engine);
    m_width = m_height = m_frameBytes = 0;
    m_hasStream = m_compressed = m_headerWritten = false;
    m_lastFrame = -1;
    m_compressorChosen.clear();
    return true;
}

bool AviWriter::createVideoStream(int width, int height, uint32_t scale, uint32_t rate)
{
    if (!m_engine || m_hasStream)
        return false;
    const int64_t bytes = frameBytesFor(width, height);
    // Example: 640 x 480 gives 921600 frame bytes; a zero scale or rate, which would give no frame
    // rate, is refused.
    if (bytes < 0 || scale == 0 || rate == 0 || scale > uint32_t(std::numeric_limits<int>::max())
        || rate > uint32_t(std::numeric_limits<int>::max()))
        return false;
    if (!m_engine->createVideoStream(width, height, int(bytes), scale, rate))
        return false;
    m_width = width;
    m_height = height;
    m_frameBytes = static_cast<int>(bytes);
    m_scale = scale;
    m_rate = rate;
    m_hasStream = true;
    return true;
}

bool AviWriter::chooseCompression()
{
    if (!m_engine || !m_hasStream || m_headerWritten)
        return false;
    const std::vector<std::string> names = m_engine->availableCompressors();
    std::string name = m_compressorSetting;
    if (name.empty()) {
        const CompressorChooser& chooser = m_chooser ? m_chooser : defaultChooser();
        const bool chosen = chooser && chooser(names, name);
        if (!chosen)
            return false;
    }
    // A name from the setting or the chooser is still refused unless the engine offers it.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::fprintf(stderr, "AVI: the compressor \"%s\" is not available\n", name.c_str());
        return false;
    }
    // Cleared before setup so that a failed setup leaves no compressor for setFormat or writeFrame
    // to use.
    m_compressed = false;
    if (!m_engine->setUpCompressor(name))
        return false;
    m_compressorChosen = name;
    m_compressed = true;
    return true;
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
    if (!m_engine || !m_compressed || h.width != m_width || h.height != m_height || h.planes != 1
        || h.bitCount != 24 || h.compression != 0)
        return false;
    // Once the header is written, a matching format succeeds again without writing, so setFormat
    // may be called more than once.
    if (m_headerWritten)
        return true; // the same format again
    if (!m_engine->writeHeader()) {
        m_fileError = errno;
        return false;
    }
    m_headerWritten = true;
    return true;
}

bool AviWriter::writeFrame(long frameNumber, const void* pixels)
{
    if (!m_engine || !m_compressed || !m_headerWritten || !pixels || frameNumber <= m_lastFrame)
        return false;
    if (!m_engine->writeFrame(frameNumber, pixels)) {
        m_fileError = errno;
        return false;
    }
    // Advanced only on success, so a frame number whose write failed can be written again.
    m_lastFrame = frameNumber;
    return true;
}

bool AviWriter::close()
{
    if (!m_engine)
        return true;
    bool ok = m_engine->close();
    // The file is finished only when a header was written; otherwise discard() abandons it and the
    // engine's result is returned.
    if (ok && m_headerWritten)
        ok = m_file.finish();
    if (!ok)
        m_fileError = errno;
    discard(); // what never became a movie, or failed to
    return ok;
}

void AviWriter::discard()
{
    m_engine.reset();
    m_file.abandon();
    m_hasStream = m_compressed = m_headerWritten = false;
}
