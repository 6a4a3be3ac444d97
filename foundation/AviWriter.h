#pragma once
// AVI movie writer: one file with one video stream of 24-bit frames, on FFmpeg. FFmpeg is used
// through the module "kivoraRecorder" (foundation/AviWriterModule.h), loaded by the first open or
// availableCompressors(); when it cannot be loaded, open fails and error() says why.
//
// Order of use: open, createVideoStream, chooseCompression, setFormat (the 40-byte bitmap header
// of the frames), writeFrame for each frame, close. Every frame is a bottom-up 24-bit bitmap
// (BGR, rows padded to 4 bytes, frameBytes() bytes) and is written as a key frame. The
// compressor is an FFmpeg encoder picked by name, either from a setting (setCompressor) or by the
// user through a chooser (the program installs a small dialog, foundation/qt/CompressorDialog.h). Files
// beyond the 32-bit RIFF limit are continued as OpenDML by the muxer; a write that cannot be done fails and
// is reported.
//
// The movie is written under a temporary name beside the file it is to be (PendingSave,
// foundation/SaveFile.h) and takes that file's name only when close() finishes it: a movie given up
// (discard(), or the writer destroyed while open) or one that fails leaves a file of that name as it
// was, byte for byte, and nothing beside it.

#include <foundation/SaveFile.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct BitmapInfoHeader;
class AviWriterEngine;

class AviWriter {
public:
    // Open modes (the values of the Windows file-open flags the callers pass).
    static constexpr unsigned ModeWrite = 0x0001;
    static constexpr unsigned ModeShareDenyWrite = 0x0020;
    static constexpr unsigned ModeCreate = 0x1000;
    static constexpr unsigned ModeCreateWrite = ModeCreate | ModeWrite | ModeShareDenyWrite; // 4129

    // Picks one of the offered compressor names; false when the user cancels.
    using CompressorChooser = std::function<bool(const std::vector<std::string>& names, std::string& chosen)>;

    AviWriter();
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // Starts the movie of that file name, under its temporary name. False when the mode does not ask
    // for writing, when a file is already open, when the recorder module cannot be loaded (error()
    // tells why) or when the movie cannot be made there: the path names something other than a
    // regular file or nothing, or the folder takes no file (fileError() tells why).
    bool open(const char* fileName, unsigned mode = ModeCreateWrite);
    bool isOpen() const;

    // Declares the video stream: width x height pixels, rate/scale frames per second.
    bool createVideoStream(int width, int height, uint32_t scale, uint32_t rate);

    // Chooses the compressor for the stream: the one set by setCompressor when there is one,
    // otherwise the chooser of this writer or else the process-wide default chooser, offered
    // availableCompressors(). False when no stream exists, there is no chooser, the user cancels
    // or the encoder cannot be set up for the stream.
    bool chooseCompression();

    // Sets the stream format from a bitmap information header: it must describe the stream's
    // width and height, bottom-up, one plane, 24 bits, uncompressed. Writes the file header.
    // False before a compressor is chosen.
    bool setFormat(const BitmapInfoHeader& header);
    // The same from the header's 40 little-endian bytes.
    bool setFormat(const void* header, size_t size);

    // Writes one frame (frameBytes() bytes of bottom-up 24-bit rows) at frameNumber as a key frame.
    // Frame numbers must increase; a gap leaves empty frames.
    bool writeFrame(long frameNumber, const void* pixels);

    // Finishes the movie and gives it its file name. Returns false, the movie given up, when
    // finishing or renaming it failed. A movie whose header was never written is given up.
    bool close();
    // Gives the movie up: the file of its name stays as it was (also done by the destructor).
    void discard();

    // Why the last open failed for want of the recorder module; empty otherwise.
    const std::string& error() const { return m_error; }
    // The errno of the last failure to make, write or finish the file (notRegularFileError when its
    // path names no regular file; saveErrorText tells it), 0 when there was none.
    int fileError() const { return m_fileError; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bitsPerPixel() const { return 24; }
    int bytesPerPixel() const { return 3; }
    int frameBytes() const { return m_frameBytes; }
    const std::string& compressor() const { return m_compressorChosen; }

    // The compressor used by chooseCompression without asking; empty: ask.
    void setCompressor(const std::string& name) { m_compressorSetting = name; }
    // The chooser of this writer (an empty function: the default chooser).
    void setCompressorChooser(CompressorChooser chooser) { m_chooser = std::move(chooser); }
    // The chooser of every writer without its own: the program installs the dialog of
    // foundation/qt/CompressorDialog.h at start-up. None by default (the choice then fails).
    static void setDefaultCompressorChooser(CompressorChooser chooser);

    // Size of a bottom-up 24-bit bitmap of width x height with rows padded to 4 bytes;
    // -1 for sizes that are not positive or would exceed 2^31 - 1 bytes.
    static int64_t frameBytesFor(int width, int height);
    // Encoders of this FFmpeg build that can be stored in AVI, in order of preference;
    // "rawvideo" (uncompressed) and "mjpeg" are always among them. Empty when the recorder
    // module cannot be loaded.
    static std::vector<std::string> availableCompressors();

private:
    static CompressorChooser& defaultChooser();

    std::unique_ptr<AviWriterEngine> m_engine; // while a file is open
    bool m_hasStream = false;
    bool m_compressed = false; // a compressor has been chosen
    bool m_headerWritten = false;
    long m_lastFrame = -1;
    std::string m_error;
    int m_fileError = 0;
    PendingSave m_file;
    std::string m_compressorSetting;
    std::string m_compressorChosen;
    CompressorChooser m_chooser;
    int m_width = 0;
    int m_height = 0;
    int m_frameBytes = 0;
    uint32_t m_scale = 1;
    uint32_t m_rate = 30;
};
