#pragma once
// The Galaxies container (Lua global Galaxies): which kinds of deep-sky objects are drawn: the
// model of the Galaxy, the globular clusters, the NGC/IC objects, the nearby galaxies, the survey
// galaxies and the quasars. The bits are the scene state's galaxy flags, the NGC/IC switch its own
// option; three kinds have a second name (GCs, SDSS, QSOs) for the same bit. A setter that changes
// a value sets it through the scene state (mirrored) and requests a redraw; setting the present
// value does nothing; a toggle always changes and redraws. GUI thread only.

#include <scripting/ContainerSupport.h>

#include <string>

namespace vln {

class Galaxies final : public SingleContainer<Galaxies> {
public:
    // The new object becomes the instance.
    Galaxies() = default;
    ~Galaxies() = default;

    // The six lines of ourGalaxy, globularClusters, NGCs, nearbyGalaxies, distantGalaxies, quasars.
    std::string getState() override;

    bool getOurGalaxy() const;
    void setOurGalaxy(bool on);
    void toggleOurGalaxy();
    bool getGlobularClusters() const;
    void setGlobularClusters(bool on);
    void toggleGlobularClusters();
    bool getGCs() const { return getGlobularClusters(); }
    void setGCs(bool on) { setGlobularClusters(on); }
    void toggleGCs() { toggleGlobularClusters(); }
    bool getNGCs() const;
    void setNGCs(bool on);
    void toggleNGCs();
    bool getNearbyGalaxies() const;
    void setNearbyGalaxies(bool on);
    void toggleNearbyGalaxies();
    bool getDistantGalaxies() const;
    void setDistantGalaxies(bool on);
    void toggleDistantGalaxies();
    bool getSDSS() const { return getDistantGalaxies(); }
    void setSDSS(bool on) { setDistantGalaxies(on); }
    void toggleSDSS() { toggleDistantGalaxies(); }
    bool getQuasars() const;
    void setQuasars(bool on);
    void toggleQuasars();
    bool getQSOs() const { return getQuasars(); }
    void setQSOs(bool on) { setQuasars(on); }
    void toggleQSOs() { toggleQuasars(); }
};

} // namespace vln
