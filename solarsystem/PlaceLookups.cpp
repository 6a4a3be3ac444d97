#include <solarsystem/PlaceLookups.h>

#include <solarsystem/PlaceList.h>

#include <core/model/CatalogLookups.h>

namespace {

class Places final : public PlaceLookup {
public:
    static PlaceList& store() { return PlaceList::instance(); }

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
        const Place* p = store().placeAtPosition(float(longitude), float(latitude));
        return p ? p->name : std::string();
    }
};

} // namespace

void installPlaceLookup()
{
    static Places places;
    installLookup(&places);
}
