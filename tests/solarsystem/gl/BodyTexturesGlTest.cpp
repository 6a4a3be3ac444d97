// Body textures load through the texture cache once the GL context exists; a file that does not
// load leaves the id at -1.
#include "../SolarSystemTestSupport.h"

#include <solarsystem/BodyDrawing.h>

#include <foundation/FolderPath.h>
#include <foundation/Image.h>
#include <foundation/gl/TextureCache.h>
#include <solarsystem/SolarSystemModel.h>

#include "tests/support/GlFixture.h"

#include <cstring>

using namespace sstest;

// Each test gets a GL context from the base fixture and a model emptied both before and after it
// runs.
class BodyTexturesGl : public kvtest::GlFixture {
protected:
    void SetUp() override
    {
        kvtest::GlFixture::SetUp();
        resetModel();
    }
    void TearDown() override
    {
        resetModel();
        // Clearing the texture folder keeps later tests from finding textures in this test's
        // temporary directory.
        setTextureFolder(FolderPath());
    }
};

TEST_F(BodyTexturesGl, TexturesThatLoadGetTheirNamesOthersMinusOne)
{
    // The relative paths below, such as "textures" and "data/...", resolve inside this temporary
    // working directory.
    kvtest::TemporaryWorkingDirectory folder;
    QDir().mkpath("textures");
    FolderPath textures;
    textures.set((folder.path() + "/textures").toStdString());
    Image image;
    // An 8 by 4 image with 3 channels filled with the value 90 gives rock.png real content to
    // load.
    ASSERT_TRUE(image.allocate(8, 4, 3));
    std::memset(image.data(), 90, std::size_t(image.size()));
    ASSERT_TRUE(image.save(textures.makePath("rock.png")));
    setTextureFolder(textures);

    writeFile("data/orbits/o.dat", planetOrbit(1.0));
    writeFile("data/ssystem.dat",
        "Sun\n{\nPlanet\n{\nName: Ringed\nTexture: rock.png\nRing: 1 2\nRingTexture: missing.png\n"
        "Orbit: data/orbits/o.dat\nSatellite\n{\nName: Textured\nTexture: rock.png\nOrbit: "
        "data/orbits/o.dat\n}\n"
        "Satellite\n{\nName: Bare\nOrbit: data/orbits/o.dat\n}\n}\n"
        "Planet\n{\nName: Plain\nOrbit: data/orbits/o.dat\n}\n}\n");
    ASSERT_TRUE(solarSystemModel().system.load("./data/ssystem.dat"));

    // The context is made current first because loading textures creates GL objects.
    makeCurrent();
    Planet& ringed = planetNamed("Ringed");
    EXPECT_TRUE(loadTextures(ringed));
    EXPECT_GT(ringed.textureId(), 0);
    EXPECT_TRUE(glIsTexture(GLuint(ringed.textureId())));
    // missing.png is never written, so the ring id stays -1 even though the planet's own texture
    // loaded.
    EXPECT_EQ(ringed.ringTextureId(), -1);
    EXPECT_FALSE(loadTextures(planetNamed("Plain")));
    EXPECT_EQ(planetNamed("Plain").textureId(), -1);

    loadSatelliteTextures(solarSystemModel().satellites);
    // Satellite 0 ("Textured") names the same rock.png, so the cache hands back Ringed's id.
    EXPECT_EQ(solarSystemModel().satellites.textureIdAt(0), ringed.textureId()) << "one texture per file";
    EXPECT_EQ(solarSystemModel().satellites.textureIdAt(1), -1);
    EXPECT_EQ(solarSystemModel().satellites.textureIdAt(2), -1);
    releaseTexture(GLuint(ringed.textureId()));
}
