#include <foundation/AviWriter.h>

#include <foundation/AviWriterModule.h>
#include <foundation/DibBitmap.h>
#include <foundation/PluginModule.h>
#include <foundation/SaveFile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

namespace {

// Makes an FFmpeg engine from the recorder module (loaded the first time); null with `error` set
// when the module cannot be loaded.
std::unique_ptr<AviWriterEngine> makeEngine(std::string& error)
{
    QString reason;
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
    close();
}

bool AviWriter::isOpen() const
{
    return m_engine != nullptr;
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
    std::string error;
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
    m_error.clear();
    std::unique_ptr<AviWriterEngine> engine = makeEngine(m_error);
    if (!engine) {
        std::fprintf(stderr, "AVI: %s\n", m_error.c_str());
        return false;
    }
    // The engine's library opens the file itself and cannot write it atomically: the path is checked
    // by the rule of every save right before (a device or a FIFO there is never opened).
    if (!mayWriteFile(fileName)) {
        m_error = std::string(fileName) + " cannot be written (" + saveErrorText(errno) + ")";
        std::fprintf(stderr, "AVI: %s\n", m_error.c_str());
        return false;
    }
    if (!engine->open(fileName))
        return false;
    m_engine = std::move(engine);
    m_fileName = fileName;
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
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::fprintf(stderr, "AVI: the compressor \"%s\" is not available\n", name.c_str());
        return false;
    }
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
    if (m_headerWritten)
        return true; // the same format again
    if (!m_engine->writeHeader())
        return false;
    m_headerWritten = true;
    return true;
}

bool AviWriter::writeFrame(long frameNumber, const void* pixels)
{
    if (!m_engine || !m_compressed || !m_headerWritten || !pixels || frameNumber <= m_lastFrame)
        return false;
    if (!m_engine->writeFrame(frameNumber, pixels))
        return false;
    m_lastFrame = frameNumber;
    return true;
}

bool AviWriter::close()
{
    if (!m_engine)
        return true;
    const bool ok = m_engine->close();
    m_engine.reset();
    if (!m_headerWritten)
        std::remove(m_fileName.c_str()); // created by open, never became a movie
    m_fileName.clear();
    m_hasStream = m_compressed = m_headerWritten = false;
    return ok;
}
