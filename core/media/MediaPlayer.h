#pragma once
// The media of the core: the three media lists, the one movie and sound player (over a
// MediaBackend), the image screen's picture, and the video drawn in the view while media is open.
// It is the MediaServices of core/model/SceneServices.h; the mirrored commands around it are in
// core/model/MediaTitles.h. Positions are 64-bit, 100 ns units (the backend's milliseconds x 10000).
// GUI thread; drawing with the view's context current.

#include <core/media/MediaLists.h>
#include <core/model/SceneServices.h>
#include <core/render/Picture.h>
#include <foundation/MediaBackend.h>
#include <foundation/gl/GlObjects.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The rectangle (window pixels from the top left) in which a source of sourceWidth x sourceHeight
// plays in a view of width x height: as large as its aspect allows, centred, truncated to whole
// pixels.
struct VideoRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const VideoRect&) const = default;
};
VideoRect fitVideo(int sourceWidth, int sourceHeight, int width, int height);

inline constexpr int64_t kMediaUnitsPerMs = 10000; // 100 ns units

class MediaPlayer : public MediaServices, private MediaBackend::Listener {
public:
    // The backend is not owned; null opens nothing (each open is reported).
    explicit MediaPlayer(MediaBackend* backend = nullptr);
    ~MediaPlayer() override;
    void setBackend(MediaBackend* backend);

    std::vector<MediaItem>& list(MediaList which) { return m_lists[std::size_t(which)]; }
    const std::vector<MediaItem>& list(MediaList which) const { return m_lists[std::size_t(which)]; }
    int imageIndex() const { return m_imageIndex; }
    Picture& imagePicture() { return m_imagePicture; }
    // The image entry on the image screen; null when the index is not in the list (a slave whose
    // list lacks it).
    const MediaItem* shownImage() const;

    // --- MediaServices ---
    bool isMediaOpen() const override { return m_open; }
    bool isPlaying() const override { return m_playing; }
    void close() override;
    void play() override;
    void pause() override;
    void toStart() override;
    void toStop() override;
    void seekBy(double fraction) override;
    void setFrame(int64_t position) override;
    bool showImage(int index) override;
    bool isPictureShown() const override;
    void openMediaFile(const std::string& path) override;
    void showImageFile(int index, const std::string& path) override;
    void addMediaItem(int subKind, const std::string& text1, const std::string& text2) override;
    int mediaListCount(MediaList which) const override { return int(list(which).size()); }
    std::string mediaItemName(MediaList which, int index) const override;
    bool playMovieItem(int index) override { return playItem(MediaList::Movies, index); }
    bool playAudioItem(int index) override { return playItem(MediaList::Audio, index); }
    int64_t mediaFrame() const override;
    int64_t mediaFrameLength() const override { return m_length; }
    void readMediaLists(const std::string& folder) override;
    bool drawVideo(int width, int height) override;
    void releaseClosedVideo() override;

    // Lets the video texture go (the view's context current).
    void releaseResources();

private:
    // MediaBackend::Listener
    void mediaLoaded() override;
    void mediaFrameReady() override;
    void mediaError(const std::string& message) override;

    bool playItem(MediaList which, int index);
    // The screen files of entry `index` (subtitles choose the second file); false when unread.
    bool screenFilesOf(MediaList which, int index, ScreenFiles& files) const;
    void resetVideo();

    MediaBackend* m_backend = nullptr;
    std::array<std::vector<MediaItem>, 3> m_lists;
    bool m_open = false;
    bool m_playing = false;
    int64_t m_length = 0;
    std::string m_openPath;
    int m_imageIndex = 0;
    Picture m_imagePicture;
    // The video frame: counted as it arrives, uploaded at the next draw.
    uint64_t m_frameSerial = 0;
    uint64_t m_uploadedSerial = 0;
    GlTexture m_videoTexture;
    int m_textureWidth = 0, m_textureHeight = 0; // the texture's power-of-two size
    int m_videoWidth = 0, m_videoHeight = 0; // the frame's size in it
};

// The image screen (SCREEN_IMAGE): a picture entry on the overlay frame, an image entry on the menu
// surface with its caption above it.
void drawImageScreen(MediaPlayer& player);

// Writes a console line (the script console and stderr).
void reportMediaProblem(const std::string& message);
