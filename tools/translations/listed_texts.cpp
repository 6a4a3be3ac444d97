// Texts the program translates that lupdate cannot find at the call: the code passes them through a
// table, a variable or a helper with a fixed context. update.sh scans this file with the sources;
// it is never compiled. Keep each group in step with the code named above it.
#include <QtGlobal>

// Splash-screen progress of the start-up steps (app/SceneAssembly.cpp, solarsystem/BodyTextures.cpp,
// deepsky/StarCatalogServices.cpp, deepsky/ConstellationServices.cpp through core/host/StartupSteps.cpp).
static const char* const kMessage[] = {
    QT_TRANSLATE_NOOP("Message", "Loading star data..."),
    QT_TRANSLATE_NOOP("Message", "Loading star name data..."),
    QT_TRANSLATE_NOOP("Message", "Loading exoplanet data..."),
    QT_TRANSLATE_NOOP("Message", "Loading asteroid data..."),
    QT_TRANSLATE_NOOP("Message", "Loading TNO data..."),
    QT_TRANSLATE_NOOP("Message", "Loading comet data..."),
    QT_TRANSLATE_NOOP("Message", "Loading solar system data..."),
    QT_TRANSLATE_NOOP("Message", "Registering the solar system objects..."),
    QT_TRANSLATE_NOOP("Message", "Loading nearby galaxy data..."),
    QT_TRANSLATE_NOOP("Message", "Loading distant galaxy data..."),
    QT_TRANSLATE_NOOP("Message", "Loading QSO data..."),
    QT_TRANSLATE_NOOP("Message", "Loading globular cluster data..."),
    QT_TRANSLATE_NOOP("Message", "Loading our galaxy model..."),
    QT_TRANSLATE_NOOP("Message", "Loading globular cluster model..."),
    QT_TRANSLATE_NOOP("Message", "Loading NGC data..."),
    QT_TRANSLATE_NOOP("Message", "Loading constellation data..."),
    QT_TRANSLATE_NOOP("Message", "Loading constellation illustration..."),
    QT_TRANSLATE_NOOP("Message", "Initializing Oort cloud..."),
    QT_TRANSLATE_NOOP("Message", "Initializing globular cluster..."),
    QT_TRANSLATE_NOOP("Message", "Loading CF96 catalogue..."),
    QT_TRANSLATE_NOOP("Message", "Loading Earth's atmosphere data..."),
    QT_TRANSLATE_NOOP("Message", "Loading topography of Earth..."),
    QT_TRANSLATE_NOOP("Message", "Loading topography of Mars..."),
    QT_TRANSLATE_NOOP("Message", "Loading spacecraft models..."),
    QT_TRANSLATE_NOOP("Message", "Loading textures of Sun and planets..."),
    QT_TRANSLATE_NOOP("Message", "Loading detailed textures of Earth..."),
    QT_TRANSLATE_NOOP("Message", "Loading texture of Earth's cloud..."),
    QT_TRANSLATE_NOOP("Message", "Loading texture of Earth's lights..."),
    QT_TRANSLATE_NOOP("Message", "Loading texture of Earth's specular map..."),
    QT_TRANSLATE_NOOP("Message", "Loading textures of satellites..."),
    QT_TRANSLATE_NOOP("Message", "Creating textures of stars..."),
    QT_TRANSLATE_NOOP("Message", "Loading texture of Milky Way..."),
    QT_TRANSLATE_NOOP("Message", "Loading textures of galaxies..."),
};

// Type lines of the target information (core/registries/TargetRegistry.cpp) and the information panel's
// position labels (core/overlays/InfoOverlays.cpp).
static const char* const kInformation[] = {
    QT_TRANSLATE_NOOP("Information", "\nType: Planet"),
    QT_TRANSLATE_NOOP("Information", "\nType: Satellite"),
    QT_TRANSLATE_NOOP("Information", "\nType: Spacecraft"),
    QT_TRANSLATE_NOOP("Information", "\nType: Constellation"),
    QT_TRANSLATE_NOOP("Information", "\nType: Globular Cluster"),
    QT_TRANSLATE_NOOP("Information", "\nType: Other"),
    QT_TRANSLATE_NOOP("Information", "Position of Viewpoint"),
    QT_TRANSLATE_NOOP("Information", "Position of Target"),
    QT_TRANSLATE_NOOP("Information", "Target : %s"),
    QT_TRANSLATE_NOOP("Information", "View direction : Azimuth=%.1lfdeg  Altitude=%.1lfdeg"),
};

// Compass points around the landscape (solarsystem/PlaceDrawer.cpp) and the grid numbers
// (solarsystem/PlanetariumPass.cpp, core/scene/SpaceScene.cpp).
static const char* const kPlanetarium[] = {
    QT_TRANSLATE_NOOP("Planetarium", "S"),
    QT_TRANSLATE_NOOP("Planetarium", "SE"),
    QT_TRANSLATE_NOOP("Planetarium", "E"),
    QT_TRANSLATE_NOOP("Planetarium", "NE"),
    QT_TRANSLATE_NOOP("Planetarium", "N"),
    QT_TRANSLATE_NOOP("Planetarium", "NW"),
    QT_TRANSLATE_NOOP("Planetarium", "W"),
    QT_TRANSLATE_NOOP("Planetarium", "SW"),
    QT_TRANSLATE_NOOP("Planetarium", "%d deg"),
    QT_TRANSLATE_NOOP("Planetarium", "%d^h"),
};

// Distance-scale circles (core/scene/DistanceScales.h).
static const char* const kScales[] = {
    QT_TRANSLATE_NOOP("Scales", "1AU"),
    QT_TRANSLATE_NOOP("Scales", "10AU"),
    QT_TRANSLATE_NOOP("Scales", "100AU"),
    QT_TRANSLATE_NOOP("Scales", "1 thousand AU"),
    QT_TRANSLATE_NOOP("Scales", "10 thousand AU"),
    QT_TRANSLATE_NOOP("Scales", "1 l.y."),
    QT_TRANSLATE_NOOP("Scales", "3 l.y."),
    QT_TRANSLATE_NOOP("Scales", "10 l.y."),
    QT_TRANSLATE_NOOP("Scales", "30 l.y."),
    QT_TRANSLATE_NOOP("Scales", "100 l.y."),
    QT_TRANSLATE_NOOP("Scales", "300 l.y."),
    QT_TRANSLATE_NOOP("Scales", "1 thousand l.y."),
    QT_TRANSLATE_NOOP("Scales", "3 thousand l.y."),
    QT_TRANSLATE_NOOP("Scales", "10 thousand l.y."),
    QT_TRANSLATE_NOOP("Scales", "100 thousand l.y."),
    QT_TRANSLATE_NOOP("Scales", "1 million l.y."),
    QT_TRANSLATE_NOOP("Scales", "10 million l.y."),
    QT_TRANSLATE_NOOP("Scales", "100 million l.y."),
    QT_TRANSLATE_NOOP("Scales", "1 billion l.y."),
    QT_TRANSLATE_NOOP("Scales", "10 billion l.y."),
    QT_TRANSLATE_NOOP("Scales", "13.7 billion l.y."),
};

// Chart names of the media lists (scripting/MediaLists.cpp) and the charts' own texts
// (core/overlays/Charts.cpp).
static const char* const kCharts[] = {
    QT_TRANSLATE_NOOP("3DChart", "Planets"),
    QT_TRANSLATE_NOOP("3DChart", "TNOs"),
    QT_TRANSLATE_NOOP("3DChart", "Color and Temperature of Stars"),
    QT_TRANSLATE_NOOP("3DChart", "Planets of Solar System"),
    QT_TRANSLATE_NOOP("3DChart", "Large Trans-Neptunian Objects"),
    QT_TRANSLATE_NOOP("3DChart", "%d K"),
};

// Title names of the media lists (scripting/MediaLists.cpp) and the show names (core/overlays/Titles.cpp).
static const char* const kTitles[] = {
    QT_TRANSLATE_NOOP("Titles", "Credits"),
    QT_TRANSLATE_NOOP("Titles", "Notices"),
    QT_TRANSLATE_NOOP("Titles", "Aveq Theater"),
    QT_TRANSLATE_NOOP("Titles", "Title"),
    QT_TRANSLATE_NOOP("Titles", "Journey to the Edge of the Universe"),
    QT_TRANSLATE_NOOP("Titles", "Our Solar System"),
    QT_TRANSLATE_NOOP("Titles", "Stars and Our Galaxy"),
    QT_TRANSLATE_NOOP("Titles", "Galaxies and the Universe"),
    QT_TRANSLATE_NOOP("Titles", "Tonight's Sky"),
    QT_TRANSLATE_NOOP("Titles", "Flight through Space"),
    QT_TRANSLATE_NOOP("Titles", "Digest Version"),
    QT_TRANSLATE_NOOP("Titles", "Junior Version"),
};
