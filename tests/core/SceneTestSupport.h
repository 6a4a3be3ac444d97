/*
 * Test doubles for the scene's service interfaces, installed process-wide by SceneFixture. Each
 * fake keeps public counters or call logs that a test reads after driving the scene, and several
 * have public knobs (acceptTarget, moving, enterPushes, children, imageCount, segmentsLeft) that
 * steer what the scene is told. SetUp resets process state, then hands the scene the fakes, a
 * redraw counter and a settable wall clock, and makes the RecordingSender the mirror target;
 * TearDown resets again. All numbers in recorded text go through num, so a test's expected strings
 * must follow its formatting.
 */
#pragma once
// Fakes shared by the scene-state, navigation and frame-loop tests: a sender that records every
// mirrored message as one line of text, services that count what the scene asks of them, and a
// fixture that puts every process-wide value back to its start.
#include <core/frame/FrameLoop.h>
#include <core/frame/ProcessState.h>
#include <core/input/ControllerDispatch.h>
#include <core/model/DisplayOptions.h>
#include <core/model/Fades.h>
#include <core/model/FrameCapture.h>
#include <core/model/InertialNavigation.h>
#include <core/model/MediaTitles.h>
#include <core/model/PathPlayback.h>
#include <core/model/SceneRedraw.h>
#include <core/model/SceneReset.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <core/model/SyncSender.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/model/Viewpoint.h>
#include <core/sync/MirroredOptions.h>
#include <foundation/DateTime.h>
#include <foundation/DisplayLanguageSetting.h>
#include <foundation/Units.h>

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// "%.17g" of a value, for messages.
inline std::string num(double v)
{
    char text[40];
    // Nine significant digits are enough to tell any two floats apart, and whole numbers such as
    // byte codes print with no decimals, e.g. 7 gives "7" and 0.5f gives "0.5"; the 40-char buffer
    // holds any such output.
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

class RecordingSender : public SyncSender {
public:
    // One line per mirrored call, in the order the calls arrived, so a test can compare the whole
    // sequence.
    std::vector<std::string> messages;

    void sendCommand(uint8_t code) override { add("cmd " + num(code)); }
    void sendByteOption(uint8_t id, uint8_t value) override { add("byte " + num(id) + " " + num(value)); }
    void sendFlagBits(uint8_t group, uint8_t cls, uint8_t flags) override
    {
        add("flags " + num(group) + " " + num(cls) + " " + num(flags));
    }
    void sendIntOption(uint8_t id, int32_t value) override { add("int " + num(id) + " " + num(value)); }
    void sendFloatOption(uint8_t id, float value) override { add("float " + num(id) + " " + num(value)); }
    void sendDoubleOption(uint8_t id, double value) override { add("double " + num(id) + " " + num(value)); }
    void sendTextOption(uint8_t id, const std::string& text) override { add("text " + num(id) + " " + text); }
    void sendVectorOption(uint8_t id, float x, float y, float z) override
    {
        add("vector " + num(id) + " " + num(x) + "," + num(y) + "," + num(z));
    }
    void sendInt64Option(uint8_t id, int64_t value) override
    {
        add("int64 " + num(id) + " " + num(double(value)));
    }
    // Bytes are decoded by id and size together; a known id with another size falls through to the
    // float reading below.
    void sendRawOption(uint8_t id, const void* bytes, std::size_t size) override
    {
        std::string text = "raw " + num(id) + " ";
        const auto* b = static_cast<const uint8_t*>(bytes);
        if (id == SyncOption::SpacecraftShown && size == 2) {
            text += num(b[0]) + "," + num(b[1]);
        } else if (id == SyncOption::ViewRotation && size == 32) {
            double q[4];
            // Copied out rather than cast, since the byte pointer need not be aligned for double.
            std::memcpy(q, bytes, 32);
            text += num(q[0]) + "," + num(q[1]) + "," + num(q[2]) + "," + num(q[3]);
        } else if (id == SyncOption::LandingPosition && size == 9) {
            float lonLat[2];
            std::memcpy(lonLat, bytes, 8);
            // The ninth byte is a flag: nonzero prints " lands", zero prints " moves", e.g. "raw 5
            // 10,20 lands".
            text += num(lonLat[0]) + "," + num(lonLat[1]) + (b[8] ? " lands" : " moves");
        } else {
            // Reads whole 4-byte floats only: a size of 10 prints two values and drops the last
            // two bytes, and size 0 leaves just "raw id ".
            for (std::size_t i = 0; i + 4 <= size; i += 4) {
                float f;
                std::memcpy(&f, b + i, 4);
                text += (i ? "," : "") + num(f);
            }
        }
        add(text);
    }
    // Only the fact of the call is recorded; the quaternion is not printed.
    void sendCameraRecord(const Quaterniond& q) override { add("camera"); }
    void sendAzimuthAltitude(float azimuth, float altitude) override
    {
        add("angles " + num(azimuth) + " " + num(altitude));
    }
    void sendMediaFile(uint8_t id, std::span<const std::string> names) override
    {
        // joined puts a space before each name, so an empty list gives just "media file id".
        add("media file " + num(id) + joined(names));
    }
    void sendImageFile(uint8_t id, std::span<const std::string> names) override
    {
        add("image file " + num(id) + joined(names));
    }
    void sendMediaItem(uint8_t subKind, const std::string& text1, const std::string& text2) override
    {
        // The bar keeps the two texts apart even when either is empty.
        add("media item " + num(subKind) + " " + text1 + "|" + text2);
    }

private:
    void add(std::string text) { messages.push_back(std::move(text)); }
    static std::string joined(std::span<const std::string> names)
    {
        std::string text;
        for (const std::string& name : names)
            text += " " + name;
        return text;
    }
};

class CountingStars : public StarServices {
public:
    int rebuilds = 0;
    void updateLabels(uint8_t, uint8_t) override { ++rebuilds; }
};

class CountingBodies : public BodyServices {
public:
    int cityLightToggles = 0;
    std::vector<std::string> calls;
    void toggleCityLights() override { ++cityLightToggles; }
    // Time and orbit calls share one log, so a test sees their relative order.
    void setSceneTime(double jd, bool force) override
    {
        calls.push_back("time " + num(jd) + (force ? " forced" : ""));
    }
    void updateOrbitLines(double jd, bool satellitesOnly) override
    {
        calls.push_back(std::string(satellitesOnly ? "satellite orbits " : "orbits ") + num(jd));
    }
};

class FakeCamera : public CameraServices {
public:
    bool acceptTarget = true;
    bool moving = false;
    std::vector<std::string> calls;
    bool setTarget(const std::string& name) override
    {
        calls.push_back("target " + name);
        return acceptTarget;
    }
    void flyTo(const std::string& name, double duration) override
    {
        // Also records the base's duration() and zoomMode() as they stand at the moment of the
        // flight, showing what the scene set before flying.
        calls.push_back(
            "fly " + name + " " + num(duration) + " with " + num(this->duration()) + " " + num(zoomMode()));
    }
    bool isTargetMoving() const override { return moving; }
    void jumpToHome() override { calls.push_back("home"); }
    void jumpToTarget() override { calls.push_back("jump"); }
    void takeOff(bool force, double duration) override { calls.push_back("take off"); }
    void landOnBody(bool force, double duration) override { calls.push_back("land"); }
};

class FakeMenu : public ScreenMenuServices {
public:
    // Depth of the open menu stack; 0 means closed, and openRoot always sets it to 1 regardless of
    // depth.
    int levels = 0;
    int current = 0;
    int children = 3;
    bool enterPushes = true;
    int openLevels() const override { return levels; }
    void openRoot() override { levels = 1; }
    void popLevel() override { --levels; }
    void clearLevels() override { levels = 0; }
    bool enterItem() override
    {
        // Refuses when closed or when enterPushes is cleared, leaving depth unchanged.
        if (levels == 0 || !enterPushes)
            return false;
        ++levels;
        return true;
    }
    bool selectItem(int n) override
    {
        // Only indices below children are accepted, and only while a level is open; a refused call
        // leaves current as it was.
        if (levels == 0 || n >= children)
            return false;
        current = n;
        return true;
    }
    int currentIndex() const override { return current; }
    // A closed menu reports no children.
    int childCount() const override { return levels ? children : 0; }
};

class FakeMedia : public MediaServices {
public:
    bool open = false;
    bool playing = false;
    int imageCount = 2;
    std::vector<std::string> calls;
    bool isMediaOpen() const override { return open; }
    bool isPlaying() const override { return playing; }
    void close() override
    {
        open = false;
        calls.push_back("close");
    }
    void play() override
    {
        playing = true;
        calls.push_back("play");
    }
    void pause() override
    {
        playing = false;
        calls.push_back("pause");
    }
    void toStart() override { calls.push_back("start"); }
    void toStop() override { calls.push_back("stop"); }
    void seekBy(double f) override { calls.push_back("seek " + num(f)); }
    bool showImage(int index) override
    {
        calls.push_back("image " + num(index));
        // Every index is logged, but only 0 to imageCount - 1 reports success; with the default of
        // 2, index 2 fails.
        return index >= 0 && index < imageCount;
    }
};

class FakeTitles : public TitleServices {
public:
    int steps = 0;
    void nextTitleStep() override { ++steps; }
};

class FakePath : public PathServices {
public:
    int frames = 10;
    int segmentsLeft = 0;
    std::vector<int> indices;
    int segmentFrameCount() const override { return frames; }
    void setFrameIndex(int index) override { indices.push_back(index); }
    bool nextSegment() override
    {
        // Each successful call uses up one of segmentsLeft, so setting it to 2 allows exactly two
        // advances.
        if (segmentsLeft == 0)
            return false;
        --segmentsLeft;
        return true;
    }
};

class FakeFrame : public FrameServices {
public:
    int inputPolls = 0;
    // -1 marks that setPronunciation was never called; afterwards it holds 0 or 1.
    int pronunciationOn = -1;
    void dispatchInput() override { ++inputPolls; }
    void setPronunciation(bool on) override { pronunciationOn = on; }
};

// Every process-wide value back to its start (resetProcessState), the fakes installed and mirroring
// on.
class SceneFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        // Fresh objects zero every counter, log and knob before the test.
        sender = RecordingSender();
        stars = CountingStars();
        bodies = CountingBodies();
        camera = FakeCamera();
        menu = FakeMenu();
        titles = FakeTitles();
        media = FakeMedia();
        path = FakePath();
        frame = FakeFrame();
        redraws = 0;
        // A fixed clock keeps time-dependent output the same on every run.
        wallClock = julianDayFromDate(2026, 12, 13, 0, 0, 0.0);
        // The fakes and hooks are installed only after this reset, so each test starts from the
        // reset state with them in place.
        resetProcessState();
        setSceneServices({ &stars, &bodies, &camera, &menu, &titles, &media, &path, &frame });
        setRedrawHandler([this] { ++redraws; });
        // The lambda reads the member at each call, so a test can move the clock by assigning
        // wallClock.
        setWallClockSource([this] { return wallClock; });
        setMirrorSender(&sender);
    }
    // Resetting on exit keeps this fixture's fakes and values from reaching later tests.
    void TearDown() override { resetProcessState(); }

    RecordingSender sender;
    CountingStars stars;
    CountingBodies bodies;
    FakeCamera camera;
    FakeMenu menu;
    FakeTitles titles;
    FakeMedia media;
    FakePath path;
    FakeFrame frame;
    int redraws = 0;
    double wallClock = julianDayFromDate(2026, 12, 13, 0, 0, 0.0);
};
