// What a name label looks like in a frame (drawn or not, colour, alpha, size factor, pick target),
// the Sun's two texts by view width, the markers and the asteroid-belt registration. The drawing
// itself is checked under GL in gl/NameLabelsGlTest.cpp.
#include "CatalogFakes.h"

#include <core/model/ColorSettings.h>
#include <core/model/Settings.h>

namespace {

// Builds the target registry, starts in Hipparcos mode, sets the four planet scale factors, and
// sets a sky radius of 1000 and a view width of 5.
class NameLabelsTest : public CatalogFixture {
public:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        TargetRegistry::instance().build();
        sceneState().cameraMode = CAMERA_HIPPARCOS;
        // The cases in OffsetsFollowThePlanetSizeFactors expect Earth to get 500 in space and 20
        // on the ground, the Moon 500 and 4, and the Sun 2 and 4. On the ground each factor is
        // then multiplied by the sky radius.
        sceneServices().bodies->setPlanetScale({ 500.0f, 2.0f, 20.0f, 4.0f });
        ctx.skyRadius = 1000.0f;
        ctx.viewWidth = 5.0f;
    }
    RenderContext ctx;
};

TEST_F(NameLabelsTest, FadeSelectionAndVisibilityDecideTheLook)
{
    // A single minor-body record numbered 136199, which becomes Eris's pick key.
    minorBodies.records = { { 136199, true, {} } };
    // Earth's label has opacity 0.5, so a label fade of 0.05 gives an alpha of 0.05 x 0.5 = 0.025.
    const int earth = addNameLabel("Earth", ObjectRef(OBJECT_PLANET, 2), 0, 0.5f, 2.8f, 1e-5f);
    const int moon = addNameLabel("Moon", ObjectRef(OBJECT_SATELLITE, 0), 2, 1.0f, 2.5f, 1e-6f);
    const int eris = addNameLabel("Eris", ObjectRef(OBJECT_MINOR_BODY, 0), 4, 1.0f, 2.4f, 1e-6f);
    const int oort = addNameLabel("Oort", ObjectRef(OBJECT_OORT_CLOUD, 0), 0, 1.0f, 2.8f, 0);
    const int belt = addNameLabel(
        "Belt", ObjectRef(OBJECT_MARKER, addMarker({ 1, 0, 0 }, MARKER_ASTEROIDS)), 0, 1, 2.8f, 0);
    const int scale = addNameLabel("1 AU", ObjectRef(OBJECT_SCALE, 3), 14, 1.0f, 2.0f, 0);
    const int sun = addNameLabel("Sun", ObjectRef(OBJECT_SUN, 0), 1, 1.0f, 3.8f, 0);
    minorBodies.records[0].visible = true;
    satellites.bodies[0].visible = true;

    BodyLabelLook look;
    planets.bodies[2].labelFade = 0.04f;
    EXPECT_FALSE(bodyLabelLook(ctx, earth, look)) << "a fade of 0.04 is neither drawn nor picked";
    planets.bodies[2].labelFade = 0.05f;
    ASSERT_TRUE(bodyLabelLook(ctx, earth, look));
    EXPECT_FLOAT_EQ(look.alpha, 0.025f) << "fade x opacity";
    EXPECT_EQ(look.colour, colorByIndex(ColorIndex::NameObject));
    EXPECT_TRUE(look.pickable);
    EXPECT_EQ(look.pickKind, TARGET_PLANET);
    EXPECT_EQ(look.pickKey, 2);

    // Selecting Earth turns its label to the Selected colour, while the Moon keeps its satellite
    // colour.
    PickRegistry::instance().select(TargetRegistry::instance().resolve("Planet.Earth"));
    ASSERT_TRUE(bodyLabelLook(ctx, earth, look));
    EXPECT_EQ(look.colour, colorByIndex(ColorIndex::Selected));
    ASSERT_TRUE(bodyLabelLook(ctx, moon, look));
    EXPECT_EQ(look.colour, colorByIndex(ColorIndex::NameSatellite))
        << "only the selected target is highlighted";

    PickRegistry::instance().select(TargetRegistry::instance().resolve("Satellite.Moon"));
    // The satellite class shows bodies and orbits but no labels, which hides the Moon's label even
    // though it is selected.
    sceneState().displayFlags[DISPLAY_CLASS_SATELLITES] = DISPLAY_VISIBLE | DISPLAY_ORBITS;
    EXPECT_FALSE(bodyLabelLook(ctx, moon, look)) << "satellite labels off, whatever the selection";

    ASSERT_TRUE(bodyLabelLook(ctx, eris, look));
    EXPECT_EQ(look.pickKind, TARGET_TNO);
    EXPECT_EQ(look.pickKey, 136199) << "keyed by the minor-planet number";

    // Oort-cloud, marker and scale labels are drawn but give no pick target.
    for (int notPicked : { oort, belt, scale }) {
        ASSERT_TRUE(bodyLabelLook(ctx, notPicked, look)) << notPicked;
        EXPECT_FALSE(look.pickable) << notPicked;
    }
    // With no scale grids the scale label is not drawn at all.
    sceneState().scaleGrids = 0;
    EXPECT_FALSE(bodyLabelLook(ctx, scale, look));

    ASSERT_TRUE(bodyLabelLook(ctx, sun, look));
    EXPECT_TRUE(look.sun);
    EXPECT_EQ(look.colour, colorByIndex(ColorIndex::NameSpecialObject));
    PickRegistry::instance().select(TargetRegistry::instance().resolve("Sun"));
    ASSERT_TRUE(bodyLabelLook(ctx, sun, look));
    EXPECT_EQ(look.colour, colorByIndex(ColorIndex::Selected));
    EXPECT_FALSE(bodyLabelLook(ctx, 99, look)) << "no such label";
}

TEST_F(NameLabelsTest, OffsetsFollowThePlanetSizeFactors)
{
    const int earth = addNameLabel("Earth", ObjectRef(OBJECT_PLANET, 2), 0, 1, 2.8f, 0);
    const int moon = addNameLabel("Moon", ObjectRef(OBJECT_SATELLITE, 0), 2, 1, 2.5f, 0);
    const int phobos = addNameLabel("Phobos", ObjectRef(OBJECT_SATELLITE, 1), 2, 1, 2.5f, 0);
    const int sun = addNameLabel("Sun", ObjectRef(OBJECT_SUN, 0), 1, 1, 3.8f, 0);
    satellites.bodies[1].visible = satellites.bodies[0].visible = true;
    struct Case {
        int label;
        float space;
        float ground; // before the sky radius
    };
    // The ground factors are expected to be multiplied by the sky radius of 1000.
    const Case cases[]
        = { { earth, 500.0f, 20.0f }, { moon, 500.0f, 4.0f }, { sun, 2.0f, 4.0f }, { phobos, 1.0f, 1.0f } };
    BodyLabelLook look;
    for (const Case& c : cases) {
        sceneState().cameraMode = CAMERA_HIPPARCOS;
        ASSERT_TRUE(bodyLabelLook(ctx, c.label, look));
        EXPECT_FLOAT_EQ(look.sizeFactor, c.space) << c.label;
        sceneState().cameraMode = CAMERA_PLANETARIUM;
        ASSERT_TRUE(bodyLabelLook(ctx, c.label, look));
        EXPECT_FLOAT_EQ(look.sizeFactor, c.ground * 1000.0f) << c.label;
    }
}

TEST_F(NameLabelsTest, SunAndSolarSystemShareTheLabelByViewWidth)
{
    struct Case {
        float width;
        float sun;
        float system;
    };
    // The peak alpha is 0.8, and -1 marks a text that is not drawn. From 20 to 80 each doubling of
    // the width moves 0.4 of alpha from the Sun's text to the solar system's, so both are 0.4 at
    // 40.
    const Case cases[] = { { 10.0f, 0.8f, -1.0f }, { 20.0f, 0.8f, 0.0f }, { 40.0f, 0.4f, 0.4f },
        { 80.0f, 0.0f, 0.8f }, { 100.0f, -1.0f, 0.8f } };
    for (const Case& c : cases) {
        const SolarSystemLabelAlphas a = solarSystemLabelAlphas(c.width, 0.8f);
        EXPECT_NEAR(a.sun, c.sun, 1e-6) << c.width;
        EXPECT_NEAR(a.solarSystem, c.system, 1e-6) << c.width;
    }
}

TEST_F(NameLabelsTest, MarkersFollowTheirClassAndFadeWithTheView)
{
    const int belt = addMarker(Vector3d(2.5 * double(AU_PC), 0, 0), MARKER_ASTEROIDS);
    const int comets = addMarker(Vector3d(0, 30 * double(AU_PC), 0), MARKER_COMETS);
    const int free = addMarker(Vector3d(0, 0, 1), 0);
    // The belt marker is visible by default. It is hidden when the asteroid class shows bodies
    // without labels, and comets showing labels alone also hide their marker.
    EXPECT_TRUE(markerVisible(belt));
    sceneState().displayFlags[DISPLAY_CLASS_ASTEROIDS] = DISPLAY_VISIBLE;
    EXPECT_FALSE(markerVisible(belt));
    sceneState().displayFlags[DISPLAY_CLASS_COMETS] = DISPLAY_LABELS;
    EXPECT_FALSE(markerVisible(comets));
    sceneState().displayFlags = {};
    EXPECT_TRUE(markerVisible(free)) << "other kinds are always visible";
    // An index with no marker gives the origin.
    EXPECT_EQ(markerPosition(9), Vector3d());

    // Seen from just above the Sun: the belt's ring is large, so only the view width fades it.
    Viewpoint eye;
    eye.setPosition(Vector3d(0, 0, 3 * double(AU_PC)));
    ctx.eye = eye;
    // The fade follows the ratio of the view width to 2.3 AU: 1 gives 0, 3 gives 0.5 and 10 gives
    // 1.
    ctx.viewWidth = float(2.3 * double(AU_PC)); // ratio 1
    EXPECT_FLOAT_EQ(markerFade(ctx, belt), 0.0f);
    ctx.viewWidth = float(3 * 2.3 * double(AU_PC)); // ratio 3: half
    EXPECT_NEAR(markerFade(ctx, belt), 0.5f, 1e-5);
    ctx.viewWidth = float(10 * 2.3 * double(AU_PC));
    EXPECT_NEAR(markerFade(ctx, belt), 1.0f, 1e-6);
    // From far away the ring looks small: (s / k)^3 with s = 2 x 2.5 AU / distance.
    const double far = 1000 * double(AU_PC);
    eye.setPosition(Vector3d(0, 0, far));
    ctx.eye = eye;
    const double s = 2 * 2.5 * double(AU_PC) / (Vector3d(2.5 * double(AU_PC), 0, -far).length());
    // From 1000 AU the size term s is about 0.005. With k = 0.17453292 the fade is (s / k)^3, far
    // below 1.
    EXPECT_NEAR(markerFade(ctx, belt), std::pow(s / 0.17453292, 3), 1e-6);
}

TEST_F(NameLabelsTest, AsteroidBeltRegistersItsMarkerAndLabel)
{
    // The label's text size is taken from this setting.
    settings().color.objectName = 2.8f;
    registerAsteroidBeltLabel();
    // The marker is registered first and then the label that refers to it.
    ASSERT_EQ(sceneObjectCount(), 2);
    EXPECT_EQ(sceneObjectAt(0).type, OBJECT_MARKER);
    EXPECT_EQ(sceneObjectAt(1).type, OBJECT_NAME_LABEL);
    const NameLabel* label = nameLabelAt(sceneObjectAt(1).index);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Asteroid Belt");
    EXPECT_EQ(label->ref.type, OBJECT_MARKER);
    EXPECT_FLOAT_EQ(label->textSize, 2.8f);
    EXPECT_EQ(nameLabelPosition(sceneObjectAt(1).index), Vector3d(2.5 * double(AU_PC), 0, 0));
    // "Asteroid Belt" is 13 characters.
    EXPECT_EQ(nameLabelTextLength(sceneObjectAt(1).index), 13);
}

} // namespace
