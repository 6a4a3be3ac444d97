#pragma once
// Spacecraft: bodies that move along tabulated trajectories. Each one is described by a small text
// file of the spacecraft folder that names a 3DS model and a binary trajectory of time-stamped
// positions. The list loads them at start-up, interpolates every position when the scene time
// changes; its drawers (SpacecraftDrawer.h) draw each spacecraft's model turned towards the Earth,
// its label and its trajectory up to the current time.
//
// Trajectory samples are heliocentric ecliptic J2000 positions: AU in the file, scene units
// (parsecs) in memory; times are JD.

#include <core/model/DataFolders.h>
#include <foundation/DateTime.h>
#include <foundation/FolderPath.h>
#include <foundation/Vector3.h>
#include <solarsystem/SceneTimeStep.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ModelCache;

struct TrajectorySample {
    JD jd = 0.0;
    double x = 0.0; // scene units
    double y = 0.0;
    double z = 0.0;
};

class Spacecraft {
public:
    // The definition file: "Name:", "DisplayName:", "Model:" (loaded into `models`) and "Orbit:"
    // (file names placed in `folder`, any folder part of the value dropped), "Size:". False only
    // when it does not open.
    bool readDefinition(const std::string& path, const FolderPath& folder, ModelCache& models);
    // The trajectory: 32-byte little-endian records {JD, x, y, z} (AU), read until fewer than four
    // values remain. The samples must be finite and in ascending time; otherwise the spacecraft
    // keeps no samples. False (console message) when the file does not open (the samples stay as
    // they were) or is malformed.
    bool readTrajectory(const std::string& path);

    // Linear interpolation between the samples that bracket t; the first or the last sample
    // before or after them; the Sun (origin) when there are none.
    Vector3d positionAt(JD t) const;
    // position at t.
    void updatePosition(JD t) { position = positionAt(t); }

    int32_t index = -1; // position in the list
    int32_t modelIndex = -1; // model cache entry, -1 = none
    float size = 0.0f; // the "Size:" value (not used for drawing)
    std::string displayName;
    std::string name; // target names ("Spacecraft." + name), show and hide lists
    uint8_t visible = 0;
    std::vector<TrajectorySample> samples;
    Vector3d position; // at the last update, scene units
};

class SpacecraftList : public TimeSteppedBodies<std::unique_ptr<Spacecraft>> {
public:
    // Every ".dat" definition of the folder for the display language, in name order, their models
    // loaded into `models`; a definition that does not open is skipped. Returns the number of
    // spacecraft added.
    int loadFolder(const FolderPath& folder, ModelCache& models);
    // The spacecraft folder (data folder slot 3).
    int loadFolder(ModelCache& models) { return loadFolder(dataFolder(DataFolder::Spacecraft), models); }

    // Time: updatePositions, setSceneTime (TimeSteppedBodies).
    // Null for an index out of range.
    const Spacecraft* spacecraftAt(int i) const;
    // The display name of spacecraft i (information texts, menu titles); empty out of range.
    std::string nameAt(int i) const;
    // The name under which spacecraft i is a target ("Spacecraft." + it); "none" out of range.
    std::string displayNameAt(int i) const;
    // The position at the last update; `position` is left untouched out of range.
    void positionAt(int i, Vector3d& position) const;

    void setVisible(bool on) { m_visible = on; }
    bool visible() const { return m_visible; }
    void setLabelsVisible(bool on) { m_labels = on; }
    bool labelsVisible() const { return m_labels; }
    void setTrajectoriesVisible(bool on) { m_trajectories = on; }
    bool trajectoriesVisible() const { return m_trajectories; }

    // Blank-separated names; "All" stands for every spacecraft; every match changes.
    void show(std::string_view list) { setVisibleByList(list, 1); }
    void hide(std::string_view list) { setVisibleByList(list, 0); }
    // The mark of spacecraft i; false (nothing changed) for an index out of range.
    bool setVisibleAt(int i, bool shown);
    // The first spacecraft at or after index `from` whose name (its show/hide and target name) equals
    // the text; -1 when none.
    int indexOf(std::string_view name, int from = 0) const;
    bool isVisibleByName(const std::string& name) const;
    bool anyVisible() const;
    std::string visibilityScript() const;

    // Empties the list and puts the flags back on (tests).
    void clear();

private:
    void setVisibleByList(std::string_view list, uint8_t value);

    bool m_visible = true;
    bool m_labels = true;
    bool m_trajectories = true;
};
