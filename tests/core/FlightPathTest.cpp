// The flight-path recorder without drawing: the keyframe list and its editing, "path.dat" and its
// damaged forms, the splines of playback, and playback through the frame countdown.
#include "tests/core/SceneTestSupport.h"
#include "tests/support/FileBytes.h"

#include <core/model/PathPlayback.h>
#include <core/recorder/FlightPath.h>
#include <core/recorder/PathMovie.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Default-built screen geometry shared by every spline build and camera check, so cameras derived
// here match those derived inside the recorder.
const ScreenGeometry kGeometry {};

// Sets only the fields these cases vary; orientation, camera and fix keep Keyframe's defaults, and
// the zoom is narrowed to float as Keyframe stores it.
Keyframe key(Vector3d target, double zoom, int interval, int type = PATH_LINEAR, float brightness = 1.0f)
{
    Keyframe k;
    k.target = target;
    k.zoom = float(zoom);
    k.interval = interval;
    k.type = type;
    k.starBrightness = brightness;
    return k;
}

void writeText(const std::string& path, const std::string& text)
{
    // The temporary stream is flushed and closed at the end of the statement; binary mode writes
    // "\n" line ends byte for byte.
    std::ofstream(path, std::ios::binary) << text;
}

std::string tempPath(const char* name)
{
    // Files go in the system temp folder under a "kv_path_" prefix; each case removes its own.
    return (std::filesystem::temp_directory_path() / (std::string("kv_path_") + name)).string();
}

TEST(FlightPathEdit, StoreIntoEmptyListAndTheLimit)
{
    FlightPath r;
    // Raising the working interval by 10 before the first store makes keyframe 0 record 60, while
    // the working interval reads 50 again after the store.
    ASSERT_TRUE(r.changeInterval(10));
    Keyframe view = key({ 1, 2, 3 }, 0.5, 0);
    view.orientation = Quaterniond(0.5, 0.5, 0.5, 0.5);
    ASSERT_TRUE(r.store(view));
    EXPECT_EQ(r.count(), 1);
    EXPECT_EQ(r.selected(), 1);
    EXPECT_EQ(r.keyframe(0).interval, 60);
    EXPECT_EQ(r.workingInterval(), 50);
    // The working slot starts as a copy of the stored keyframe.
    EXPECT_EQ(r.keyframe(1).target, r.keyframe(0).target);
    EXPECT_EQ(r.keyframe(1).orientation.x, 0.5);

    // The first store plus kSlots - 2 more makes kSlots - 1 keyframes, 999 here, because one slot
    // stays the working slot; the next store and insert are refused and the count stays at 999.
    for (int i = 1; i < FlightPath::kSlots - 1; ++i)
        ASSERT_TRUE(r.store(view)) << i;
    EXPECT_EQ(r.count(), 999);
    EXPECT_FALSE(r.store(view));
    EXPECT_FALSE(r.insert(view));
    EXPECT_EQ(r.count(), 999);
}

TEST(FlightPathEdit, InsertDeleteSelectAndInterval)
{
    FlightPath r;
    for (int i = 0; i < 3; ++i)
        r.store(key({ double(i), 0, 0 }, 1, 0));
    // With index 1 selected the insert goes before it, giving x values 0, 9, 1, 2; remove then
    // drops the selected, inserted keyframe, so 1 is back at index 1.
    ASSERT_TRUE(r.select(1));
    ASSERT_TRUE(r.insert(key({ 9, 0, 0 }, 1, 0)));
    ASSERT_EQ(r.count(), 4);
    const double xs[] = { 0, 9, 1, 2 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.keyframe(i).target.x, xs[i]);
    ASSERT_TRUE(r.remove());
    EXPECT_EQ(r.count(), 3);
    EXPECT_EQ(r.keyframe(1).target.x, 1);
    // Storing over a keyframe selects the next one.
    bool applyNext = false;
    // The selection moves from 1 to 2 past the overwritten keyframe, and applyNext tells the
    // caller so.
    ASSERT_TRUE(r.store(key({ 7, 0, 0 }, 1, 0), &applyNext));
    EXPECT_TRUE(applyNext);
    EXPECT_EQ(r.selected(), 2);
    EXPECT_EQ(r.count(), 3);
    // Deleting with the working slot selected, or from an empty list, does nothing.
    ASSERT_TRUE(r.select(3));
    EXPECT_FALSE(r.remove());
    EXPECT_FALSE(r.select(4));
    EXPECT_FALSE(r.select(-1));
    r.clear();
    EXPECT_FALSE(r.remove());
    EXPECT_EQ(r.selected(), 0);

    // The interval stays within 1..INT_MAX.
    EXPECT_FALSE(r.changeInterval(-50));
    EXPECT_TRUE(r.changeInterval(-49));
    EXPECT_EQ(r.workingInterval(), 1);
    EXPECT_FALSE(r.changeInterval(int64_t(INT_MAX)));
    // Two steps from linear reach log-cubic, and a third returns to linear.
    r.cycleType();
    r.cycleType();
    EXPECT_EQ(r.workingType(), PATH_LOG_CUBIC);
    r.cycleType();
    EXPECT_EQ(r.workingType(), PATH_LINEAR);
}

TEST(PathFile, RoundTripIsBitExactAndFrameNumbersAreIgnored)
{
    std::vector<Keyframe> keys;
    for (int i = 0; i < 3; ++i) {
        // Thirds, sevenths, 1e-300, the double just above 1, negative zero and a large exponent
        // all lose bits in a short decimal form; the exact comparisons below hold only if the file
        // keeps every bit.
        Keyframe k
            = key({ 0.1 * (i + 1), -1.0 / 3.0, 1e-300 }, 1.0 / 7.0 + i, 13 + i, i, 0.1f * float(i + 1));
        k.camera = Vector3d(std::nextafter(1.0, 2.0), -0.0, 6.02214076e23);
        k.orientation = Quaterniond(std::sqrt(0.5), 0.0, -std::sqrt(0.5), 1e-17);
        // fix alternates between 0 and 1, and type takes 0, 1 and 2 across the three keyframes.
        k.fix = i % 2;
        keys.push_back(k);
    }
    FlightPath r;
    r.setKeyframes(keys);
    const std::string file = tempPath("roundtrip.dat");
    ASSERT_TRUE(r.writeFile(file, 2451545.123456789));
    std::string text = kvtest::fileBytes(file);
    // Other frame numbers read the same.
    const size_t at = text.find("Frame = 1\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 10, "Frame = 77\n");
    writeText(file, text);

    FlightPath back;
    double jd = 0.0;
    std::string error;
    ASSERT_TRUE(back.readFile(file, jd, error)) << error;
    EXPECT_EQ(jd, 2451545.123456789);
    ASSERT_EQ(back.count(), 3);
    for (int i = 0; i < 3; ++i) {
        const Keyframe& a = keys[size_t(i)];
        const Keyframe& b = back.keyframe(i);
        EXPECT_EQ(a.target, b.target);
        EXPECT_EQ(a.camera, b.camera);
        EXPECT_EQ(a.orientation.w, b.orientation.w);
        EXPECT_EQ(a.orientation.y, b.orientation.y);
        EXPECT_EQ(a.orientation.z, b.orientation.z);
        EXPECT_EQ(a.zoom, b.zoom);
        EXPECT_EQ(a.starBrightness, b.starBrightness);
        EXPECT_EQ(a.interval, b.interval);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.fix, b.fix);
    }
    std::filesystem::remove(file);

    // The short formats of the older files still read.
    std::vector<Keyframe> old;
    // The older text uses six-digit exponents, an sc: line that is read as the zoom, and ty:1,
    // which is read as PATH_CUBIC.
    ASSERT_TRUE(
        FlightPath::parsePathText("JD = 2451545.000000\n\nFrame = 0\ntp:1.000000e+00 2.000000e+00 "
                                  "3.000000e+00\ncm:0.000000e+00 0.000000e+00 0.000000e+00\nor:1.000000e+00 "
                                  "0.000000e+00 0.000000e+00 0.000000e+00\nsc:3.000000e-05\nLr:1.000000e+00\n"
                                  "it:50\nty:1\nfx:0\n\n",
            jd, old, error))
        << error;
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].zoom, 3e-5f);
    EXPECT_EQ(old[0].type, PATH_CUBIC);
}

TEST(PathFile, DamagedFilesChangeNothing)
{
    FlightPath r;
    r.setKeyframes({ key({ 1, 1, 1 }, 1, 5) });
    // pathText returns the file text without writing it; from its first "Frame" on, it is one
    // complete record, repeated to build the 1000-record text.
    const std::string good = r.pathText(100.0);
    std::string thousand = "JD = 1\n";
    const std::string record = good.substr(good.find("Frame"));
    for (int i = 0; i < 1000; ++i)
        thousand += record;
    // Only the first occurrence of from is replaced, which in the one-record text is that record's
    // own field.
    const auto replaced = [&](const char* from, const char* to) {
        std::string t = good;
        t.replace(t.find(from), std::string(from).size(), to);
        return t;
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        { "cut record", good.substr(0, good.find("it:")) },
        { "NaN", replaced("tp:1", "tp:nan") },
        { "interval 0", replaced("it:5", "it:0") },
        { "type 7", replaced("ty:0", "ty:7") },
        { "fix 2", replaced("fx:0", "fx:2") },
        { "trailing text", replaced("fx:0", "fx:0 x") },
        { "overflowing float", replaced("sc:1", "sc:1e300") },
        { "1000 records", thousand },
        { "no time", good.substr(good.find("Frame")) },
    };
    const std::string file = tempPath("damaged.dat");
    // Each case starts from a two-keyframe list and jd 42; a failed read must leave both as they
    // were and fill the error text.
    for (const auto& c : cases) {
        FlightPath list;
        list.setKeyframes({ key({ 2, 2, 2 }, 1, 9), key({ 3, 3, 3 }, 1, 9) });
        writeText(file, c.text);
        double jd = 42.0;
        std::string error;
        EXPECT_FALSE(list.readFile(file, jd, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(jd, 42.0) << c.name;
        EXPECT_EQ(list.count(), 2) << c.name;
        EXPECT_EQ(list.keyframe(1).target.x, 3.0) << c.name;
    }
    // 999 records read.
    thousand = "JD = 1\n";
    // 999 records is the same kSlots - 1 limit that store keeps, so this file reads where 1000 did
    // not; it replaces r's single keyframe.
    for (int i = 0; i < 999; ++i)
        thousand += record;
    writeText(file, thousand);
    double jd = 0.0;
    std::string error;
    EXPECT_TRUE(r.readFile(file, jd, error)) << error;
    EXPECT_EQ(r.count(), 999);
    std::filesystem::remove(file);
}

TEST(PathFile, WritingNeedsKeyframesAndAWritableFolder)
{
    FlightPath r;
    const std::string file = tempPath("empty.dat");
    std::filesystem::remove(file);
    // An empty list writes nothing and creates no file.
    EXPECT_FALSE(r.writeFile(file, 1.0));
    EXPECT_FALSE(std::filesystem::exists(file));
    r.setKeyframes({ key({ 1, 1, 1 }, 1, 5) });
    EXPECT_FALSE(r.writeFile("/nonexistent-folder/path.dat", 1.0));
    // A failed write leaves the earlier file whole.
    writeText(file, "earlier");
    std::filesystem::create_directory(file + ".dir");
    // The target is a folder, so the write fails; the file of the same stem beside it must keep
    // its bytes.
    EXPECT_FALSE(r.writeFile(file + ".dir", 1.0));
    EXPECT_EQ(kvtest::fileBytes(file), "earlier");
    std::filesystem::remove(file);
    std::filesystem::remove(file + ".dir");
}

// --- Splines ---

FlightPath builtPath(std::vector<Keyframe> keys)
{
    // The keys are taken by value, and the returned path already has its splines built, which
    // interpolateView needs.
    FlightPath r;
    r.setKeyframes(keys);
    r.buildSplines(kGeometry);
    return r;
}

TEST(PathSplines, LinearSegmentsAtAndBetweenKeys)
{
    FlightPath r
        = builtPath({ key({ 0, 0, 0 }, 1, 10), key({ 10, 0, 0 }, 100, 20), key({ 10, 20, 0 }, 100, 5) });
    // Knot times sum the intervals of every keyframe but the last: 0, 10, 10 + 20 = 30; the last
    // key's interval of 5 plays no part.
    EXPECT_EQ(r.knotTimes(), (std::vector<double> { 0, 10, 30 }));
    EXPECT_EQ(r.pathLength(), 30);
    const struct {
        double t, x, y, zoom;
    } cases[] = {
        { 0, 0, 0, 1 }, { 5, 5, 0, 10 }, // the zoom in log space: halfway between 1 and 100 is 10
        { 10, 10, 0, 100 }, { 20, 10, 10, 100 }, { 29, 10, 19, 100 }, { 30, 10, 20, 100 },
        { 45, 10, 20, 100 }, // beyond the last key: the last view
        { -3, 0, 0, 1 }, // before the first: the first
    };
    // At t = 20, halfway through the 10..30 segment, y is halfway from 0 to 20; every sampled
    // view's camera must equal what cameraForView derives from that view's target, orientation and
    // zoom.
    for (const auto& c : cases) {
        const Keyframe v = r.interpolateView(c.t, kGeometry);
        EXPECT_NEAR(v.target.x, c.x, 1e-9) << c.t;
        EXPECT_NEAR(v.target.y, c.y, 1e-9) << c.t;
        EXPECT_NEAR(v.zoom, c.zoom, 1e-4 * c.zoom) << c.t;
        EXPECT_EQ(v.camera, cameraForView(v.target, v.orientation, v.zoom, kGeometry)) << c.t;
    }
}

TEST(PathSplines, CubicProgressStaysWithinTheSegment)
{
    // A short first segment and a long second one over the same time: the cubic's slope at the
    // middle key makes the short segment overshoot without the clamp.
    for (int type : { PATH_CUBIC, PATH_LOG_CUBIC }) {
        // Keys 0.01 apart and then 1000 apart, 10 frames each; every integer t of the first
        // segment must stay within 0..0.01 and never move back.
        FlightPath r = builtPath({ key({ 0, 0, 0 }, 1, 10, type), key({ 0.01, 0, 0 }, 1, 10, type),
            key({ 1000, 0, 0 }, 1, 10, type) });
        double previous = -1.0;
        for (int t = 0; t <= 10; ++t) {
            const double x = r.interpolateView(t, kGeometry).target.x;
            EXPECT_GE(x, 0.0) << type << " " << t;
            EXPECT_LE(x, 0.01 + 1e-15) << type << " " << t;
            // The 1e-15 slack covers rounding only, so any real step backwards fails.
            EXPECT_GE(x, previous - 1e-15) << type << " " << t;
            previous = x;
        }
        // The knots are met.
        EXPECT_NEAR(r.interpolateView(10, kGeometry).target.x, 0.01, 1e-12);
        EXPECT_NEAR(r.interpolateView(20, kGeometry).target.x, 1000, 1e-9);
        // Mid-way the cubic is not linear.
        EXPECT_GT(std::abs(r.interpolateView(15, kGeometry).target.x - 500.005), 1.0) << type;
    }
}

TEST(PathSplines, DegenerateSegmentsStayFinite)
{
    // dS = 0: the camera does not move; identical orientations; a single keyframe.
    FlightPath still = builtPath({ key({ 1, 1, 1 }, 2, 4, PATH_CUBIC), key({ 1, 1, 1 }, 2, 4, PATH_CUBIC),
        key({ 1, 1, 1 }, 2, 4, PATH_LOG_CUBIC) });
    // The still path lasts 4 + 4 = 8 frames, so every t here falls inside it; the default
    // orientation must come back with w = 1.
    for (double t : { 0.0, 1.0, 2.5, 4.0, 6.0 }) {
        const Keyframe v = still.interpolateView(t, kGeometry);
        EXPECT_EQ(v.target, Vector3d(1, 1, 1)) << t;
        EXPECT_TRUE(std::isfinite(v.orientation.w) && std::isfinite(v.starBrightness)) << t;
        EXPECT_NEAR(v.orientation.w, 1.0, 1e-12) << t;
    }
    // A single keyframe has no segment, so any t gives that view.
    FlightPath one = builtPath({ key({ 5, 0, 0 }, 3, 50) });
    EXPECT_EQ(one.interpolateView(0, kGeometry).target.x, 5);
    EXPECT_EQ(one.interpolateView(20, kGeometry).target.x, 5);
    // A zero zoom and brightness never reach a logarithm.
    FlightPath zero
        = builtPath({ key({ 0, 0, 0 }, 0, 4, PATH_LINEAR, 0.0f), key({ 1, 0, 0 }, 2, 4, PATH_LINEAR, 2.0f) });
    // t = 2 is halfway through the 4-frame segment; the expected 1.0 for both zoom and brightness
    // is the plain midpoint of 0 and 2.
    const Keyframe v = zero.interpolateView(2, kGeometry);
    EXPECT_NEAR(v.zoom, 1.0, 1e-6);
    EXPECT_TRUE(std::isfinite(v.starBrightness));
    EXPECT_NEAR(v.starBrightness, 1.0f, 1e-6);
}

TEST(PathSplines, OrientationAndBrightness)
{
    Keyframe a = key({ 0, 0, 0 }, 1, 10, PATH_LINEAR, 1.0f);
    Keyframe b = key({ 0, 0, 0 }, 1, 10, PATH_LINEAR, 100.0f);
    Keyframe c = key({ 0, 0, 0 }, 1, 10, PATH_LINEAR, 10.0f);
    // A quarter turn about z, stored with the opposite sign: the shorter arc is taken.
    b.orientation = Quaterniond(-std::cos(M_PI / 4), 0, 0, -std::sin(M_PI / 4));
    FlightPath r = builtPath({ a, b, c });
    const Keyframe mid = r.interpolateView(5, kGeometry);
    EXPECT_NEAR(mid.orientation.w, std::cos(M_PI / 8), 1e-12);
    EXPECT_NEAR(mid.orientation.z, std::sin(M_PI / 8), 1e-12);
    // The brightness spline passes through its knots and is smooth in log10 between them.
    EXPECT_NEAR(r.interpolateView(0, kGeometry).starBrightness, 1.0f, 1e-5);
    // The knots at t = 0 and t = 10 carry brightness 1 and 100, that is log10 values 0 and 2.
    EXPECT_NEAR(r.interpolateView(10, kGeometry).starBrightness, 100.0f, 1e-3);
    const double at5 = std::log10(r.interpolateView(5, kGeometry).starBrightness);
    // Natural spline through (0,0), (10,2), (20,1): second derivative -0.045 at the middle knot,
    // 1 + 0.375 * 0.045 * 100 / 6 at t = 5.
    EXPECT_NEAR(at5, 1.28125, 1e-5);
}

TEST(PathSplines, FixedCameraMovesTheTargetWithIt)
{
    Keyframe a = key({ 0, 0, 0 }, 1, 10);
    a.fix = FIX_CAMERA;
    FlightPath r = builtPath({ a, key({ 10, 0, 0 }, 1, 10) });
    // The camera that the fixed keyframe derives from its own target, orientation and zoom.
    const Vector3d fixed = cameraForView(a.target, a.orientation, a.zoom, kGeometry);
    for (double t : { 0.0, 3.0, 7.0 }) {
        const Keyframe v = r.interpolateView(t, kGeometry);
        // The camera stays at that point for every t while the target moves toward x = 10, and the
        // view's own camera derivation lands there within 1e-9.
        EXPECT_EQ(v.camera, fixed) << t;
        EXPECT_NEAR((cameraForView(v.target, v.orientation, v.zoom, kGeometry) - fixed).length(), 0.0, 1e-9);
    }
}

// --- Playback through the countdown ---

class PathPlaybackTest : public SceneFixture {
protected:
    void SetUp() override
    {
        // Path frames are routed through pathFrameServices, and the global flight path is reset so
        // each case starts with no keyframes.
        SceneFixture::SetUp();
        SceneServices services = sceneServices();
        services.path = &pathFrameServices();
        setSceneServices(services);
        flightPath() = FlightPath();
    }
    void TearDown() override
    {
        // Resetting again keeps a filled or playing path from reaching later cases.
        flightPath() = FlightPath();
        SceneFixture::TearDown();
    }
};

TEST_F(PathPlaybackTest, CountdownWalksTheSegmentsAndEnds)
{
    flightPath().setKeyframes({ key({ 0, 0, 0 }, 1, 3), key({ 1, 0, 0 }, 1, 2), key({ 2, 0, 0 }, 1, 4) });
    // Starting puts the frame countdown in mode 6, and it is back at 0 once playback ends.
    ASSERT_TRUE(startPathPlayback());
    EXPECT_EQ(frameCountdown().mode, 6);
    std::vector<std::pair<int, int>> seen;
    // At most 10 steps are taken, so a playback that never ends fails instead of hanging.
    for (int i = 0; i < 10 && flightPath().isPlaying(); ++i) {
        pathPlaybackStep();
        seen.emplace_back(flightPath().playSegment(), flightPath().playFrame());
    }
    // Segment 0 (3 frames), then segment 1 (2 frames); playback ends before the last keyframe.
    const std::vector<std::pair<int, int>> expected { { 0, 1 }, { 1, 0 }, { 1, 1 } };
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(flightPath().isPlaying());
    EXPECT_EQ(frameCountdown().mode, 0);

    // One keyframe plays and ends at once; none does not start.
    flightPath().setKeyframes({ key({ 0, 0, 0 }, 1, 3) });
    // With one keyframe the start succeeds but nothing plays; with none the start is refused.
    EXPECT_TRUE(startPathPlayback());
    EXPECT_FALSE(flightPath().isPlaying());
    flightPath().clear();
    EXPECT_FALSE(startPathPlayback());
}

TEST_F(PathPlaybackTest, EditingNeedsPathModeAndAppliedViewsAreMirrored)
{
    // Outside path mode the store is refused.
    EXPECT_FALSE(storeKeyframe());
    sender.messages.clear();
    setPathMode(1);
    // Entering path mode sends exactly one message, "byte 38 1".
    EXPECT_EQ(sender.messages, (std::vector<std::string> { "byte 38 1" }));
    ASSERT_TRUE(setZoom(2.0));
    ASSERT_TRUE(storeKeyframe());
    ASSERT_TRUE(setZoom(4.0));
    ASSERT_TRUE(storeKeyframe());
    EXPECT_EQ(flightPath().count(), 2);
    ASSERT_TRUE(selectKeyframe(0));
    sender.messages.clear();
    // Applying keyframe 0 brings back its zoom of 2.0 and sends four messages in a fixed order,
    // ending with "camera".
    ASSERT_TRUE(applyCurrentKeyframe());
    EXPECT_EQ(viewParameters().zoom(), 2.0);
    // The slaves follow through the mirrored setters.
    const std::vector<std::string> expected { "vector 0 0,0,0", "float 0 1", "double 0 2", "camera" };
    EXPECT_EQ(sender.messages, expected);
}

TEST(PathNames, MovieFileNames)
{
    // Frame numbers are padded to five digits and longer ones are kept whole; stereo names add an
    // underscore, the two eye letters and another underscore before the number.
    EXPECT_EQ(movieFrameFileName("mv_C_", 7, "tga"), "mv_C_00007.tga");
    EXPECT_EQ(movieFrameFileName("mv_C_", 123456, "png"), "mv_C_123456.png");
    EXPECT_EQ(stereoFrameFileName("mv_C_", 'L', 'R', 12, "png"), "mv_C__LR_00012.png");
}

} // namespace
