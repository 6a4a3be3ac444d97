#include <scripting/Places.h>

#include <core/host/Script.h>
#include <core/host/StartupScripts.h>
#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>
#include <core/model/Settings.h>
#include <foundation/FormatString.h>
#include <solarsystem/SolarSystemModel.h>

namespace vln {

namespace {

PlaceList& store()
{
    return solarSystemModel().places;
}

// The places file run at start-up is the program's own load, taken whole and charged nothing; the
// caps and the memory limit hold what scripts add afterwards.
PlaceOrigin originOfCaller()
{
    return isRunningPlacesFile() ? PlaceOrigin::PlacesFile : PlaceOrigin::Added;
}

// Whether the memory limit of scripts has room for an entry of `bytes` a script adds (the places
// file's are taken whole); its call fails with "not enough memory" when not.
bool roomToKeep(std::size_t bytes)
{
    return originOfCaller() == PlaceOrigin::PlacesFile || toluaguard::roomToKeep(bytes);
}

// What a label group's or a landscape's add came to, told as the cap and the warnings tell it: an
// entry taken, one the full list refused, one with a number the file cannot hold. False for a
// refusal the caller words.
bool reportAdd(PlaceAddResult result, ListCap& cap, const char* kind, const std::string& name)
{
    switch (result) {
    case PlaceAddResult::Added:
        cap.taken();
        return true;
    case PlaceAddResult::Full:
        cap.refused(formatString("%s \"%s\" skipped", kind, name.c_str()));
        return true;
    case PlaceAddResult::NotFinite:
        Script::instance()->warning(
            formatString("%s \"%s\" skipped: a number is infinite or not a number", kind, name.c_str()));
        return true;
    default:
        return false;
    }
}

} // namespace

std::string Places::getState()
{
    std::string text;
    appendStateLine(text, "Places.pointer = %s;", boolText(getPointer()));
    appendStateLine(text, "Places.labels = %s;", boolText(getLabels()));
    appendStateLine(text, "Places.landscape = %s;", boolText(getLandscape()));
    return text;
}

bool Places::getPointer() const
{
    return sceneState().placePointerVisible;
}

void Places::setPointer(bool on)
{
    changeAndRedraw(getPointer(), on, [&] { setPlacePointer(on); });
}

void Places::togglePointer()
{
    setPlacePointer(!getPointer());
    requestContainerRedraw();
}

bool Places::getLabels() const
{
    return store().labelsVisible();
}

void Places::setLabels(bool on)
{
    store().setLabelsVisible(on);
}

void Places::toggleLabels()
{
    setLabels(!getLabels());
}

float Places::getLabelSize() const
{
    return store().labelSize();
}

void Places::setLabelSize(float size)
{
    store().setLabelSize(size);
}

bool Places::getLandscape() const
{
    return store().landscapeVisible();
}

void Places::setLandscape(bool on)
{
    store().setLandscapeVisible(on);
}

void Places::toggleLandscape()
{
    setLandscape(!getLandscape());
}

void Places::addLabelGroup(
    const std::string& name, float size, float textScale, float red, float green, float blue, float alpha)
{
    static ListCap cap(PlaceList::maxLabelGroups, "label groups", "");
    if (!roomToKeep(PlaceList::labelGroupBytes(name)))
        return;
    reportAdd(store().addLabelGroup(name, size, textScale, red, green, blue, alpha, originOfCaller()), cap,
        "label group", name);
}

void Places::addLandscape(const std::string& target, const std::string& name, const std::string& fileName,
    float verticalScale, float verticalOffset, float horizontalOffset)
{
    static ListCap cap(PlaceList::maxLandscapes, "landscapes", "");
    if (!roomToKeep(PlaceList::landscapeBytes(target, name, fileName)))
        return;
    if (!reportAdd(store().addLandscape(target, name, fileName, verticalScale, verticalOffset,
                       horizontalOffset, originOfCaller()),
            cap, "landscape", name))
        Script::instance()->warning(formatString("landscape \"%s\" skipped: \"%s\" names no planet or "
                                                 "satellite of the catalogue",
            name.c_str(), target.c_str()));
}

void Places::addPlace(const std::string& key, const std::string& name, float longitude, float latitude,
    const std::string& labelGroup, const std::string& landscape)
{
    static ListCap cap(PlaceList::maxPlaces, "places", "");
    if (!roomToKeep(PlaceList::placeBytes(key, name, labelGroup, landscape)))
        return;
    const char* why = nullptr;
    switch (store().addPlace(key, name, longitude, latitude, labelGroup, landscape, originOfCaller())) {
    case PlaceAddResult::Added:
        cap.taken();
        return;
    case PlaceAddResult::NoBody:
        why = "its body is no planet or satellite of the catalogue";
        break;
    case PlaceAddResult::NoPlaceName:
        why = "the key has no place name after the body";
        break;
    case PlaceAddResult::OutOfRange:
    case PlaceAddResult::NotFinite:
        why = "longitude or latitude out of range (-360..360, -90..90 degrees)";
        break;
    case PlaceAddResult::Full:
        cap.refused(formatString("place \"%s\" skipped", key.c_str()));
        return;
    }
    Script::instance()->warning(formatString("place \"%s\" (longitude %g, latitude %g) skipped: %s",
        key.c_str(), double(longitude), double(latitude), why));
}

void preparePlaces()
{
    store().setLabelSize(settings().color.locationName);
}

} // namespace vln
