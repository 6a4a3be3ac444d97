// The title sequence on a master (messages, countdowns, leaving), the countdown's frames, the
// language's notice, roll and picture, the title files read bounded, the subtitle reader and the
// picture's scale and file-name rules.
#include "SceneTestSupport.h"
#include "tests/support/TemporaryWorkingDirectory.h"

#include <core/model/DataFolders.h>
#include <core/model/DeepSkyFlags.h>
#include <core/overlays/Subtitles.h>
#include <core/overlays/Titles.h>
#include <core/render/Picture.h>
#include <core/sync/NetSync.h>
#include <core/sync/SyncCodec.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

namespace {

using Strings = std::vector<std::string>;

// Fixture that runs each test on the scene fixture with the title sequence installed as the
// scene's titles service, so calls through sceneServices().titles and the free helpers reach the
// same object.
class TitlesTest : public SceneFixture {
public:
    void SetUp() override
    {
        // The base set-up runs first so that the services copied below are the fixture's fresh
        // ones.
        SceneFixture::SetUp();
        // The services are copied, changed and written back whole, leaving every other service as
        // the base set-up left it.
        SceneServices services = sceneServices();
        services.titles = &titleSequence();
        setSceneServices(services);
    }
};

void writeFile(const std::string& path, const std::string& text)
{
    // Binary mode writes the text byte for byte, so a file's size is exactly text.size(); the
    // big-file test depends on that to land one byte past the limit. The temporary stream closes
    // at the end of the statement, before any read.
    std::ofstream(path, std::ios::binary) << text;
}

// True when any run of the layout contains text as a substring, so a run with other words around
// the text still counts.
bool hasRun(const TextLayout& layout, const std::string& text)
{
    for (const std::string& run : layout.runs)
        if (run.find(text) != std::string::npos)
            return true;
    return false;
}

TEST_F(TitlesTest, OpeningOnAMasterSendsTheScreenTheFirstStepAndItsKind)
{
    // 10 s of roll at 200/3 frames per second is 666.67 frames, truncated to the 666 that appears
    // both in the int message and in the countdown.
    settings().creditRoll.duration = 10.0f;
    sceneState().subtitlesVisible = true;
    // Visible subtitles make the opening send their off state as well; the expected list fixes the
    // order of every message a master sends.
    sceneServices().titles->openTitles();
    EXPECT_EQ(sender.messages,
        (Strings { "byte 40 1", "byte 30 0", "byte 23 0", "flags 0 0 101", "byte 4 5", "byte 5 0",
            "byte 39 3", "int 1 666", "byte 41 0" }));
    EXPECT_EQ(sceneState().screenMode, SCREEN_TITLE);
    EXPECT_EQ(frameCountdown().total, 666);

    // The first opening hid the subtitles, so the second one finds them already off and sends one
    // message fewer before the rest.
    sender.messages.clear();
    sceneServices().titles->openTitles();
    EXPECT_EQ(sender.messages.at(1), "byte 23 0") << "subtitles off: no byte option 30";
}

TEST_F(TitlesTest, StepsCountDownAndAKindPastTheLastLeaves)
{
    // Opening sends step 0, so the three steps below move the sequence to kinds 1, 2 and 3; the
    // cleared sender keeps only the step messages.
    openTitles();
    sender.messages.clear();
    titleSequence().nextTitleStep(); // 1: the view reset, no countdown of its own
    EXPECT_EQ(sender.messages.back(), "byte 41 1");
    titleSequence().nextTitleStep(); // 2: the title picture, TitleDuration 0.6 s
    EXPECT_EQ(frameCountdown().mode, 4);
    // 0.6 s times 200/3 gives exactly 40 frames.
    EXPECT_EQ(frameCountdown().total, 40);
    titleSequence().nextTitleStep();
    EXPECT_EQ(frameCountdown().mode, 5);
    EXPECT_EQ(frameCountdown().total, 30);

    sender.messages.clear();
    // A kind past the last one leaves the title screen instead of starting a step.
    selectTitle(5);
    // The screen closes, then the display settings the titles borrowed come back.
    EXPECT_EQ(sender.messages,
        (Strings { "byte 40 0", "byte 30 0", "byte 23 1", "flags 0 0 103", "byte 4 7", "byte 5 0" }));
    EXPECT_EQ(sceneState().screenMode, SCREEN_SCENE);
    EXPECT_EQ(sceneState().titleKind, 3) << "the kind is kept";

    sender.messages.clear();
    // With the screen back on the scene, a later selection is ignored: no messages and no change
    // of kind.
    selectTitle(2);
    EXPECT_TRUE(sender.messages.empty()) << "nothing outside the title screen";
    EXPECT_EQ(sceneState().titleKind, 3);
}

TEST_F(TitlesTest, AStepOfNoFramesShowsItsEndState)
{
    // A zero duration gives a countdown of 0 frames.
    settings().title.duration = 0.0f;
    openTitles();
    selectTitle(2);
    EXPECT_EQ(frameCountdown().total, 0);
    // Progress reads as finished at once, rather than as the start of a step that never counts
    // down.
    EXPECT_EQ(titleProgress(), 1.0f);
}

// The titles borrow the display settings their steps switch and give them back, however they end:
// closed, run past their last step, or replaced by another screen (and back to the scene), each
// time for good (the titles opened and closed once more keep them); a slave lends nothing (it
// follows the settings its master gives back).
TEST_F(TitlesTest, TheDisplaySettingsComeBackWhenTheTitlesEnd)
{
    // Each ending is a name for SCOPED_TRACE and the action that ends the titles, run after the
    // same borrowing set-up.
    struct Ending {
        const char* name;
        std::function<void()> run;
    } endings[] = {
        { "closed at the roll (Escape, a script)", [] { setTitlesVisible(false); } },
        { "through every step, the scene reset included, and past the last",
            [] {
                for (int step = 0; step < 4; ++step)
                    titleSequence().nextTitleStep();
            } },
        { "opened again while shown, then closed",
            [] {
                // The titles have already cut the stars down to STAR_VISIBLE; opening again while
                // shown must not take that reduced value as the one to give back, since the loop
                // expects the full star flags afterwards.
                setStarFlags(STAR_VISIBLE);
                openTitles();
                setTitlesVisible(false);
            } },
        { "a chart, closed without a menu",
            [] {
                showChart(1);
                closeChart();
            } },
        { "the on-screen menu, closed",
            [] {
                openMainMenu();
                closeMenu();
            } },
        { "the pointer, hidden",
            [] {
                setPointerVisible(true);
                setPointerVisible(false);
            } },
        { "the setup screen, left",
            [] {
                setupModeEnter();
                setupModeLeave();
            } },
        { "an image, closed back to the titles, which then close",
            [] {
                // Closing the image returns to the still-open titles, not to the scene; only the
                // later close ends them.
                enterImageScreen();
                closeImage();
                EXPECT_EQ(sceneState().screenMode, SCREEN_TITLE);
                setTitlesVisible(false);
            } },
    };
    // The planets' current display flags with labels added, so the restored value can be told
    // apart from the flags' starting value.
    const uint8_t planets = uint8_t(displayOptions().displayFlags[DISPLAY_CLASS_PLANETS] | DISPLAY_LABELS);
    const uint8_t stars = STAR_VISIBLE | STAR_LABELS | STAR_BAYER_LABELS | STAR_HIP_LABELS;
    const uint8_t constellations = CONSTELLATION_LABELS | CONSTELLATION_LINES;
    // Every ending starts from the same switched-on settings, so each one has to give back all
    // five of them by itself.
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        setSubtitlesVisible(true);
        setTimeInfoVisible(true);
        setDisplayFlags(DISPLAY_CLASS_PLANETS, planets);
        setStarFlags(stars);
        setConstellationFlags(constellations);
        openTitles();
        // Opening the titles hides subtitles, the date line and planet labels, and keeps only the
        // visible stars and constellation lines.
        EXPECT_FALSE(sceneState().subtitlesVisible || timeStepState().infoVisible
            || testDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_LABELS))
            << "the roll hides them";
        EXPECT_EQ(displayOptions().starFlags, STAR_VISIBLE);
        EXPECT_EQ(displayOptions().constellationFlags, CONSTELLATION_LINES);

        sender.messages.clear();
        ending.run();
        EXPECT_EQ(sceneState().screenMode, SCREEN_SCENE);
        EXPECT_TRUE(sceneState().subtitlesVisible);
        EXPECT_TRUE(timeStepState().infoVisible);
        EXPECT_EQ(displayOptions().displayFlags[DISPLAY_CLASS_PLANETS], planets);
        EXPECT_EQ(displayOptions().starFlags, stars);
        EXPECT_EQ(displayOptions().constellationFlags, constellations);
        // The slaves get them back too.
        const std::string given = "byte 30 1,byte 23 1,flags 0 0 " + std::to_string(planets) + ",byte 4 "
            + std::to_string(stars) + ",byte 5 " + std::to_string(constellations);
        std::string sent;
        for (const std::string& m : sender.messages)
            sent += (sent.empty() ? "" : ",") + m;
        EXPECT_NE(sent.find(given), std::string::npos) << sent;

        // Held no longer: the next titles borrow these settings and give them back again.
        openTitles();
        setTitlesVisible(false);
        EXPECT_EQ(displayOptions().starFlags, stars);
        EXPECT_TRUE(timeStepState().infoVisible);
    }

    // A slave: the master's messages switch the settings; closing keeps what they last set.
    setNetworkSlave(true);
    setStarFlags(stars);
    setTitlesVisible(true);
    setStarFlags(STAR_VISIBLE);
    setTitlesVisible(false);
    EXPECT_EQ(displayOptions().starFlags, STAR_VISIBLE);
}

// What a master sends, as the payloads a slave receives.
class WireRecorder : public SyncSender {
public:
    // One copied payload per send, in sending order, ready for decodeSyncPayload.
    std::vector<std::vector<uint8_t>> payloads;

    // Every send override encodes into the one reused frame and hands the result to keep, which
    // copies the payload before the next encode overwrites it.
    void sendCommand(uint8_t code) override { keep(encodeCommand(m_frame, code)); }
    void sendByteOption(uint8_t id, uint8_t value) override { keep(encodeByteOption(m_frame, id, value)); }
    void sendFlagBits(uint8_t group, uint8_t cls, uint8_t flags) override
    {
        keep(encodeFlagBits(m_frame, group, cls, flags));
    }
    void sendIntOption(uint8_t id, int32_t value) override { keep(encodeIntOption(m_frame, id, value)); }
    void sendFloatOption(uint8_t id, float value) override { keep(encodeFloatOption(m_frame, id, value)); }
    void sendDoubleOption(uint8_t id, double value) override { keep(encodeDoubleOption(m_frame, id, value)); }
    void sendTextOption(uint8_t id, const std::string& text) override
    {
        keep(encodeTextOption(m_frame, id, text));
    }
    void sendVectorOption(uint8_t id, float x, float y, float z) override
    {
        keep(encodeVectorOption(m_frame, id, x, y, z));
    }
    void sendInt64Option(uint8_t id, int64_t value) override { keep(encodeInt64Option(m_frame, id, value)); }
    void sendRawOption(uint8_t id, const void* bytes, std::size_t size) override
    {
        keep(encodeRawOption(m_frame, id, bytes, size));
    }
    void sendCameraRecord(const Quaterniond& q) override { keep(encodeCameraRecord(m_frame, q)); }
    void sendAzimuthAltitude(float azimuth, float altitude) override
    {
        keep(encodeAzimuthAltitude(m_frame, azimuth, altitude));
    }

private:
    // ASSERT_TRUE can stand here because keep returns void; a failed encode fails the test and
    // returns before anything is stored.
    void keep(bool encoded)
    {
        ASSERT_TRUE(encoded);
        const std::span<const uint8_t> p = m_frame.payload();
        // The span views the frame's own buffer, so the bytes are copied into a new vector rather
        // than kept as a view.
        payloads.emplace_back(p.begin(), p.end());
    }
    // Shared by all encodes; its payload holds only until the next one.
    SyncFrame m_frame;
};

// The titles on a master, replaced by a chart, the on-screen menu and the pointer in turn (each
// closed back to the scene), then opened and closed once more: a slave that started where the master
// did and applies what it sent ends with the same scene state, the names and the date line on.
TEST_F(TitlesTest, ASlaveEndsWithTheSettingsItsMasterGaveBack)
{
    // The state before any setting changes, which the slave is reset to before replaying.
    const SceneState start = sceneState();
    const bool startDateLine = timeStepState().infoVisible;
    WireRecorder wire;
    // The recorder captures every message the master sends from here on, including the settings
    // switched on just below.
    setMirrorSender(&wire);
    setTimeInfoVisible(true);
    setDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_LABELS, true);
    setStarFlags(STAR_VISIBLE | STAR_LABELS);
    setConstellationFlags(CONSTELLATION_LABELS | CONSTELLATION_LINES);
    const std::function<void()> replacements[] = {
        [] {
            showChart(2);
            closeChart();
        },
        [] {
            openMainMenu();
            closeMenu();
        },
        [] {
            setPointerVisible(true);
            setPointerVisible(false);
        },
        [] { setTitlesVisible(false); },
    };
    // Each replacement runs against a freshly opened title sequence, so the give-back is exercised
    // once per way of ending.
    for (const std::function<void()>& replace : replacements) {
        openTitles();
        replace();
    }
    // Copied after the last ending, so it holds the master's final state to compare with the
    // slave's.
    SceneState master = sceneState();
    master.lent = {}; // what the master borrowed last; a slave borrows nothing
    ASSERT_EQ(master.screenMode, SCREEN_SCENE);
    ASSERT_TRUE(timeStepState().infoVisible);
    ASSERT_TRUE(testDisplayFlag(DISPLAY_CLASS_PLANETS, DISPLAY_LABELS));
    ASSERT_EQ(master.starFlags, STAR_VISIBLE | STAR_LABELS);
    ASSERT_EQ(master.constellationFlags, CONSTELLATION_LABELS | CONSTELLATION_LINES);

    setMirrorSender(nullptr);
    setNetworkSlave(true);
    // The slave starts from the master's starting point, so only the replayed payloads can account
    // for any difference.
    sceneState() = start;
    timeStepState().infoVisible = startDateLine;
    for (const std::vector<uint8_t>& payload : wire.payloads) {
        SyncMessage m;
        // Every payload must decode as valid; a failure stops the test here rather than comparing
        // a partial replay.
        ASSERT_EQ(decodeSyncPayload(payload, m), SyncDecode::Valid);
        applySyncMessage(m);
    }
    // The whole-state comparison needs lent cleared on the master copy, since the slave never
    // fills it.
    EXPECT_EQ(sceneState(), master);
    EXPECT_TRUE(timeStepState().infoVisible);
}

TEST(TitleCountdown, FramesAreSecondsTimesSixtySixAndTwoThirdsWithinRange)
{
    // 10 × 200/3 = 666.67 and 0.6 × 200/3 = 40; fractions are dropped.
    EXPECT_EQ(countdownFrames(10.0), 666);
    EXPECT_EQ(countdownFrames(0.6), 40);
    EXPECT_EQ(countdownFrames(0.0), 0);
    // Negative and NaN durations give no frames instead of a negative or undefined count.
    EXPECT_EQ(countdownFrames(-3.0), 0);
    EXPECT_EQ(countdownFrames(std::numeric_limits<double>::quiet_NaN()), 0);
    // A duration too long for an int saturates at INT_MAX.
    EXPECT_EQ(countdownFrames(1e300), INT_MAX);
}

TEST_F(TitlesTest, TheLanguagePicksTheNoticeTheRollAndThePicture)
{
    kvtest::TemporaryWorkingDirectory dir;
    // The title folder points at the temporary directory, so file names below resolve inside it.
    setDataFolder(DataFolder::Title, dir.path().toStdString());
    // Each roll starts with the Center markup, so its run holds only the words after it.
    writeFile(dir.path().toStdString() + "/credit_roll_J.txt", "\\Center Japanese roll");
    writeFile(dir.path().toStdString() + "/credit_roll_E.txt", "\\Center English roll");
    settings().title.imageJ = "title_J.png";
    settings().title.imageE = "title_E.png";

    EXPECT_TRUE(hasRun(noticeLayout(DISPLAY_ENGLISH), "Please..."));
    EXPECT_TRUE(hasRun(noticeLayout(DISPLAY_JAPANESE), "\x8F\x94\x92\x8D\x88\xD3"));
    // Counts the ruby separators in a layout's tokens; the plain Japanese notice has none, the
    // ruby variant carries the readings.
    const auto rubyTokens = [](const TextLayout& l) {
        return std::count_if(l.tokens.begin(), l.tokens.end(),
            [](const MarkupToken& t) { return t.kind == MarkupTokenKind::RubySeparator; });
    };
    EXPECT_EQ(rubyTokens(noticeLayout(DISPLAY_JAPANESE)), 0);
    EXPECT_EQ(rubyTokens(noticeLayout(DISPLAY_JAPANESE_RUBY)), 13) << "the readings";

    ASSERT_NE(creditRoll(DISPLAY_ENGLISH), nullptr);
    EXPECT_TRUE(hasRun(*creditRoll(DISPLAY_ENGLISH), "English roll"));
    // The ruby display mode uses the Japanese roll file.
    EXPECT_TRUE(hasRun(*creditRoll(DISPLAY_JAPANESE_RUBY), "Japanese roll"));

    // The picture's file name is the configured name joined to the title folder, so only the
    // suffix is compared.
    EXPECT_TRUE(titlePicture(DISPLAY_ENGLISH)->fileName.ends_with("/title_E.png"));
    EXPECT_TRUE(titlePicture(DISPLAY_JAPANESE)->fileName.ends_with("/title_J.png"));
    settings().title.imageE.clear();
    EXPECT_EQ(titlePicture(DISPLAY_ENGLISH), nullptr) << "no name: the title text instead";
}

TEST_F(TitlesTest, TitleFilesThatDoNotReadStayNotLoaded)
{
    kvtest::TemporaryWorkingDirectory dir;
    setDataFolder(DataFolder::Title, dir.path().toStdString());
    const std::string folder = dir.path().toStdString() + "/";
    // An unclosed brace makes the markup parse fail.
    writeFile(folder + "bad.txt", "text {open group");
    // One byte past maxTitleFileBytes, so the size check rejects it.
    writeFile(folder + "big.txt", std::string(maxTitleFileBytes + 1, 'a'));
    writeFile(folder + "good.txt", "a\n\nb");
    TextLayout layout;
    EXPECT_FALSE(readTextFile("missing.txt", layout));
    EXPECT_FALSE(readTextFile("bad.txt", layout));
    // A failed parse leaves no partial tokens in the layout.
    EXPECT_TRUE(layout.tokens.empty());
    EXPECT_FALSE(readTextFile("big.txt", layout));
    EXPECT_TRUE(readTextFile("good.txt", layout));
    // The blank line between a and b adds no run of its own.
    EXPECT_EQ(layout.runs, (Strings { "a", "b" }));

    // bad.txt fails to parse and missing.txt is absent, so neither roll loads and both lookups
    // give nullptr.
    settings().creditRoll.scriptFileNameJ = "bad.txt";
    settings().creditRoll.scriptFileNameE = "missing.txt";
    EXPECT_EQ(creditRoll(DISPLAY_JAPANESE), nullptr);
    EXPECT_EQ(creditRoll(DISPLAY_ENGLISH), nullptr);
}

TEST(Subtitles, EachRunsToABackslashAtOrTheEnd)
{
    std::vector<TextLayout> list;
    // 0x95 0x5C ("表") has a backslash as trail byte: not a separator.
    ASSERT_TRUE(parseSubtitles("first\\@\x95\x5C@x\\@\\Center third", list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].runs, (Strings { "first" }));
    EXPECT_EQ(list[1].runs, (Strings { "\x95\x5C@x" }));
    EXPECT_EQ(list[2].runs, (Strings { "third" }));
    // One entry that fails to parse fails the whole list, which is left empty rather than holding
    // the entries read before it.
    EXPECT_FALSE(parseSubtitles("fine\\@{broken", list));
    EXPECT_TRUE(list.empty());
}

TEST_F(TitlesTest, SubtitlesLoadFromTheTitleFolderWhenTheFileExists)
{
    kvtest::TemporaryWorkingDirectory dir;
    setDataFolder(DataFolder::Title, dir.path().toStdString());
    // With no subtitles.txt in the title folder the load fails and the list stays empty.
    EXPECT_FALSE(loadSubtitles());
    EXPECT_TRUE(subtitleList().empty());
    writeFile(dir.path().toStdString() + "/subtitles.txt", "one\\@two");
    // The text splits at its one separator into two entries.
    EXPECT_TRUE(loadSubtitles());
    EXPECT_EQ(subtitleList().size(), 2u);
}

TEST(PictureScale, FillsTheBoxAsFarAsTheAspectAllows)
{
    // The scale is in units of the box height: a 4 by 3 box is 4/3 wide and 1 high, and z is not
    // checked.
    struct Case {
        int w, h;
        float bw, bh;
        Vector3f scale;
    } cases[] = {
        { 200, 100, 4, 3, { 4.0f / 3.0f, 2.0f / 3.0f, 1 } }, // 2:1 in 4:3: the box width
        { 100, 200, 4, 3, { 0.5f, 1, 1 } }, // 1:2: the box height
        { 400, 300, 4, 3, { 4.0f / 3.0f, 1, 1 } }, // the box's own aspect
        { 0, 100, 4, 3, { 0, 0, 1 } }, // no picture
    };
    for (const Case& c : cases) {
        // For 200 by 100, aspect 2 is wider than 4/3, so the width takes the box's 4/3 and the
        // height is 4/3 ÷ 2 = 2/3; 100 by 200 takes the full height 1 and half of it as width; a
        // zero width gives no size at all.
        const Vector3f s = pictureScale(c.w, c.h, c.bw, c.bh);
        EXPECT_NEAR(s.x, c.scale.x, 1e-6) << c.w << "x" << c.h;
        EXPECT_NEAR(s.y, c.scale.y, 1e-6) << c.w << "x" << c.h;
    }
}

TEST(PictureFile, SameNameInAnotherCaseKeepsALoadedPicture)
{
    // Single-byte letters compare without case, so directory and extension casing may differ.
    EXPECT_TRUE(sameFileNameIgnoringCase("Title/Pic.PNG", "title/pic.png"));
    EXPECT_FALSE(sameFileNameIgnoringCase("pic.png", "pic.jpg"));
    // Double-byte characters compare whole: 0x83 0x41 and 0x83 0x61 are different characters.
    EXPECT_FALSE(sameFileNameIgnoringCase("\x83\x41.png", "\x83\x61.png"));

    Picture picture;
    setPictureFile(picture, "a.png");
    picture.loaded = true;
    // A name that differs only in case keeps the loaded picture and its first spelling; a
    // different name replaces the name and clears loaded.
    setPictureFile(picture, "A.PNG");
    EXPECT_TRUE(picture.loaded);
    EXPECT_EQ(picture.fileName, "a.png");
    setPictureFile(picture, "b.png");
    EXPECT_FALSE(picture.loaded);
    EXPECT_EQ(picture.fileName, "b.png");
}

} // namespace
