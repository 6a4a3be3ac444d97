/*
 * Reads a satellite's definition and its orbit file into mean elements, then turns them on each
 * update into an orbit rotation and a scene position in parsecs around the central planet. The
 * Moon takes another path. Its position comes from lunarPosition scaled by the Moon-distance
 * factor, and its orbit matrix stays the identity. computePosition and orbitPoint read the
 * m_orbitMatrix that update stores first, so update must run before them.
 */
#include <solarsystem/Satellite.h>

#include <solarsystem/DefinitionReader.h>
#include <solarsystem/LunarTheory.h>
#include <solarsystem/Planet.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/PlanetScale.h>

#include <core/model/SceneModel.h>
#include <core/model/ScreenModes.h>
#include <foundation/Kepler.h>
#include <foundation/Units.h>

namespace {

// Turns a period in years into degrees per day: Pw = 1 year gives 360 / 365.25 ≈ 0.9856 degrees
// per day.
constexpr double kDaysPerYearInverse = 0.0027378507871321013; // 1 / 365.25
constexpr double kMarsNodeShift = 43.0; // the Mars satellites' files hold node - 43 degrees
constexpr double kMoonMeanDistanceKm = 383397.77673080005;

// Reads the line's value into `field`, adding `shift` to a value that scanned.
void readValue(const DefinitionReader& in, double& field, double shift = 0.0)
{
    // A value that fails to scan leaves the field as it was, so the earlier value or the default
    // stays.
    if (in.readFloat(field))
        field += shift;
}

} // namespace

Satellite::Satellite(int parent, std::string parentName)
    : m_parent(parent)
    , m_parentName(std::move(parentName))
{
}

void Satellite::setIndex(int index, SatelliteModel model)
{
    m_index = index;
    m_model = model;
}

void Satellite::read(DefinitionReader& in)
{
    readBlock(in, [&](std::string_view key) {
        if (key == "Orbit:") {
            // A path that fails to open is reported. A line without a word is passed over
            // silently.
            if (const auto path = in.word(); path && !readOrbitFile(*path))
                in.report("the orbit file " + *path + " does not open; the satellite is left out");
        } else if (key == "Visible:") {
            if (const auto v = in.integer())
                m_visible = *v != 0;
        }
    });
}

bool Satellite::readOrbitFile(const std::string& path)
{
    DefinitionReader in(path);
    if (!in.isOpen())
        return false;
    SatelliteElements& el = m_elements;
    // Only a parent named "Mars" shifts the node; every other parent adds 0.
    const double nodeShift = m_parentName == "Mars" ? kMarsNodeShift : 0.0;
    while (in.nextLine()) {
        const std::string_view key = in.keyword();
        if (key == "Epoch:")
            readValue(in, el.epoch);
        else if (key == "a:")
            readValue(in, el.a);
        else if (key == "e:")
            readValue(in, el.e);
        else if (key == "omg:" || key == "w:")
            readValue(in, el.omg);
        else if (key == "M0:")
            readValue(in, el.M0);
        else if (key == "i:")
            readValue(in, el.i);
        else if (key == "node:")
            readValue(in, el.node, nodeShift);
        else if (key == "n:")
            readValue(in, el.n);
        else if (key == "P:")
            readValue(in, el.P);
        else if (key == "Pw:")
            readValue(in, el.Pw);
        else if (key == "Pnode:")
            readValue(in, el.Pnode);
        else if (key == "RA:")
            readValue(in, el.RA);
        else if (key == "Decl:")
            readValue(in, el.Decl);
        else if (key == "RefPlane:") {
            if (const auto word = in.word())
                el.refPlane = word->front();
        }
    }
    // Once the file opens, the satellite counts as having an orbit, whatever keys the file held.
    setHasOrbit();
    return true;
}

double Satellite::pericentreRate() const
{
    // A zero period means no precession. Otherwise 360 degrees per period is turned into degrees
    // per day.
    return m_elements.Pw != 0.0 ? 360.0 * kDaysPerYearInverse / m_elements.Pw : 0.0;
}

double Satellite::nodeRate() const
{
    return m_elements.Pnode != 0.0 ? 360.0 * kDaysPerYearInverse / m_elements.Pnode : 0.0;
}

const Planet* Satellite::centralPlanet() const
{
    if (!m_planets)
        return nullptr;
    // The Moon's centre is found as "Earth" by name, falling back to the parent index.
    if (isMoon())
        if (const Planet* earth = m_planets->find("Earth"))
            return earth;
    return m_planets->planetAt(unsigned(m_parent));
}

void Satellite::update(double jd, const Satellite* charon)
{
    m_orbitMatrix = computeOrbitMatrix(jd, charon);
    setPosition(computePosition(jd));
}

Matrix3d Satellite::computeOrbitMatrix(double jd, const Satellite* charon) const
{
    if (isMoon())
        return Matrix3d::identity();
    const SatelliteElements& el = m_elements;
    const double dt = jd - el.epoch;
    // The node and the pericentre advance linearly from the epoch, with dt in days.
    const Matrix3d m = orbitRotationDegrees(el.node + nodeRate() * dt, el.i, el.omg + pericentreRate() * dt);
    switch (el.refPlane) {
    case 'C':
        // Relative to Charon's orbit; Charon itself, or no Charon, is taken as ecliptic.
        return charon && charon != this ? charon->computeOrbitMatrix(jd).multiply(m) : m;
    case 'I':
        return EQ_TO_ECL.multiply(m);
    case 'L':
        // The reference plane's pole lies at RA, Decl in equatorial coordinates, so its node is at
        // RA + 90 degrees and its inclination is 90 - Decl.
        return EQ_TO_ECL.multiply(orbitRotationDegrees(el.RA + 90.0, 90.0 - el.Decl, 0.0)).multiply(m);
    case 'Q':
        if (const Planet* parent = m_planets ? m_planets->planetAt(unsigned(m_parent)) : nullptr)
            return parent->poleFrameTransposed().multiply(m);
        return m;
    default:
        return m;
    }
}

Vector3d Satellite::computePosition(double jd) const
{
    const Planet* central = centralPlanet();
    const Vector3d origin = central ? central->position() : Vector3d();
    if (isMoon())
        return origin + lunarPosition(jd) * (double(INV_PC_KM) * planetScale().moonDistance);
    const SatelliteElements& el = m_elements;
    const Vector3d p = keplerPosition(
        el.a * double(INV_AU_KM), el.e, el.M0, el.n - pericentreRate() - nodeRate(), el.epoch, jd);
    return origin + m_orbitMatrix.transform(p) * double(AU_PC);
}

Vector3d Satellite::orbitPoint(double jd, float E) const
{
    const Planet* central = centralPlanet();
    const Vector3d origin = central ? central->position() : Vector3d();
    if (isMoon()) {
        // Maps E in radians onto one 27.3-day period centred on jd, with 0.159… = 1/(2π). E = π
        // gives jd, and E = 0 gives jd + 13.65 days.
        const double t = jd - (double(E) - 3.141592653589793) * 0.15915494309189535 * 27.3;
        return origin + lunarPosition(t) * (double(INV_PC_KM) * planetScale().moonDistance);
    }
    return origin
        + m_orbitMatrix.transform(keplerPlanePosition(m_elements.a, m_elements.e, double(E)))
        * double(INV_PC_KM);
}

void Satellite::updateOrientation(double jd)
{
    setOrientation(bodyOrientation(satelliteRotationElements(m_model, jd)));
}

double Satellite::scaledRadius() const
{
    if (!isMoon())
        return radius();
    const PlanetScale s = planetScale();
    // In Hipparcos mode the radius is scaled by planetSpace alone, otherwise by the Moon distance
    // and the planetarium factor.
    return sceneState().cameraMode == CAMERA_HIPPARCOS ? radius() * s.planetSpace
                                                       : radius() * s.moonDistance * s.sunMoonPlanetarium;
}

double Satellite::orbitRadius() const
{
    if (!isMoon())
        return m_elements.a * double(INV_PC_KM);
    // The mean distance is scaled by the Moon-distance factor only in Hipparcos mode.
    const double space = sceneState().cameraMode == CAMERA_HIPPARCOS ? planetScale().moonDistance : 1.0;
    return kMoonMeanDistanceKm * double(INV_PC_KM) * space;
}
