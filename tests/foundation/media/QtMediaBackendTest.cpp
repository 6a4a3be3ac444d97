// Real playback through Qt Multimedia, offscreen: a generated MJPEG movie of ten coloured frames
// opens paused on its first frame, knows its length, seeks to a frame, closes, and opens and plays
// again with no threads left over; a generated sound opens without video. Each runs on the player made
// directly and on the one the program uses, which loads it from its module when media is first opened.
#include "tests/support/GlFixture.h"
#include "tests/support/MjpegMovie.h"
#include "tests/support/WaitUntil.h"

#include <foundation/MediaModule.h>
#include <foundation/ProcessMemory.h>
#include <foundation/media/QtMediaBackend.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 64, kHeight = 48, kFrames = 10, kFps = 30;

// The colour of frame i.
void frameColor(int i, uint8_t& r, uint8_t& g, uint8_t& b)
{
    r = uint8_t(i * 25);
    g = uint8_t(220 - i * 20);
    b = 60;
}

bool writeMovie(const std::string& path)
{
    return kvtest::writeMjpegMovie(
        path, kWidth, kHeight, kFrames, kFps, [](int i, std::vector<uint8_t>& pixels) {
            uint8_t r, g, b;
            frameColor(i, r, g, b);
            for (std::size_t p = 0; p + 2 < pixels.size(); p += 3)
                pixels[p] = b, pixels[p + 1] = g, pixels[p + 2] = r;
        });
}

// Half a second of a 440 Hz square wave, 8 kHz, 16-bit mono PCM.
void writeSound(const std::string& path)
{
    const uint32_t rate = 8000, samples = 4000;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(uint16_t((i / 9) % 2 ? 8000 : -8000));
}

class Events : public MediaBackend::Listener {
public:
    int loaded = 0, frames = 0;
    std::vector<std::string> errors;
    void mediaLoaded() override { ++loaded; }
    void mediaFrameReady() override { ++frames; }
    void mediaError(const std::string& message) override { errors.push_back(message); }
};

using kvtest::processUntil;

// The colour of the middle of the latest frame is near frame i's.
bool showsFrame(const MediaBackend& backend, int i)
{
    const Image& frame = backend.latestFrame();
    if (frame.empty())
        return false;
    uint8_t rgb[3];
    frameColor(i, rgb[0], rgb[1], rgb[2]);
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(frame.byteAt(kWidth / 2, kHeight / 2, c)) - int(rgb[c])) > 16)
            return false;
    return true;
}

void expectFrame(const MediaBackend& backend, int i)
{
    const Image& frame = backend.latestFrame();
    ASSERT_FALSE(frame.empty());
    EXPECT_TRUE(showsFrame(backend, i))
        << "frame " << i << ": the middle shows " << int(frame.byteAt(kWidth / 2, kHeight / 2, 0)) << " "
        << int(frame.byteAt(kWidth / 2, kHeight / 2, 1)) << " "
        << int(frame.byteAt(kWidth / 2, kHeight / 2, 2));
}

// Whether the test goes through the module.
class QtMediaBackendTest : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite()
    {
        prepareMediaBackend();
        kvtest::ensureGuiApplication();
    }
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        backend.setListener(&events);
    }
    std::string path(const char* name) const { return dir.path().toStdString() + "/" + name; }

    QTemporaryDir dir;
    Events events;
    std::unique_ptr<MediaBackend> owned = GetParam()
        ? std::unique_ptr<MediaBackend>(std::make_unique<MediaModuleBackend>())
        : std::unique_ptr<MediaBackend>(std::make_unique<QtMediaBackend>());
    MediaBackend& backend = *owned;
    MediaModuleBackend* module = dynamic_cast<MediaModuleBackend*>(owned.get());
};

TEST_P(QtMediaBackendTest, MovieOpensPausedSeeksClosesAndOpensAgain)
{
    const std::string movie = path("ten.avi");
    ASSERT_TRUE(writeMovie(movie));
    if (module) {
        backend.close();
        backend.play();
        EXPECT_FALSE(module->started()) << "nothing of the player before media is opened";
        EXPECT_EQ(backend.positionMs(), 0);
    }
    backend.open(movie);
    if (module)
        EXPECT_TRUE(module->started());
    ASSERT_TRUE(processUntil([&] { return events.loaded > 0 && events.frames > 0; }))
        << "loaded and first frame";
    EXPECT_TRUE(events.errors.empty());
    EXPECT_TRUE(backend.hasVideo());
    EXPECT_NEAR(double(backend.durationMs()), 1000.0 / 3.0, 1000.0 / kFps + 1);
    expectFrame(backend, 0);
    EXPECT_EQ(backend.positionMs(), 0) << "paused on the first frame";

    backend.seek(5 * 1000 / kFps + 5);
    EXPECT_TRUE(processUntil([&] { return showsFrame(backend, 5); })) << "a seek shows its frame";
    expectFrame(backend, 5);
    EXPECT_NEAR(double(backend.positionMs()), 5.0 * 1000 / kFps, 1000.0 / kFps + 1);

    backend.close();
    EXPECT_TRUE(backend.latestFrame().empty());
    EXPECT_EQ(backend.positionMs(), 0);
    EXPECT_EQ(backend.durationMs(), 0);
    const int threadsAfterClose = processThreadCount();

    // A player made anew after the close: it loads, shows the first frame and plays.
    events.loaded = events.frames = 0;
    backend.open(movie);
    ASSERT_TRUE(processUntil([&] { return events.loaded > 0 && events.frames > 0; })) << "loaded again";
    expectFrame(backend, 0);
    const int shown = events.frames;
    backend.play();
    EXPECT_TRUE(processUntil([&] { return events.frames > shown && backend.positionMs() > 0; }))
        << "it plays";
    EXPECT_TRUE(events.errors.empty());
    backend.close();
    EXPECT_TRUE(backend.latestFrame().empty());
    // The decoding threads end with the player (the media library's own few stay from the first).
    EXPECT_TRUE(processUntil([&] { return processThreadCount() <= threadsAfterClose; }))
        << processThreadCount() << " threads after the second close, " << threadsAfterClose
        << " after the first";
}

TEST_P(QtMediaBackendTest, SoundOpensWithoutVideoAndMissingFilesReport)
{
    const std::string sound = path("tone.wav");
    writeSound(sound);
    backend.open(sound);
    ASSERT_TRUE(processUntil([&] { return events.loaded > 0 || !events.errors.empty(); }))
        << "the sound loads or fails";
    EXPECT_FALSE(backend.hasVideo());
    if (backend.hasAudioOutput()) {
        EXPECT_TRUE(events.errors.empty());
        backend.play();
        EXPECT_TRUE(processUntil([&] { return backend.positionMs() > 50; })) << "the position moves";
    } else {
        std::printf("note: no audio output here, the sound's progress is not checked\n");
    }
    backend.close();

    events.errors.clear();
    backend.open(path("missing.avi"));
    EXPECT_TRUE(processUntil([&] { return !events.errors.empty(); })) << "the error of the missing file";
}

INSTANTIATE_TEST_SUITE_P(Player, QtMediaBackendTest, ::testing::Bool(),
    [](const auto& info) { return info.param ? "Module" : "Direct"; });

} // namespace
