/*
 * Plays and shows the entries of the movie, image and audio lists. readMediaLists fills the three
 * lists. playItem and showImage read an entry's screen-list file, send the slaves' names through
 * the mirror sender and open the master's own file. openMediaFile resets the playback state,
 * starts the media fade and hands the path to the backend. The backend reports back through the
 * listener calls mediaLoaded, mediaFrameReady and mediaError. Positions are kept in media units,
 * which are the backend's milliseconds times kMediaUnitsPerMs.
 */
#include <core/media/MediaPlayer.h>

#include <core/host/ConsoleLine.h>
#include <core/host/Script.h>
#include <core/model/Fades.h>
#include <core/model/MediaTitles.h>
#include <core/model/SceneRedraw.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/SyncSender.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// The slaves a master sends each its own screen's file; 0 without network (the first line plays).
int mirroredSlaveCount()
{
    // The count is one slave per configured server.
    return mirrorSender() ? int(settings().network.servers.size()) : 0;
}

bool subtitlesChooseSecondFile()
{
    // Either visible subtitles or a nonzero subtitle index selects each entry's file2.
    return titleState().subtitlesVisible || titleState().subtitleIndex != 0;
}

} // namespace

void reportMediaProblem(const std::string& message)
{
    consoleLine("Media: " + message);
}

VideoRect fitVideo(int sourceWidth, int sourceHeight, int width, int height)
{
    // A zero or negative size on either side gives a default VideoRect.
    if (sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0)
        return {};
    // With a 1920x1080 source in an 800x800 area, r is 0.5625, which is not above 1, so the video
    // is 800 wide and 450 high, with left 0 and top 175.
    const double r = double(sourceHeight) / sourceWidth;
    VideoRect rect;
    if (r > double(height) / width) {
        rect.height = height;
        rect.width = int(height / r);
    } else {
        rect.width = width;
        rect.height = int(width * r);
    }
    rect.left = (width - rect.width) / 2;
    rect.top = (height - rect.height) / 2;
    return rect;
}

MediaPlayer::MediaPlayer(MediaBackend* backend)
{
    setBackend(backend);
}

MediaPlayer::~MediaPlayer()
{
    // The backend is detached so that it no longer reports to this player after the player is
    // destroyed.
    if (m_backend)
        m_backend->setListener(nullptr);
}

void MediaPlayer::setBackend(MediaBackend* backend)
{
    // The old backend is detached before the new one is attached, so only one backend reports to
    // this player.
    if (m_backend)
        m_backend->setListener(nullptr);
    m_backend = backend;
    if (m_backend)
        m_backend->setListener(this);
}

const MediaItem* MediaPlayer::shownImage() const
{
    const std::vector<MediaItem>& images = list(MediaList::Images);
    // The result is null when no image is chosen, or when the stored index lies past a list that
    // was read again.
    return m_imageIndex >= 0 && m_imageIndex < int(images.size()) ? &images[std::size_t(m_imageIndex)]
                                                                  : nullptr;
}

std::string MediaPlayer::mediaItemName(MediaList which, int index) const
{
    const std::vector<MediaItem>& items = list(which);
    return index >= 0 && index < int(items.size()) ? items[std::size_t(index)].text1 : std::string();
}

void MediaPlayer::readMediaLists(const std::string& folder)
{
    FolderPath path;
    path.set(folder);
    static constexpr const char* kFiles[] = { "movies.dat", "images.dat", "audio.dat" };
    static constexpr MediaList kLists[] = { MediaList::Movies, MediaList::Images, MediaList::Audio };
    for (int i = 0; i < 3; ++i) {
        // The list is cleared here because readMediaList leaves it untouched when the file does
        // not open; a missing file therefore gives an empty list, not old entries.
        list(kLists[i]).clear();
        readMediaList(path, kFiles[i], list(kLists[i]), kMaxMediaItems);
    }
}

bool MediaPlayer::screenFilesOf(MediaList which, int index, ScreenFiles& files) const
{
    std::vector<std::string> lines;
    if (!readSlideText(list(which), index, lines, subtitlesChooseSecondFile()))
        return false;
    files = screenFiles(lines, mirroredSlaveCount());
    return true;
}

bool MediaPlayer::playItem(MediaList which, int index)
{
    ScreenFiles files;
    if (!screenFilesOf(which, index, files))
        return false;
    // The slaves get their names even when the master's own slot turns out to be empty.
    if (SyncSender* s = mirrorSender(); s && !files.slaves.empty())
        s->sendMediaFile(uint8_t(index), files.slaves);
    if (files.master.empty()) {
        reportMediaProblem("entry " + std::to_string(index) + " names no file for this screen");
        return false;
    }
    openMediaFile(files.master);
    return true;
}

bool MediaPlayer::showImage(int index)
{
    ScreenFiles files;
    if (!screenFilesOf(MediaList::Images, index, files))
        return false;
    if (SyncSender* s = mirrorSender(); s && !files.slaves.empty())
        s->sendImageFile(uint8_t(index), files.slaves);
    if (files.master.empty()) {
        reportMediaProblem("image " + std::to_string(index) + " names no file for this screen");
        return false;
    }
    // The shown index changes only once a file for this screen is found.
    m_imageIndex = index;
    setPictureFile(m_imagePicture, files.master);
    return true;
}

void MediaPlayer::showImageFile(int index, const std::string& path)
{
    if (path.empty())
        return;
    // The index is stored without a check; shownImage yields null for an index outside the images
    // list.
    enterImageScreen();
    m_imageIndex = index;
    setPictureFile(m_imagePicture, path);
}

bool MediaPlayer::isPictureShown() const
{
    const MediaItem* item = shownImage();
    return screenModes().screenMode == SCREEN_IMAGE && item && item->kind == MEDIA_PICTURE;
}

void MediaPlayer::addMediaItem(int subKind, const std::string& text1, const std::string& text2)
{
    MediaList which = MediaList::Images;
    uint8_t kind = MEDIA_IMAGE;
    // Sub-kinds 0 and 1 both go to the images list, as image and as picture; 2 is a movie and 3 is
    // audio; any other value adds nothing.
    switch (subKind) {
    case 0:
        break;
    case 1:
        kind = MEDIA_PICTURE;
        break;
    case 2:
        which = MediaList::Movies;
        kind = MEDIA_MOVIE;
        break;
    case 3:
        which = MediaList::Audio;
        kind = MEDIA_AUDIO;
        break;
    default:
        return;
    }
    std::vector<MediaItem>& items = list(which);
    if (int(items.size()) >= kMaxMediaItems)
        return;
    // Entries added here have empty screen-list file names.
    items.push_back({ {}, {}, kind, text1, text2 });
}

void MediaPlayer::openMediaFile(const std::string& path)
{
    // The previous media's length, path and video size are reset before any check, so none of them
    // carries over to this file.
    m_open = true;
    setMediaFadeActive(true);
    setMediaFadeValue(0.0f);
    m_playing = false;
    m_length = 0;
    m_openPath = path;
    resetVideo();
    if (path.empty()) {
        reportMediaProblem("no file to open");
        return;
    }
    if (!m_backend) {
        reportMediaProblem("no player for " + path);
        return;
    }
    // The player reads files only: a device or a FIFO would feed it without end or hold it.
    std::error_code error;
    // The error_code overload does not throw: a missing path gives a status for which exists() is
    // false, and the path still goes to the backend.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        reportMediaProblem(path + " is not a regular file");
        return;
    }
    m_backend->open(path);
}

void MediaPlayer::close()
{
    if (m_backend)
        m_backend->close();
    m_open = false;
    m_playing = false;
    m_length = 0;
    m_openPath.clear();
    resetVideo();
}

void MediaPlayer::play()
{
    // Play does nothing until a file has been opened.
    if (!m_open)
        return;
    setMediaFadeActive(true);
    if (m_backend)
        m_backend->play();
    m_playing = true;
}

void MediaPlayer::pause()
{
    if (m_backend && m_open)
        m_backend->pause();
    m_playing = false;
}

void MediaPlayer::setFrame(int64_t position)
{
    // Every seek pauses first.
    pause();
    if (m_backend && m_open)
        m_backend->seek(std::max<int64_t>(0, position) / kMediaUnitsPerMs);
}

void MediaPlayer::toStart()
{
    setFrame(0);
}

void MediaPlayer::toStop()
{
    // m_length stays 0 until mediaLoaded sets it, so before that this seeks to the start.
    setFrame(m_length);
}

void MediaPlayer::seekBy(double fraction)
{
    if (!m_backend || !m_open || m_length <= 0)
        return;
    // With a length of 600000 units, a current frame of 100000 and a fraction of 0.1, the target
    // is 160000; it is clamped to the range 0 to length.
    const double target = double(mediaFrame()) + fraction * double(m_length);
    m_backend->seek(int64_t(std::clamp(target, 0.0, double(m_length))) / kMediaUnitsPerMs);
}

int64_t MediaPlayer::mediaFrame() const
{
    return m_backend && m_open ? m_backend->positionMs() * kMediaUnitsPerMs : 0;
}

void MediaPlayer::mediaLoaded()
{
    if (!m_open || !m_backend)
        return;
    // The length is known only once the backend reports that the media has loaded.
    m_length = m_backend->durationMs() * kMediaUnitsPerMs;
    requestSceneRedraw();
}

void MediaPlayer::mediaFrameReady()
{
    if (!m_open)
        return;
    // A frame has arrived since the last upload whenever m_frameSerial differs from
    // m_uploadedSerial.
    ++m_frameSerial;
    requestSceneRedraw();
}

void MediaPlayer::mediaError(const std::string& message)
{
    // The open file's path is put before the message when there is one.
    reportMediaProblem((m_openPath.empty() ? std::string() : m_openPath + ": ") + message);
}

void MediaPlayer::resetVideo()
{
    m_videoWidth = m_videoHeight = 0;
    // Setting both serials equal means that no frame from before the reset counts as new.
    m_uploadedSerial = m_frameSerial;
}
