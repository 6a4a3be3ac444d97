#pragma once
// The containers of what the view shows in place of, or over, the scene: movies (Lua global
// Movies), sounds (Audio), still images (Images), the three 3-D charts (Charts) and the title
// sequence (Titles). Each keeps a current index into its list, shows and hides, steps through the
// list and selects by index or name; Movies and Audio also steer the one player they share. The
// lists, the player, the image and chart displays and the titles belong to the core; these are
// facades over core/model/SceneServices.h, core/model/MediaTitles.h, core/model/ScreenModes.h and
// core/overlays/Titles.h. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <cstdint>
#include <string>

namespace vln {

// What one list is made of: its Lua global, its entries and its display, as plain functions.
struct MediaListTraits {
    const char* globalName;
    int (*count)();
    // The name of an entry inside the list.
    std::string (*entryName)(int index);
    bool (*shown)();
    // Whether the state text writes the shown line as true (of the player's two users only the
    // one whose list opened it last).
    bool (*savesShown)();
    void (*show)(int index);
    void (*hide)();
    // Shows entry n while the list is shown.
    void (*select)(int index);
    // The titles pass every change of the index on, shown or not.
    bool selectsWhileHidden;
};

// What the five share; the traits supply the list and the display.
class MediaListBase {
public:
    // Selecting: the index changes (when the new one is accepted), then, while shown, the entry is
    // shown and a redraw requested. setIndex accepts 0..count-1 only; next and prev wrap and do
    // nothing on an empty list; last gives count - 1 (-1 when empty).
    void setIndex(int index);
    int getIndex() const { return m_index; }
    void next();
    void prev();
    void first();
    void last();
    // Every entry named exactly `name` becomes the index in turn (the last one wins); while shown,
    // the current entry is shown again even when none matched.
    void setName(const std::string& name);
    // The name of the current entry, or of entry i; "None" outside the list.
    std::string getName() const;
    std::string getName(int index) const;

    // Shows the current entry or hides; an unchanged visibility does nothing, a change requests a
    // redraw.
    void setVisible(bool on);
    bool getVisible() const { return m_traits.shown(); }
    void toggle();

    // "<Global>.visible = %s;" and "<Global>.index = %i;".
    std::string stateText() const;

protected:
    explicit MediaListBase(const MediaListTraits& traits)
        : m_traits(traits)
    {
    }
    ~MediaListBase() = default;

    int count() const { return m_traits.count(); }

private:
    void changeIndex(int index);

    const MediaListTraits& m_traits;
    int32_t m_index = 0;
};

// The container class T of the list described by `traits`.
template <class T, const MediaListTraits& traits>
class MediaListContainer : public SingleContainer<T>, public MediaListBase {
public:
    std::string getState() override { return stateText(); }

protected:
    MediaListContainer()
        : MediaListBase(traits)
    {
    }
};

extern const MediaListTraits movieListTraits;
extern const MediaListTraits audioListTraits;
extern const MediaListTraits imageListTraits;
extern const MediaListTraits chartListTraits;
extern const MediaListTraits titleListTraits;

// The playback of the shared player (Movies and Audio): everything acts on what the player has
// open, whichever list opened it, and nothing when nothing is open. Positions are the player's
// 64-bit seek units carried as Lua numbers; none of these asks for a redraw.
class MediaPlayback {
public:
    void play();
    void pause();
    void setPlaying(bool on);
    bool getPlaying() const;
    void togglePlaying();
    // A seek (which pauses); a non-finite position is refused.
    void setFrame(double position);
    double getFrame() const;
    // Accepted and ignored.
    void setFrameLength(double) { }
    double getFrameLength() const;
};

class Movies final : public MediaListContainer<Movies, movieListTraits>, public MediaPlayback {
public:
    int getNumMovies() const { return count(); }
};

class Audio final : public MediaListContainer<Audio, audioListTraits>, public MediaPlayback {
public:
    int getNumAudio() const { return count(); }
};

class Images final : public MediaListContainer<Images, imageListTraits> {
public:
    int getNumImages() const { return count(); }
};

// The charts: 0 planets, 1 trans-Neptunian objects, 2 colour and temperature of stars. Hiding
// returns to the on-screen menu, or to the scene when no menu level is open.
class Charts final : public MediaListContainer<Charts, chartListTraits> {
public:
    int getNumCharts() const { return count(); }
};

// The title kinds: 0 credits, 1 notices, 2 the theatre's title, 3 the show's title. Showing always
// starts with kind 0 (the index stays); every change of the index selects that kind, which acts
// only while the titles are shown.
class Titles final : public MediaListContainer<Titles, titleListTraits> {
public:
    int getNumTitles() const { return count(); }
};

} // namespace vln
