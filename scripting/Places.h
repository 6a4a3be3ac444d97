#pragma once
// The Places container (Lua global Places): the scripting door to the places store (label groups,
// landscapes and places on the bodies) and to how places are shown: the pointer at the point of the
// body under the viewpoint (kept by the scene state, mirrored), the place labels and their size,
// and the landscape panoramas (kept by the store, not mirrored, no redraw). Its three adding
// operations are the vocabulary of the places file, which start-up runs as Lua: what that run adds
// is taken whole and counts in no memory limit of scripts (PlaceOrigin::PlacesFile), and the
// store's caps (PlaceList::maxPlaces and the others, one warning for a run of refused adds) and the
// memory limit hold what scripts add afterwards. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <string>

namespace vln {

class Places final : public SingleContainer<Places> {
public:
    // The new object becomes the instance.
    Places() = default;
    ~Places() = default;

    // "Places.pointer = ...;", "Places.labels = ...;", "Places.landscape = ...;" (the label size
    // and the store itself live in the places file).
    std::string getState() override;

    // The place pointer: a change is set through the scene state (mirrored) and redrawn.
    bool getPointer() const;
    void setPointer(bool on);
    void togglePointer();
    // Place labels, their size and the landscapes: stored as given, no redraw.
    bool getLabels() const;
    void setLabels(bool on);
    void toggleLabels();
    float getLabelSize() const;
    void setLabelSize(float size);
    bool getLandscape() const;
    void setLandscape(bool on);
    void toggleLandscape();

    // A label group: marker size factor, text-size factor and colour (0..1); a group of the same
    // name (the "Default" one included) gets the new numbers.
    void addLabelGroup(const std::string& name, float size, float textScale, float red, float green,
        float blue, float alpha);
    // A landscape of the body the target names (or of every planet or satellite for the bare words
    // "Planet" and "Satellite"); a target that does not resolve adds nothing and is reported
    // (Script::warning: the file and line of the call).
    void addLandscape(const std::string& target, const std::string& name, const std::string& fileName,
        float verticalScale, float verticalOffset, float horizontalOffset);
    // A place: the key is a target name with a third part (the place's name), the coordinates are
    // degrees east and north. A key that does not resolve or lacks its third part, or a longitude
    // outside -360..360 or latitude outside -90..90, adds nothing and is reported (Script::warning:
    // the file and line of the call); a place of the same key is replaced.
    void addPlace(const std::string& key, const std::string& name, float longitude, float latitude,
        const std::string& labelGroup = {}, const std::string& landscape = {});
};

// Start-up, after the containers are registered and before the core runs the places file: the place
// labels take their size from the settings ([Color] LocationNameSize).
void preparePlaces();

} // namespace vln
