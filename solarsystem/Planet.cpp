/*
 * Builds a planet from its definition block and orbit file, and derives its state over time. read
 * dispatches the block's keywords: it loads the orbit file, sets the ring radii with a fresh mesh,
 * records the ring texture name, and hands each Satellite block to the caller. readOrbitFile fills
 * the elements and precomputes the orbit rotation. computePosition and orbitPoint both scale that
 * rotation from AU to parsecs before use. updatePosition and updateOrientation store what each
 * time step derives from jd.
 */
#include <solarsystem/Planet.h>

#include <solarsystem/BodyRotation.h>
#include <solarsystem/DefinitionReader.h>
#include <solarsystem/PlanetScale.h>

#include <core/model/SceneModel.h>
#include <core/model/ScreenModes.h>
#include <foundation/Kepler.h>
#include <foundation/Units.h>

#include <array>
#include <cmath>

namespace {

constexpr double kRad = 0.017453292519943295;

} // namespace

RingMesh buildRingMesh(float inner, float outer)
{
    constexpr float kStep = 0.03448276f; // 1 / 29
    // The directions of the vertices, the same on every circle.
    std::array<double, RingMesh::kVertices> cosines, sines;
    for (int j = 0; j < RingMesh::kVertices; ++j) {
        // The angle steps by 2 degrees, so j = 180 gives 360 degrees and the last vertex repeats
        // the first, closing the circle.
        const double angle = j * 2.0 * kRad;
        cosines[size_t(j)] = std::cos(angle);
        sines[size_t(j)] = std::sin(angle);
    }
    RingMesh mesh;
    mesh.vertices.resize(RingMesh::kCircles * RingMesh::kVertices * 3);
    mesh.texCoords.resize(RingMesh::kCircles);
    float* vertex = mesh.vertices.data();
    for (int k = 0; k < RingMesh::kCircles; ++k) {
        // k runs from 0 to 29, so kStep spreads the circles from inner (k = 0) to outer (29 x
        // 1/29, about 1). With inner 1.2 and outer 2.3, circle 29 lies at 2.3 and its texture
        // coordinate is about 1.
        const float r = inner + (outer - inner) * float(k) * kStep;
        for (int j = 0; j < RingMesh::kVertices; ++j, vertex += 3) {
            vertex[0] = float(r * cosines[size_t(j)]);
            vertex[1] = float(r * sines[size_t(j)]);
            vertex[2] = 0.0f;
        }
        mesh.texCoords[size_t(k)] = float(k) * kStep;
    }
    return mesh;
}

Planet::Planet(int index)
    : m_index(index)
{
}

Planet::~Planet() = default;

void Planet::read(DefinitionReader& in, const std::function<void(DefinitionReader&)>& readSatellite)
{
    readBlock(in, [&](std::string_view key) {
        if (key == "Orbit:") {
            if (const auto path = in.word(); path && !readOrbitFile(*path))
                in.report("the orbit file " + *path + " does not open");
        } else if (key == "Ring:") {
            // The ring changes only when both radii scan.
            float inner = m_ringInner, outer = m_ringOuter;
            if (in.readFloats({ &inner, &outer })) {
                m_ringInner = inner;
                m_ringOuter = outer;
                m_ringMesh = std::make_unique<RingMesh>(buildRingMesh(inner, outer));
            }
        } else if (key == "RingTexture:") {
            if (const auto file = in.word())
                m_ringTextureFile = *file;
        } else if (key == "Satellite") {
            readSatellite(in);
        }
    });
}

bool Planet::readOrbitFile(const std::string& path)
{
    DefinitionReader in(path);
    if (!in.isOpen())
        return false;
    PlanetElements& el = m_elements;
    // Unknown keywords are skipped, and an element missing from the file keeps its previous value.
    while (in.nextLine()) {
        const std::string_view key = in.keyword();
        if (key == "Epoch:")
            in.readFloat(el.epoch);
        else if (key == "a:")
            in.readFloat(el.a);
        else if (key == "e:")
            in.readFloat(el.e);
        else if (key == "T:")
            in.readFloat(el.T);
        else if (key == "i:")
            in.readFloat(el.i);
        else if (key == "node:")
            in.readFloat(el.node);
        else if (key == "omg:" || key == "w:")
            in.readFloat(el.omg);
        else if (key == "L:")
            in.readFloat(el.L);
    }
    // M0 is the mean anomaly at the epoch. n follows Kepler's third law in degrees per day, so a =
    // 1 gives 0.9856 and a = 4 gives 0.9856 / 8 = 0.1232.
    el.M0 = el.L - el.omg;
    el.n = 0.985607669 / std::pow(el.a, 1.5);
    // The argument of perihelion is omg - node, because omg holds the longitude of perihelion.
    m_orbitMatrix = orbitRotation(el.node * kRad, el.i * kRad, (el.omg - el.node) * kRad);
    setHasOrbit();
    return true;
}

int Planet::satelliteIndexAt(int k) const
{
    return k >= 0 && k < satelliteCount() ? m_satelliteIndices[size_t(k)] : -1;
}

void Planet::updatePosition(double jd)
{
    setPosition(computePosition(jd));
}

Vector3d Planet::computePosition(double jd) const
{
    const PlanetElements& el = m_elements;
    Matrix3d m = m_orbitMatrix;
    // The elements are in AU, and this scale turns keplerPosition's result into the parsecs the
    // scene uses.
    m.scale(double(AU_PC));
    return m.transform(keplerPosition(el.a, el.e, el.M0, el.n, el.epoch, jd));
}

Vector3d Planet::orbitPoint(float E) const
{
    Matrix3d m = m_orbitMatrix;
    m.scale(double(AU_PC));
    return m.transform(keplerPlanePosition(m_elements.a, m_elements.e, double(E)));
}

void Planet::updateOrientation(double jd)
{
    const RotationElements r = planetRotationElements(m_index, jd);
    m_poleFrame = bodyPoleFrame(r);
    setOrientation(bodyOrientation(r));
}

double Planet::scaledRadius() const
{
    const PlanetScale s = planetScale();
    return radius() * (sceneState().cameraMode == CAMERA_HIPPARCOS ? s.planetSpace : s.planetPlanetarium);
}
