#include <scripting/MediaLists.h>

#include <core/MediaTitles.h>
#include <core/SceneServices.h>
#include <core/ScreenModes.h>
#include <core/Titles.h>
#include <core/TranslatedText.h>

#include <cmath>
#include <limits>

namespace vln {

namespace {

MediaServices& media()
{
    return *sceneServices().media;
}

uint8_t screenMode()
{
    return screenModes().screenMode;
}

// Which of the two lists last opened an entry in the player: only that one writes its state as
// shown, so that a saved scene reopens what was open (the player itself does not tell).
MediaList playerOpener = MediaList::Movies;

} // namespace

// ---- The list ----

void MediaListBase::changeIndex(int index)
{
    m_index = index;
    const bool visible = shown();
    if (visible || selectsWhileHidden())
        select(m_index);
    if (visible)
        requestContainerRedraw();
}

void MediaListBase::setIndex(int index)
{
    if (index >= 0 && index < count())
        changeIndex(index);
}

void MediaListBase::next()
{
    const int n = count();
    if (n > 0)
        changeIndex((m_index + 1) % n);
}

void MediaListBase::prev()
{
    const int n = count();
    if (n > 0)
        changeIndex(m_index <= 0 ? n - 1 : m_index - 1);
}

void MediaListBase::first()
{
    changeIndex(0);
}

void MediaListBase::last()
{
    changeIndex(count() - 1);
}

void MediaListBase::setName(const std::string& name)
{
    int index = m_index;
    for (int i = 0, n = count(); i < n; ++i) {
        if (entryName(i) == name)
            index = i;
    }
    changeIndex(index);
}

std::string MediaListBase::getName() const
{
    return getName(m_index);
}

std::string MediaListBase::getName(int index) const
{
    if (index < 0 || index >= count())
        return "None";
    return entryName(index);
}

void MediaListBase::setVisible(bool on)
{
    if (on == shown())
        return;
    if (on)
        show(m_index);
    else
        hide();
    requestContainerRedraw();
}

void MediaListBase::toggle()
{
    setVisible(!shown());
}

std::string MediaListBase::stateText() const
{
    std::string text;
    StateContainer::appendStateLine(text, "%s.visible = %s;", globalName(), boolText(savesShown()));
    StateContainer::appendStateLine(text, "%s.index = %i;", globalName(), int(m_index));
    return text;
}

// ---- The player ----

void MediaPlayback::play()
{
    if (media().isMediaOpen())
        playMedia();
}

void MediaPlayback::pause()
{
    if (media().isMediaOpen())
        pauseMedia();
}

void MediaPlayback::setPlaying(bool on)
{
    if (on)
        play();
    else
        pause();
}

bool MediaPlayback::getPlaying() const
{
    return media().isPlaying();
}

void MediaPlayback::togglePlaying()
{
    setPlaying(!getPlaying());
}

void MediaPlayback::setFrame(double position)
{
    if (!media().isMediaOpen() || !std::isfinite(position))
        return;
    // Saturated at the 64-bit range (2^63 itself is not a 64-bit value).
    constexpr double limit = 9223372036854775807.0;
    const int64_t frame = position >= limit ? std::numeric_limits<int64_t>::max()
        : position <= -limit                ? std::numeric_limits<int64_t>::min()
                                            : int64_t(position);
    setMediaFrame(frame);
}

double MediaPlayback::getFrame() const
{
    return media().isMediaOpen() ? double(mediaFrame()) : 0.0;
}

double MediaPlayback::getFrameLength() const
{
    return media().isMediaOpen() ? double(mediaFrameLength()) : 0.0;
}

// ---- Movies and sounds ----

int Movies::count() const
{
    return media().mediaListCount(MediaList::Movies);
}

std::string Movies::entryName(int index) const
{
    return media().mediaItemName(MediaList::Movies, index);
}

bool Movies::shown() const
{
    return media().isMediaOpen();
}

bool Movies::savesShown() const
{
    return shown() && playerOpener == MediaList::Movies;
}

void Movies::show(int index)
{
    if (playMovieItem(index))
        playerOpener = MediaList::Movies;
}

void Movies::hide()
{
    closeMedia();
}

int Audio::count() const
{
    return media().mediaListCount(MediaList::Audio);
}

std::string Audio::entryName(int index) const
{
    return media().mediaItemName(MediaList::Audio, index);
}

bool Audio::shown() const
{
    return media().isMediaOpen();
}

bool Audio::savesShown() const
{
    return shown() && playerOpener == MediaList::Audio;
}

void Audio::show(int index)
{
    if (playAudioItem(index))
        playerOpener = MediaList::Audio;
}

void Audio::hide()
{
    closeMedia();
}

// ---- Images ----

int Images::count() const
{
    return media().mediaListCount(MediaList::Images);
}

std::string Images::entryName(int index) const
{
    return media().mediaItemName(MediaList::Images, index);
}

bool Images::shown() const
{
    return screenMode() == SCREEN_IMAGE;
}

void Images::show(int index)
{
    showImageItem(index);
}

void Images::hide()
{
    closeImage();
}

// ---- Charts ----

std::string Charts::entryName(int index) const
{
    static const char* const names[] = { "Planets", "TNOs", "Color and Temperature of Stars" };
    return translatedText("3DChart", names[index]);
}

bool Charts::shown() const
{
    return screenMode() == SCREEN_CHART;
}

void Charts::show(int index)
{
    showChart(uint8_t(index));
}

void Charts::hide()
{
    closeChart();
}

// ---- Titles ----

std::string Titles::entryName(int index) const
{
    static const char* const names[] = { "Credits", "Notices", "Aveq Theater", "Title" };
    return translatedText("Titles", names[index]);
}

bool Titles::shown() const
{
    return screenMode() == SCREEN_TITLE;
}

void Titles::show(int)
{
    sceneServices().titles->openTitles();
}

void Titles::hide()
{
    setTitlesVisible(false);
}

void Titles::select(int index)
{
    selectTitle(index);
}

} // namespace vln
