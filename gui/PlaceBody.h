#pragma once
// The body whose places and landscapes the place window and the landscape editor edit: the planet
// or satellite of the camera target (the last planet for "TNO.Pluto"). GUI thread only.

#include <QString>

#include <functional>
#include <string>

struct PlaceBody {
    int kind = 0; // TARGET_PLANET or TARGET_SATELLITE; 0 for none
    int index = -1;
    std::string key; // "Planet.Earth", "Satellite.Moon"; empty for none
    std::string textureFile; // as the catalogue names it

    bool isValid() const { return kind != 0; }
    // The key of a place or landscape of this body.
    std::string keyOf(const std::string& name) const { return key + "." + name; }
};

PlaceBody currentPlaceBody();
// The body of a target of that kind, catalogue index and full name.
PlaceBody placeBodyOf(int kind, int index, const std::string& targetName);

// The file of a body's map: the texture file in the textures folder, else as given; empty when
// neither exists.
QString mapImagePath(const std::string& textureFile);

// `base` when `isFree(base)`, else the first free "base_2", "base_3", ...
std::string firstFreeName(const std::string& base, const std::function<bool(const std::string&)>& isFree);
