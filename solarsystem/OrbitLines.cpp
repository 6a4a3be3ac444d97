#include <solarsystem/OrbitLines.h>

#include <solarsystem/BodyFormulas.h>
#include <solarsystem/CometList.h>
#include <solarsystem/MinorBodyCatalog.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>

#include <core/model/ColorSettings.h>
#include <core/model/Settings.h>
#include <core/render/RenderContext.h>
#include <core/scene/DistanceScales.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <cmath>

namespace {

std::vector<OrbitLine>& lines()
{
    static std::vector<OrbitLine> registry;
    return registry;
}

void samplePlanetOrbit(OrbitLine& line, int n)
{
    line.points.clear();
    for (int i = 0; i < n; ++i) {
        Vector3d p;
        if (planetList().orbitPointAt(unsigned(line.ref.index), float(2.0 * M_PI * i / n), p))
            line.points.push_back(p);
    }
}

void sampleSatelliteOrbit(OrbitLine& line, double jd)
{
    const int count = int(line.points.size());
    for (int i = 0; i < count; ++i)
        satelliteList().orbitPointAt(unsigned(line.ref.index), jd,
            float(2.0f * float(M_PI) * float(i) / float(count)), line.points[std::size_t(i)]);
}

} // namespace

int addOrbitLine(const OrbitLine& line)
{
    lines().push_back(line);
    return int(lines().size()) - 1;
}

int orbitLineCount()
{
    return int(lines().size());
}

const OrbitLine* orbitLineAt(int i)
{
    return i >= 0 && i < orbitLineCount() ? &lines()[std::size_t(i)] : nullptr;
}

void registerPlanetOrbits()
{
    for (int i = 0; i < 9; ++i)
        addOrbitLine({ ObjectRef(OBJECT_PLANET, i),
            int(i == 8 ? ColorIndex::OrbitDwarfPlanet : ColorIndex::OrbitPlanet), settings().color.orbitWidth,
            {} });
}

void registerSatelliteOrbits()
{
    for (int i = 0; i < satelliteList().count(); ++i)
        addOrbitLine({ ObjectRef(OBJECT_SATELLITE, i), int(ColorIndex::OrbitSatellite),
            settings().color.orbitWidth, {} });
}

void registerScaleOrbits()
{
    for (int n = 0; n < int(kDistanceScales.size()); ++n)
        addOrbitLine({ ObjectRef(OBJECT_SCALE, n), int(ColorIndex::Scale), settings().color.scaleWidth, {} });
}

void recomputeOrbitLines(double jd)
{
    for (OrbitLine& line : lines()) {
        switch (line.ref.type) {
        case OBJECT_PLANET:
            samplePlanetOrbit(line, kOrbitLinePoints);
            break;
        case OBJECT_SATELLITE:
            line.points.resize(kOrbitLinePoints);
            sampleSatelliteOrbit(line, jd);
            break;
        case OBJECT_SCALE:
            buildScaleCircle(line.ref.index, kOrbitLinePoints, line.points);
            break;
        case OBJECT_MINOR_BODY:
            MinorBodyCatalog::instance().sampleOrbit(line.ref.index, line.points, kOrbitLinePoints);
            break;
        case OBJECT_COMET:
            CometList::instance().sampleOrbit(line.ref.index, line.points, kOrbitLinePoints);
            break;
        default:
            break;
        }
    }
}

void updateSatelliteOrbitLines(double jd)
{
    for (OrbitLine& line : lines())
        if (line.ref.type == OBJECT_SATELLITE)
            sampleSatelliteOrbit(line, jd);
}

void drawOrbitLines(const RenderContext& ctx)
{
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const Vector3d eye = ctx.eyePosition();
    for (const OrbitLine& line : lines()) {
        if (line.points.empty() || !line.ref.isOrbitVisible())
            continue;
        const float fade = line.ref.orbitFade(ctx);
        if (!orbitLineDrawn(fade))
            continue;
        const Vector3f c = colorByIndex(line.colour);
        glColor4f(c.x, c.y, c.z, fade);
        glLineWidth(orbitLineWidth(line.width, ctx.pixelSize));
        glBegin(GL_LINE_STRIP);
        for (const Vector3d& p : line.points)
            glVertex3d(p.x - eye.x, p.y - eye.y, p.z - eye.z);
        const Vector3d& first = line.points.front();
        glVertex3d(first.x - eye.x, first.y - eye.y, first.z - eye.z);
        glEnd();
    }
}

void clearOrbitLines()
{
    lines().clear();
}
