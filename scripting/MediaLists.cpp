/*
 * Implements the five script-facing media lists and the playback controls over the core's media
 * services. MediaListBase keeps only an index and routes every display action through the function
 * pointers of its traits. The traits tables at the end bind each list to its count, names, show,
 * hide and select functions. Movies and Audio share one player, so playItem records in
 * playerOpener which list last opened it, and playerOpenedBy answers true only for that list while
 * the player is open. Each playback call checks that media is open before acting.
 */
#include <scripting/MediaLists.h>

#include <core/host/TranslatedText.h>
#include <core/model/MediaTitles.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/overlays/Titles.h>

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
    // The index is stored as given; range checks are left to the callers. Selecting happens while
    // the list is shown, or always when the traits ask for it (titles). Only a shown list requests
    // a redraw.
    m_index = index;
    const bool visible = m_traits.shown();
    if (visible || m_traits.selectsWhileHidden)
        m_traits.select(m_index);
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
    // Wraps forwards: with 3 entries, index 2 goes to 0. An empty list is left unchanged, which
    // also avoids a modulo by zero.
    const int n = count();
    if (n > 0)
        changeIndex((m_index + 1) % n);
}

void MediaListBase::prev()
{
    const int n = count();
    // Wraps backwards, and any index at or below 0 counts as the start: with 3 entries, 0 or -1
    // gives 2.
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
    // Starts from the current index, so when no name matches, changeIndex re-selects the present
    // entry.
    int index = m_index;
    for (int i = 0, n = count(); i < n; ++i) {
        if (m_traits.entryName(i) == name)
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
    return m_traits.entryName(index);
}

void MediaListBase::setVisible(bool on)
{
    // Compares with what the display reports, not with a stored flag, so a change made elsewhere
    // is respected.
    if (on == m_traits.shown())
        return;
    if (on)
        m_traits.show(m_index);
    else
        m_traits.hide();
    requestContainerRedraw();
}

void MediaListBase::toggle()
{
    setVisible(!m_traits.shown());
}

std::string MediaListBase::stateText() const
{
    std::string text;
    StateContainer::appendStateLine(
        text, "%s.visible = %s;", m_traits.globalName, boolText(m_traits.savesShown()));
    StateContainer::appendStateLine(text, "%s.index = %i;", m_traits.globalName, int(m_index));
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
    // The literal rounds to the double 2^63, so the >= test catches it before a conversion that
    // would overflow. For example, 1e19 saturates to INT64_MAX, while -2.5 truncates toward zero
    // to -2.
    const int64_t frame = position >= limit ? std::numeric_limits<int64_t>::max()
        : position <= -limit                ? std::numeric_limits<int64_t>::min()
                                            : int64_t(position);
    setMediaFrame(frame);
}

double MediaPlayback::getFrame() const
{
    // Reports 0 while nothing is open instead of asking the player.
    return media().isMediaOpen() ? double(mediaFrame()) : 0.0;
}

double MediaPlayback::getFrameLength() const
{
    return media().isMediaOpen() ? double(mediaFrameLength()) : 0.0;
}

// ---- The lists ----

namespace {

template <MediaList list> int itemCount()
{
    return media().mediaListCount(list);
}

template <MediaList list> std::string itemName(int index)
{
    return media().mediaItemName(list, index);
}

bool playerOpen()
{
    return media().isMediaOpen();
}

// Being open is not enough, because the other list may have opened the player.
template <MediaList list> bool playerOpenedBy()
{
    return playerOpen() && playerOpener == list;
}

// The opener changes only when the play function reports success, so a failed play keeps the
// previous opener.
template <MediaList list, bool (*play)(int)> void playItem(int index)
{
    if (play(index))
        playerOpener = list;
}

void showImage(int index)
{
    showImageItem(index);
}

bool imageShown()
{
    return screenMode() == SCREEN_IMAGE;
}

std::string chartName(int index)
{
    static const char* const names[] = { "Planets", "TNOs", "Color and Temperature of Stars" };
    // The index picks from names directly; chartListTraits reports a count of 3, matching the
    // table's length.
    return translatedText("3DChart", names[index]);
}

bool chartShown()
{
    return screenMode() == SCREEN_CHART;
}

void showChartItem(int index)
{
    // Narrowed to the byte the core's chart call takes.
    showChart(uint8_t(index));
}

std::string titleName(int index)
{
    static const char* const names[] = { "Credits", "Notices", "Aveq Theater", "Title" };
    return translatedText("Titles", names[index]);
}

bool titlesShown()
{
    return screenMode() == SCREEN_TITLE;
}

// The index is ignored: opening always starts the titles anew, and the kind is chosen through
// selectTitle.
void showTitles(int)
{
    sceneServices().titles->openTitles();
}

void hideTitles()
{
    setTitlesVisible(false);
}

} // namespace

// Fields follow MediaListTraits in order. For movies and audio, both show and select play the
// entry through playItem.
const MediaListTraits movieListTraits = { "Movies", itemCount<MediaList::Movies>, itemName<MediaList::Movies>,
    playerOpen, playerOpenedBy<MediaList::Movies>, playItem<MediaList::Movies, playMovieItem>, closeMedia,
    playItem<MediaList::Movies, playMovieItem>, false };

const MediaListTraits audioListTraits = { "Audio", itemCount<MediaList::Audio>, itemName<MediaList::Audio>,
    playerOpen, playerOpenedBy<MediaList::Audio>, playItem<MediaList::Audio, playAudioItem>, closeMedia,
    playItem<MediaList::Audio, playAudioItem>, false };

// Images and charts have no shared opener, so savesShown is the same function as shown.
const MediaListTraits imageListTraits = { "Images", itemCount<MediaList::Images>, itemName<MediaList::Images>,
    imageShown, imageShown, showImage, closeImage, showImage, false };

const MediaListTraits chartListTraits = { "Charts", [] { return 3; }, chartName, chartShown, chartShown,
    showChartItem, closeChart, showChartItem, false };

// The last field is true, so every index change reaches selectTitle, shown or not, while show
// opens the titles.
const MediaListTraits titleListTraits = { "Titles", [] { return 4; }, titleName, titlesShown, titlesShown,
    showTitles, hideTitles, selectTitle, true };

} // namespace vln
