// The media lists and screen-list files, the player's state machine over a fake backend, and the
// master's and the slave's sides of the media messages.
#include "SceneTestSupport.h"

#include <core/media/MediaLists.h>
#include <core/media/MediaPlayer.h>
#include <core/model/MediaTitles.h>
#include <core/model/ScreenModes.h>
#include <core/sync/NetSync.h>
#include <core/sync/SyncCodec.h>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace {

// Wraps a directory string in a FolderPath. parseList uses it to resolve every entry against
// "./media".
FolderPath folderOf(const std::string& dir)
{
    FolderPath folder;
    folder.set(dir);
    return folder;
}

// Parses the text as a media list resolved against "./media" and capped at kMaxMediaItems. The
// forty-line case below expects 31 entries from it.
std::vector<MediaItem> parseList(const std::string& text)
{
    std::istringstream in(text);
    std::vector<MediaItem> list;
    parseMediaList(in, folderOf("./media"), list, kMaxMediaItems);
    return list;
}

// Parses the text as a screen list, where each line is the file for one screen slot.
std::vector<std::string> parseSlots(const std::string& text)
{
    std::istringstream in(text);
    return parseScreenList(in);
}

// Each row gives a line, the number of entries it should yield and, when there is one, its kind.
// The kind word is accepted in any case or by its first letter, with tabs or spaces between fields
// and with a CRLF ending. An unknown kind, a missing fifth field, a 256-byte name or a 600-byte
// line each drop the line.
TEST(MediaLists, LinesBecomeEntriesOrAreSkipped)
{
    // A name of this length is expected to be rejected, so the line gives no entry.
    const std::string longWord(256, 'w');
    struct Case {
        const char* name;
        std::string line;
        int entries;
        uint8_t kind;
    };
    // In the 600-byte case, "a b M n " is 8 bytes and the 592 'c' bytes bring the line to 600
    // before its newline.
    const Case cases[] = {
        { "movie", "a.txt b.txt Movie Intro Caption\n", 1, MEDIA_MOVIE },
        { "audio, lower case, CRLF", "a.txt b.txt audio Song Text\r\n", 1, MEDIA_AUDIO },
        { "image, tabs", "a.txt\tb.txt\tImage\tView\tCaption", 1, MEDIA_IMAGE },
        { "picture", "a b p Name Text", 1, MEDIA_PICTURE },
        { "kind x", "a.txt b.txt x Intro Caption\n", 0, 0 },
        { "four words", "a.txt b.txt Movie Intro\n", 0, 0 },
        { "name of 256 bytes", "a b M " + longWord + " c\n", 0, 0 },
        { "line of 600 bytes", "a b M n " + std::string(592, 'c') + "\n", 0, 0 },
    };
    // ASSERT rather than EXPECT, so a case that parsed nothing stops before list[0] is read.
    for (const Case& c : cases) {
        const std::vector<MediaItem> list = parseList(c.line);
        ASSERT_EQ(int(list.size()), c.entries) << c.name;
        if (c.entries) {
            EXPECT_EQ(list[0].kind, c.kind) << c.name;
        }
    }
    // Only the base name of each file field is kept and joined to the list folder, so "dir/a.txt"
    // becomes "./media/a.txt".
    const std::vector<MediaItem> movie = parseList("dir/a.txt b.txt Movie Intro Caption\n");
    EXPECT_EQ(movie[0], (MediaItem { "./media/a.txt", "./media/b.txt", MEDIA_MOVIE, "Intro", "Caption" }));
    // A skipped line does not end the list.
    EXPECT_EQ(parseList("a b x n t\n" + std::string(600, 'z') + "\na b M n t\n").size(), 1u);

    // Forty valid lines named n0 to n39 are expected to yield 31 entries ending at n30. Parsing
    // keeps the first lines up to the cap and drops the rest.
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "a b I n" + std::to_string(i) + " t\n";
    const std::vector<MediaItem> full = parseList(forty);
    ASSERT_EQ(full.size(), 31u);
    EXPECT_EQ(full.back().text1, "n30");
}

TEST(MediaLists, ScreenListSlotsAndWhichScreenTakesWhich)
{
    EXPECT_EQ(parseSlots("left\nright\nmain"), (std::vector<std::string> { "left", "right", "main" }));
    // The '\r' of a CRLF line is stripped. Two lines still give three slots, the missing third
    // being empty.
    EXPECT_EQ(parseSlots("left\r\nright\n"), (std::vector<std::string> { "left", "right", "" }));
    // Fourteen lines give 13 slots ending at s12, so lines past the thirteenth are dropped.
    std::string fourteen;
    for (int i = 0; i < 14; ++i)
        fourteen += "s" + std::to_string(i) + "\n";
    const std::vector<std::string> thirteen = parseSlots(fourteen);
    ASSERT_EQ(thirteen.size(), 13u);
    EXPECT_EQ(thirteen.back(), "s12");
    // An over-long line is cut to kMaxScreenName bytes rather than dropped.
    EXPECT_EQ(parseSlots(std::string(300, 'x'))[0].size(), kMaxScreenName);

    const std::vector<std::string> lines { "left", "right", "main" };
    // With n slaves the first n lines go to the slaves in order and line n goes to the master. Two
    // slaves give "main" to the master and zero slaves give it "left". Three slaves leave it "",
    // as there is no fourth line.
    const ScreenFiles two = screenFiles(lines, 2);
    EXPECT_EQ(two.slaves, (std::vector<std::string> { "left", "right" }));
    EXPECT_EQ(two.master, "main");
    EXPECT_EQ(screenFiles(lines, 0).master, "left");
    EXPECT_EQ(screenFiles(lines, 3).master, "");
}

// The video keeps its aspect ratio and is centred. 720x480 gives a height of 1024*480/720 = 682
// and a top of (768-682)/2 = 43. 480x720 gives a width of 768*480/720 = 512 and a left of
// (1024-512)/2 = 256. A zero source size gives an empty rect.
TEST(MediaLists, VideoFitsTheView)
{
    EXPECT_EQ(fitVideo(720, 480, 1024, 768), (VideoRect { 0, 43, 1024, 682 }));
    EXPECT_EQ(fitVideo(480, 720, 1024, 768), (VideoRect { 256, 0, 512, 768 }));
    EXPECT_EQ(fitVideo(0, 480, 1024, 768), VideoRect {});
}

// Records each call as a string in calls, so tests can check both the order and the arguments.
// seek stores its target in position, which positionMs returns. hasVideo is true only while frame
// holds an image, and there is never audio output.
class FakeBackend : public MediaBackend {
public:
    // Kept so tests can raise mediaLoaded and mediaError the way a real backend would.
    Listener* listener = nullptr;
    std::vector<std::string> calls;
    int64_t position = 0;
    int64_t duration = 0;
    Image frame;
    void setListener(Listener* l) override { listener = l; }
    void open(const std::string& path) override { calls.push_back("open " + path); }
    void close() override { calls.push_back("close"); }
    void play() override { calls.push_back("play"); }
    void pause() override { calls.push_back("pause"); }
    void seek(int64_t ms) override
    {
        position = ms;
        calls.push_back("seek " + std::to_string(ms));
    }
    int64_t positionMs() const override { return position; }
    int64_t durationMs() const override { return duration; }
    bool hasVideo() const override { return !frame.empty(); }
    bool hasAudioOutput() const override { return false; }
    const Image& latestFrame() const override { return frame; }
};

// Plugs the fake backend into the player and installs the player as the scene's media service.
// This lets the scene-level calls such as playMedia and closeMedia reach it.
class MediaPlayerTest : public SceneFixture {
public:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // write() puts its files in this directory, so a failed creation stops the test here.
        ASSERT_TRUE(dir.isValid());
        player.setBackend(&backend);
        SceneServices services = sceneServices();
        services.media = &player;
        setSceneServices(services);
    }
    void TearDown() override
    {
        // slaves() fills this list. Clearing it keeps the next test from starting with slaves.
        settings().network.servers.clear();
        SceneFixture::TearDown();
    }
    std::string write(const std::string& name, const std::string& text)
    {
        const std::string path = dir.path().toStdString() + "/" + name;
        // Binary mode writes the text's line endings unchanged.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Only the number of servers matters to the player, so every address is left default.
    void slaves(int n) { settings().network.servers.assign(std::size_t(n), ServerAddress {}); }

    QTemporaryDir dir;
    FakeBackend backend;
    MediaPlayer player;
};

TEST_F(MediaPlayerTest, OpenPlayPauseSeekClose)
{
    player.openMediaFile("clip.avi");
    EXPECT_TRUE(player.isMediaOpen());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(mediaFadeValue(), 0.0f);
    EXPECT_TRUE(isMediaFadeActive());
    // The frame length is counted in units of 10000 per millisecond, so the 333 ms duration below
    // gives 3330000.
    EXPECT_EQ(mediaFrameLength(), 0) << "unknown until loaded";
    backend.duration = 333;
    backend.listener->mediaLoaded();
    EXPECT_EQ(mediaFrameLength(), 3330000);

    // Cleared so the expected list starts with the message from playMedia.
    sender.messages.clear();
    playMedia();
    EXPECT_TRUE(player.isPlaying());
    backend.position = 120;
    pauseMedia();
    EXPECT_FALSE(player.isPlaying());
    // 5 << 32 is 21474836480 units. Divided by 10000 it seeks to 2147483 ms, and mediaFrame then
    // reads back 21474830000, losing the remainder.
    setMediaFrame(int64_t(5) << 32); // beyond 32 bits, kept whole
    EXPECT_EQ(backend.position, (int64_t(5) << 32) / 10000);
    EXPECT_EQ(mediaFrame(), backend.position * 10000);
    // Seeks to the end, which is the 333 ms duration.
    mediaToStop();
    EXPECT_EQ(backend.position, 333);
    // Expected messages: command 11 for play, the pause point of 120 ms as 1200000, the requested
    // frame before it is cut to milliseconds, and command 13 for the stop.
    EXPECT_EQ(sender.messages,
        (std::vector<std::string> {
            "cmd 11", "int64 0 1200000", "int64 0 " + num(double(int64_t(5) << 32)), "cmd 13" }));

    // Set to 1 so the test can see closing reset the scene fade to 0 while the media fade goes to
    // 1.
    setSceneFadeValue(1.0f);
    closeMedia();
    EXPECT_FALSE(player.isMediaOpen());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(mediaFrame(), 0);
    EXPECT_EQ(mediaFrameLength(), 0);
    EXPECT_EQ(mediaFadeValue(), 1.0f);
    EXPECT_EQ(sceneFadeValue(), 0.0f) << "the scene fades in again";
    EXPECT_EQ(backend.calls.front(), "open clip.avi");
    EXPECT_EQ(backend.calls.back(), "close");

    // Nothing open: playing does nothing, an error is reported and the flag stays for the screens.
    playMedia();
    EXPECT_FALSE(player.isPlaying());
    player.openMediaFile("broken.avi");
    backend.listener->mediaError("cannot play");
    EXPECT_TRUE(player.isMediaOpen());
}

TEST_F(MediaPlayerTest, ItemsSendEachSlaveItsOwnScreen)
{
    // Each movie entry names a screen-list file, and each line of that file is the media for one
    // screen.
    const std::string screens = write("intro.txt", "left.avi\nright.avi\nmain.avi");
    const std::string pictures = write("pics.txt", "left.png\nright.png\nmain.png\n");
    write("one.txt", "only.avi");
    const FolderPath folder = folderOf(dir.path().toStdString());
    // The third entry names a file that is never written and serves below as an unreadable screen
    // list.
    std::istringstream movies("intro.txt intro.txt Movie Intro Caption\none.txt one.txt M One C\n"
                              "missing.txt missing.txt M Gone C\n");
    parseMediaList(movies, folder, player.list(MediaList::Movies), kMaxMediaItems);
    std::istringstream images("pics.txt pics.txt Image Stars Caption\n");
    parseMediaList(images, folder, player.list(MediaList::Images), kMaxMediaItems);
    EXPECT_EQ(player.mediaListCount(MediaList::Movies), 3);
    EXPECT_EQ(player.mediaItemName(MediaList::Movies, 1), "One");
    // An index past the end gives an empty name instead of failing.
    EXPECT_EQ(player.mediaItemName(MediaList::Movies, 3), "");

    slaves(2);
    EXPECT_TRUE(playMovieItem(0));
    EXPECT_EQ(backend.calls.back(), "open main.avi");
    // Set so the test can see showImageItem switch the mode to SCREEN_IMAGE.
    screenModes().screenMode = SCREEN_MENU;
    EXPECT_TRUE(showImageItem(0));
    EXPECT_EQ(screenModes().screenMode, SCREEN_IMAGE);
    EXPECT_EQ(player.imagePicture().fileName, "main.png");
    // Each message carries the item index, then the slave files in slave order.
    EXPECT_EQ(sender.messages,
        (std::vector<std::string> { "media file 0 left.avi right.avi", "image file 0 left.png right.png" }));

    // Entry 1 names one screen only: slave 0 gets it, slave 1 nothing, the master has no line.
    sender.messages.clear();
    backend.calls.clear();
    // Playing returns false and the backend sees no call because the master's slot is empty. The
    // slave message is still sent, and its trailing space is slave 1's empty field.
    EXPECT_FALSE(playMovieItem(1));
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_EQ(sender.messages, (std::vector<std::string> { "media file 1 only.avi " }));
    // An unreadable screen list or an index outside the list: nothing opens, nothing is sent.
    sender.messages.clear();
    EXPECT_FALSE(playMovieItem(2));
    // The audio list was never filled, so index 0 lies outside it.
    EXPECT_FALSE(playAudioItem(0));
    EXPECT_FALSE(showImageItem(-1));
    EXPECT_TRUE(sender.messages.empty());

    // Without network the first line plays.
    setMirrorSender(nullptr);
    EXPECT_TRUE(playMovieItem(0));
    EXPECT_EQ(backend.calls.back(), "open left.avi");
}

// Each message is encoded into a frame, decoded back and applied, just as a slave receives it from
// the master.
TEST_F(MediaPlayerTest, SlaveAppliesImageFilesAndItems)
{
    // Without a sender, applying a message cannot send anything on.
    setMirrorSender(nullptr);
    SyncFrame f;
    // Fails the test if encoding or decoding fails, so only valid messages are applied.
    auto apply = [&](bool encoded) {
        ASSERT_TRUE(encoded);
        SyncMessage m;
        ASSERT_EQ(decodeSyncPayload(f.payload(), m), SyncDecode::Valid);
        applySyncMessage(m);
    };
    // The number picks the list. Both 0 and 1 go to Images, and the first one added (with 1) reads
    // back as MEDIA_PICTURE. 2 goes to Movies and 3 to Audio.
    apply(encodeMediaItem(f, 1, "Nebula", "A caption"));
    apply(encodeMediaItem(f, 0, "Stars", "Caption"));
    apply(encodeMediaItem(f, 2, "Intro", ""));
    apply(encodeMediaItem(f, 3, "Song", ""));
    EXPECT_EQ(player.mediaListCount(MediaList::Images), 2);
    EXPECT_EQ(player.list(MediaList::Images)[0].kind, MEDIA_PICTURE);
    EXPECT_EQ(player.mediaItemName(MediaList::Movies, 0), "Intro");
    EXPECT_EQ(player.mediaItemName(MediaList::Audio, 0), "Song");

    screenModes().screenMode = SCREEN_MENU;
    // Image file 0 enters image mode and shows the picture. File 1 replaces the file name but
    // leaves the picture not shown. Closing restores the mode held before the first image.
    apply(encodeImageFile(f, 0, "nebula.png"));
    EXPECT_EQ(screenModes().screenMode, SCREEN_IMAGE);
    EXPECT_TRUE(player.isPictureShown());
    apply(encodeImageFile(f, 1, "stars.png"));
    EXPECT_EQ(player.imagePicture().fileName, "stars.png");
    EXPECT_FALSE(player.isPictureShown());
    closeImage();
    EXPECT_EQ(screenModes().screenMode, SCREEN_MENU) << "the first image's return mode is kept";

    // On a slave a media-file message opens that file directly on the backend.
    apply(encodeMediaFile(f, 0, "screen1.avi"));
    EXPECT_TRUE(player.isMediaOpen());
    EXPECT_EQ(backend.calls.back(), "open screen1.avi");

    // Adding past the cap leaves the list at kMaxMediaItems.
    for (int i = 0; i < 40; ++i)
        player.addMediaItem(2, "m" + std::to_string(i), "");
    EXPECT_EQ(player.mediaListCount(MediaList::Movies), kMaxMediaItems);
}

} // namespace
