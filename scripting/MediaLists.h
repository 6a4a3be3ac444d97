#pragma once
// The containers of what the view shows in place of, or over, the scene: movies (Lua global
// Movies), sounds (Audio), still images (Images), the three 3-D charts (Charts) and the title
// sequence (Titles). Each keeps a current index into its list, shows and hides, steps through the
// list and selects by index or name; Movies and Audio also steer the one player they share. The
// lists, the player, the image and chart displays and the titles belong to the core; these are
// facades over core/SceneServices.h, core/MediaTitles.h, core/ScreenModes.h and core/Titles.h.
// GUI thread only.

#include <scripting/ContainerSupport.h>

#include <cstdint>
#include <string>

namespace vln {

// What the five share. T supplies the list and the display through the virtual hooks.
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
    bool getVisible() const { return shown(); }
    void toggle();

    // "<Global>.visible = %s;" and "<Global>.index = %i;".
    std::string stateText() const;

protected:
    MediaListBase() = default;
    ~MediaListBase() = default;

    virtual const char* globalName() const = 0;
    virtual int count() const = 0;
    // The name of an entry inside the list.
    virtual std::string entryName(int index) const = 0;
    virtual bool shown() const = 0;
    // Whether the state text writes the shown line as true (of the player's two users only the
    // one whose list opened it last).
    virtual bool savesShown() const { return shown(); }
    virtual void show(int index) = 0;
    virtual void hide() = 0;
    // Shows entry n while the list is shown.
    virtual void select(int index) = 0;
    // The titles pass every change of the index on, shown or not.
    virtual bool selectsWhileHidden() const { return false; }

private:
    void changeIndex(int index);

    int32_t m_index = 0;
};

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

class Movies final : public SingleContainer<Movies>, public MediaListBase, public MediaPlayback {
public:
    Movies() = default;
    std::string getState() override { return stateText(); }
    int getNumMovies() const { return count(); }

protected:
    const char* globalName() const override { return "Movies"; }
    int count() const override;
    std::string entryName(int index) const override;
    bool shown() const override;
    bool savesShown() const override;
    void show(int index) override;
    void hide() override;
    void select(int index) override { show(index); }
};

class Audio final : public SingleContainer<Audio>, public MediaListBase, public MediaPlayback {
public:
    Audio() = default;
    std::string getState() override { return stateText(); }
    int getNumAudio() const { return count(); }

protected:
    const char* globalName() const override { return "Audio"; }
    int count() const override;
    std::string entryName(int index) const override;
    bool shown() const override;
    bool savesShown() const override;
    void show(int index) override;
    void hide() override;
    void select(int index) override { show(index); }
};

class Images final : public SingleContainer<Images>, public MediaListBase {
public:
    Images() = default;
    std::string getState() override { return stateText(); }
    int getNumImages() const { return count(); }

protected:
    const char* globalName() const override { return "Images"; }
    int count() const override;
    std::string entryName(int index) const override;
    bool shown() const override;
    void show(int index) override;
    void hide() override;
    void select(int index) override { show(index); }
};

// The charts: 0 planets, 1 trans-Neptunian objects, 2 colour and temperature of stars. Hiding
// returns to the on-screen menu, or to the scene when no menu level is open.
class Charts final : public SingleContainer<Charts>, public MediaListBase {
public:
    Charts() = default;
    std::string getState() override { return stateText(); }
    int getNumCharts() const { return count(); }

protected:
    const char* globalName() const override { return "Charts"; }
    int count() const override { return 3; }
    std::string entryName(int index) const override;
    bool shown() const override;
    void show(int index) override;
    void hide() override;
    void select(int index) override { show(index); }
};

// The title kinds: 0 credits, 1 notices, 2 the theatre's title, 3 the show's title. Showing always
// starts with kind 0 (the index stays); every change of the index selects that kind, which acts
// only while the titles are shown.
class Titles final : public SingleContainer<Titles>, public MediaListBase {
public:
    Titles() = default;
    std::string getState() override { return stateText(); }
    int getNumTitles() const { return count(); }

protected:
    const char* globalName() const override { return "Titles"; }
    int count() const override { return 4; }
    std::string entryName(int index) const override;
    bool shown() const override;
    void show(int index) override;
    void hide() override;
    void select(int index) override;
    bool selectsWhileHidden() const override { return true; }
};

} // namespace vln
