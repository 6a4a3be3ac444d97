#pragma once
// The FFmpeg side of the AVI writer (foundation/AviWriter.h) lives in the module "kivoraRecorder",
// loaded when a recording first starts, so that FFmpeg's libraries do not load with the program.
// The writer checks every argument and keeps the order of calls; the engine only talks to FFmpeg.
// A call that fails on the file (open, writeHeader, writeFrame, close) leaves errno telling why:
// the system's error FFmpeg met, or EIO for one of FFmpeg's own.

#include <cstdint>
#include <string>
#include <vector>

class AviWriterEngine {
public:
    virtual ~AviWriterEngine() = default;
    // Encoders of this FFmpeg build that can be stored in AVI, in order of preference.
    virtual std::vector<std::string> availableCompressors() const = 0;
    // Opens the file for writing (created, or emptied when there); false when it cannot be.
    virtual bool open(const std::string& fileName) = 0;
    // Declares the one video stream (frameBytes: size of one bottom-up 24-bit frame).
    virtual bool createVideoStream(int width, int height, int frameBytes, uint32_t scale, uint32_t rate) = 0;
    // Sets up the named encoder (one of availableCompressors()) for the stream, replacing any other.
    virtual bool setUpCompressor(const std::string& name) = 0;
    virtual bool writeHeader() = 0;
    // Encodes and writes one frame as a key frame.
    virtual bool writeFrame(long frameNumber, const void* pixels) = 0;
    // Finishes the file when its header was written, and closes it. False when finishing failed.
    virtual bool close() = 0;
};

// The module's one function: makes an engine (the caller owns it).
using CreateAviWriterEngineFunction = AviWriterEngine* (*)();
inline constexpr char recorderModuleName[] = "kivoraRecorder";
inline constexpr char recorderCreateSymbol[] = "kivoraCreateAviWriterEngine";
