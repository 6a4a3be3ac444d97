// The textures of the bodies, requested from the texture cache once the OpenGL context exists:
// each file is read on the cache's worker thread and appears on its body when uploaded. Kept apart
// from the records so that they include no GL header.
#include <solarsystem/BodyDrawing.h>
#include <solarsystem/Planet.h>
#include <solarsystem/PlanetList.h>
#include <solarsystem/SatelliteList.h>
#include <solarsystem/SolarSystemModel.h>
#include <solarsystem/TerrainRelief.h>

#include <core/model/Settings.h>
#include <foundation/gl/BlackTexelMask.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/TextureCache.h>

#include <numbers>

namespace {

// The texture name of the file, -1 when none can be made. A body's map is streamed: its drawers
// report how large they draw it (useBodyTexture), and it holds its full picture only while needed.
int loadBodyTexture(const std::string& file, bool streamed = true)
{
    if (file.empty())
        return -1;
    const int reduction = settings().performance.textureReduction;
    const GLuint id = streamed ? requestStreamedTexture(file.c_str(), reduction)
                               : requestTexture(file.c_str(), reduction);
    return id > 0 ? int(id) : -1;
}

struct DetailRange {
    const char* file;
    int c0, r0, level, columns, rows, x0, y0, width, height;
};
constexpr DetailRange kEarthDetails[3] = {
    { "earth_japan.png", 148, 17, 4, 22, 22, 6735, 773, 1024, 1024 },
    { "earth_hawaii.png", 9, 33, 4, 10, 5, 409, 1501, 256, 128 },
    { "earth_chile.png", 53, 51, 4, 5, 10, 2412, 2321, 256, 512 },
};

void setDetailTextureRange(TerrainRelief& relief, int texture, const DetailRange& r)
{
    for (int j = 0; j < r.columns; ++j) {
        for (int k = 0; k < r.rows; ++k) {
            TerrainTexture t;
            t.texture = unsigned(texture);
            t.u0 = float((45.51111111111111 * (r.c0 + j) - r.x0) / r.width);
            t.u1 = t.u0 + 45.511112f / float(r.width);
            t.v0 = float(1.0 - (45.51111111111111 * (r.r0 + k) - r.y0) / r.height);
            t.v1 = t.v0 - 45.511112f / float(r.height);
            relief.setTileTexture(r.c0 + j, r.r0 + k, r.level, t);
        }
    }
}

// The body's texture name (-1: none).
int loadTexture(TurningBody& body)
{
    body.setTextureId(loadBodyTexture(body.textureFile()));
    return body.textureId();
}

} // namespace

bool loadTextures(Planet& planet)
{
    const bool loaded = loadTexture(planet) > 0;
    if (!planet.ringTextureFile().empty())
        planet.setRingTextureId(loadBodyTexture(planet.ringTextureFile(), false));
    return loaded;
}

void loadSatelliteTextures(SatelliteList& satellites)
{
    // The Moon's map fills the ground view when the Moon is zoomed in on: kept decoded, as the
    // Earth's maps are, since a software renderer samples a block-compressed picture several
    // times slower (the same picture).
    if (const int moon = satellites.indexOf("Moon"); moon >= 0)
        TextureCache::instance().setStorage(
            satellites.satelliteAt(unsigned(moon))->textureFile().c_str(), TextureCache::Storage::Decoded);
    for (int i = 0; i < satellites.count(); ++i)
        loadTexture(*satellites.satelliteAt(unsigned(i)));
}

BodyTextures& bodyTextures()
{
    static BodyTextures textures;
    return textures;
}

void loadPlanetTextures(SolarSystemModel& model, const std::function<void(const char*)>& message)
{
    BodyTextures& t = bodyTextures();
    message("Loading textures of Sun and planets...");
    t.sun = loadBodyTexture("sun.jpg");
    // The Earth's map, clouds, city lights and ocean mask lie over each other on most of the screen
    // in close views: they are kept in forms that a software renderer samples faster (the same
    // pictures). Streamed, the decoded maps are held in full only while the Earth is drawn large.
    TextureCache& cache = TextureCache::instance();
    if (const Planet* earth = model.planets.find("Earth"))
        cache.setStorage(earth->textureFile().c_str(), TextureCache::Storage::Decoded);
    cache.setStorage("earth_cloud.jpg", TextureCache::Storage::Decoded);
    cache.setStorage("earth_lights.jpg", TextureCache::Storage::Decoded);
    cache.setStorage("earth_specular.jpg", TextureCache::Storage::Grey);
    for (int i = 0; i < model.planets.count(); ++i)
        loadTextures(*model.planets.planetAt(unsigned(i)));
    message("Loading detailed textures of Earth...");
    for (int i = 0; i < 3; ++i)
        t.earthDetail[i] = loadBodyTexture(kEarthDetails[i].file, false);
    assignEarthDetailTextures(model);
    message("Loading texture of Earth's cloud...");
    t.cloud = loadBodyTexture("earth_cloud.jpg");
    t.cloudMask = std::make_shared<BlackTexelMask>();
    message("Loading texture of Earth's lights...");
    t.lights = loadBodyTexture("earth_lights.jpg");
    t.lightsMask = std::make_shared<BlackTexelMask>();
    message("Loading texture of Earth's specular map...");
    t.specular = loadBodyTexture("earth_specular.jpg");
    t.specularMask = std::make_shared<BlackTexelMask>();
    message("Loading textures of satellites...");
    loadSatelliteTextures(model.satellites);
}

void useBodyTexture(int id, double radius)
{
    if (id > 0)
        useTexture(GLuint(id), float(std::numbers::pi * projectedSphereDiameter(radius)));
}

void usePlanetTextures(const Planet& planet, double radius)
{
    useBodyTexture(planet.textureId(), radius);
    if (planet.name() != "Earth")
        return;
    const BodyTextures& t = bodyTextures();
    for (const int id : { t.cloud, t.lights, t.specular })
        useBodyTexture(id, radius);
}

void assignEarthDetailTextures(SolarSystemModel& model)
{
    if (const Planet* mars = model.planets.find("Mars"); mars && mars->textureId() > 0)
        model.marsRelief.defaultTexture = unsigned(mars->textureId());
    TerrainRelief& relief = model.earthRelief;
    const Planet* earth = model.planets.find("Earth");
    if (!relief.isLoaded() || !earth)
        return;
    if (earth->textureId() > 0)
        relief.defaultTexture = unsigned(earth->textureId());
    for (int i = 0; i < 3; ++i)
        if (bodyTextures().earthDetail[i] > 0)
            setDetailTextureRange(relief, bodyTextures().earthDetail[i], kEarthDetails[i]);
}
