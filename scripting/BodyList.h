#pragma once
// The five body-list containers (Lua globals Satellites, Spacecrafts, Asteroids, TNObjects and
// Comets): one template over a small traits struct per list. Each container switches its whole
// list's drawing, labels and orbit lines, shows and hides single members, and writes both kinds of
// setting into the state script. It keeps nothing itself: the list-wide switches are the scene
// state's display flags of the list's class (spacecraft: the spacecraft list's three flags), the
// member marks live in the catalogues. GUI thread only.
//
// A property setter given the present value does nothing; otherwise it stores the value through
// its owner (the display flags and the Oort cloud are mirrored to the slaves) and requests a
// redraw. A toggle always changes and redraws. show and hide take a blank-separated list in which
// "All" stands for every member of the list; they change every member a piece matches, then
// request a redraw.

#include <scripting/ContainerSupport.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vln {

// What each list answers; the definitions are in BodyList.cpp.
//   name                 the Lua global, which starts every state line
//   hasSelectedOnly      the list has the selectedOnly switch
//   hasOort              the list has the oort switch (the Oort cloud)
//   flag(bit), setFlag   the list-wide switches by display bit (DISPLAY_VISIBLE, DISPLAY_LABELS,
//                        DISPLAY_ORBITS, DISPLAY_SELECTED_ONLY)
//   show, hide           member marks by list text
//   isVisible            the mark of the first member the key names; false when none
//   memberScript         the Lua lines that restore the marks
struct SatelliteListTraits {
    static constexpr const char* name = "Satellites";
    static constexpr bool hasSelectedOnly = true;
    static constexpr bool hasOort = false;
    static bool flag(uint8_t bit);
    static void setFlag(uint8_t bit, bool on);
    static void show(std::string_view list);
    static void hide(std::string_view list);
    static bool isVisible(const std::string& key);
    static std::string memberScript();
};

// Spacecraft: the three flags of the spacecraft list (not mirrored); every changed member mark goes
// through the scene state's by-index setter, which mirrors it.
struct SpacecraftListTraits {
    static constexpr const char* name = "Spacecrafts";
    static constexpr bool hasSelectedOnly = false;
    static constexpr bool hasOort = false;
    static bool flag(uint8_t bit);
    static void setFlag(uint8_t bit, bool on);
    static void show(std::string_view list);
    static void hide(std::string_view list);
    static bool isVisible(const std::string& key);
    static std::string memberScript();
};

// Asteroids and trans-Neptunian objects share the minor-body catalogue: keys are catalogue
// numbers, or names for members the number does not find.
struct AsteroidListTraits {
    static constexpr const char* name = "Asteroids";
    static constexpr bool hasSelectedOnly = true;
    static constexpr bool hasOort = false;
    static bool flag(uint8_t bit);
    static void setFlag(uint8_t bit, bool on);
    static void show(std::string_view list);
    static void hide(std::string_view list);
    static bool isVisible(const std::string& key);
    static std::string memberScript();
};

struct TnoListTraits {
    static constexpr const char* name = "TNObjects";
    static constexpr bool hasSelectedOnly = true;
    static constexpr bool hasOort = true;
    static bool flag(uint8_t bit);
    static void setFlag(uint8_t bit, bool on);
    static void show(std::string_view list);
    static void hide(std::string_view list);
    static bool isVisible(const std::string& key);
    static std::string memberScript();
};

struct CometListTraits {
    static constexpr const char* name = "Comets";
    static constexpr bool hasSelectedOnly = true;
    static constexpr bool hasOort = false;
    static bool flag(uint8_t bit);
    static void setFlag(uint8_t bit, bool on);
    static void show(std::string_view list);
    static void hide(std::string_view list);
    static bool isVisible(const std::string& key);
    static std::string memberScript();
};

template <class Traits> class BodyList final : public SingleContainer<BodyList<Traits>> {
public:
    // The new object becomes the instance.
    BodyList() = default;
    ~BodyList() = default;

    // The list-wide lines (visible, labels, orbits, then selectedOnly and oort where the list has
    // them), then the member script.
    std::string getState() override;

    // The list is drawn.
    bool getVisible() const;
    void setVisible(bool on);
    void toggle();
    // Member names are drawn.
    bool getLabels() const;
    void setLabels(bool on);
    void toggleLabels();
    // Orbit lines (spacecraft: trajectories) are drawn.
    bool getOrbits() const;
    void setOrbits(bool on);
    void toggleOrbits();
    // Only the members marked visible are drawn.
    bool getSelectedOnly() const requires Traits::hasSelectedOnly;
    void setSelectedOnly(bool on) requires Traits::hasSelectedOnly;
    void toggleSelectedOnly() requires Traits::hasSelectedOnly;
    // The Oort cloud is drawn.
    bool getOort() const requires Traits::hasOort;
    void setOort(bool on) requires Traits::hasOort;
    void toggleOort() requires Traits::hasOort;

    // Marks the listed members visible or hidden, then requests a redraw.
    void show(std::string_view list);
    void hide(std::string_view list);
    // The mark of the first member with that key; false when none has it.
    bool isVisible(const std::string& key) const;

private:
    void setSwitch(uint8_t bit, bool on);
    void toggleSwitch(uint8_t bit);
    // What getOort answers, for the members that change it: clang instantiates the bodies of the
    // constrained members for every list, where a call to another constrained member does not
    // compile.
    static bool oortVisible();
};

using Satellites = BodyList<SatelliteListTraits>;
using Spacecrafts = BodyList<SpacecraftListTraits>;
using Asteroids = BodyList<AsteroidListTraits>;
using TNObjects = BodyList<TnoListTraits>;
using Comets = BodyList<CometListTraits>;

} // namespace vln
