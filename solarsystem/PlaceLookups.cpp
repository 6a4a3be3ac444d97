/*
 * Adapts the places store to the core's PlaceLookup interface, with each override forwarding to
 * PlaceList and converting between the store's float degrees and the interface's doubles.
 * installPlaceLookup keeps one adapter alive in a function-local static and hands the core its raw
 * pointer.
 */
#include <solarsystem/PlaceLookups.h>

#include <solarsystem/PlaceList.h>

#include <core/model/CatalogLookups.h>

#include <memory>

namespace {

class Places final : public PlaceLookup {
public:
    explicit Places(PlaceList& places)
        : m_places(places)
    {
    }
    PlaceList& store() const { return m_places; }

    bool findPlace(const std::string& targetName, LonLat& where) const override
    {
        const Place* p = store().findPlace(targetName);
        if (!p)
            return false;
        where = { double(p->longitude), double(p->latitude) };
        return true;
    }
    void moveToPlace(const std::string& targetName, double duration) override
    {
        store().moveToPlace(targetName, duration);
    }
    std::string placeNameAt(double longitude, double latitude) const override
    {
        // An empty name means no place lies within 0.01 degree of the point on the camera target's
        // body.
        const Place* p = store().placeAtPosition(float(longitude), float(latitude));
        return p ? p->name : std::string();
    }

private:
    PlaceList& m_places;
};

} // namespace

void installPlaceLookup(PlaceList& places)
{
    static std::unique_ptr<Places> lookup;
    lookup = std::make_unique<Places>(places);
    installLookup(lookup.get());
}
