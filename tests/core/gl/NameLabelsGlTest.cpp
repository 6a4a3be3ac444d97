// Name labels drawn by the scene-object registry under the X server of the test command: three fake
// planets in a near pass, their labels 45 degrees up and to the right of each body, the selected one
// in the highlight colour, each with its pick rectangle around the text; a label faces the eye
// whatever the camera's turn; and the formatted label refuses a translation that does not fit its
// arguments. The PNGs in test-output are for a person to look at.
#include "../CatalogFakes.h"
#include "tests/support/GlFixture.h"

#include <core/model/ColorSettings.h>
#include <core/model/ScreenConfig.h>
#include <core/render/LabelFont.h>
#include <core/render/WindowProjection.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/TextRenderer.h>

#include <QCoreApplication>
#include <QTranslator>

#include <GL/gl.h>

using kvtest::GlFixture;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 320;
constexpr double kScale = 1000.0; // GL units per parsec
const double kDistance = 617.3 / kScale; // ObjZ + ScreenZ: the bodies' depth, parsecs

// Pixels of the rectangle (image rows from the top) whose colour is near `colour` (0..255).
int pixelsLike(const QImage& image, const QRect& rect, const QColor& colour)
{
    int n = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40
                && std::abs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    return n;
}

int inkIn(const QImage& image, const QRect& rect)
{
    int n = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (QColor::fromRgba(image.pixel(x, y)).value() > 64)
                ++n;
    return n;
}

QColor toQColor(const Vector3f& c)
{
    return QColor::fromRgbF(c.x, c.y, c.z);
}

// Translates one format of the context "Planetarium".
class FormatTranslator : public QTranslator {
public:
    QString text;
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QByteArray(context) == "Planetarium" && QByteArray(source) == "%d deg" ? text : QString();
    }
    bool isEmpty() const override { return false; }
};

class NameLabelsGl : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        resetProcessState();
        CatalogFixture::clearAll();
        sceneState().cameraMode = CAMERA_HIPPARCOS;
        installLookup(&planets);
        TargetRegistry::instance().build();
    }
    void TearDown() override
    {
        CatalogFixture::clearAll();
        resetProcessState();
    }

    // A near pass seen from `eye`, turned by `turn` (the world rotated about the eye): the
    // model-view takes positions relative to the eye in parsecs.
    RenderContext pass(const Vector3d& eye, const Quaterniond& turn)
    {
        RenderContext ctx;
        Viewpoint v;
        v.setPosition(eye);
        v.setScale(kScale);
        ctx.camera = v;
        ctx.eye = v;
        ctx.scale = kScale;
        Matrix3d r = turn.toMatrix();
        r.scale(kScale);
        ctx.viewMatrix = r;
        ctx.viewTranslation = -(r * eye);
        ctx.viewportWidth = kWidth;
        ctx.viewportHeight = kHeight;
        ctx.textScale = 1.2f;
        ctx.viewWidth = float(screenConfig().geometry().screenW * SCREEN_WIDTH_SCALE / kScale);
        ctx.useNearFrustum();
        return ctx;
    }

    // Draws the registered objects in the pass, capturing its matrices as a pass does.
    QImage draw(RenderContext& ctx, const QString& name)
    {
        const QImage image = render(kWidth, kHeight, [&] {
            kvtest::KeptGlState kept;
            applyFrustum(ctx.frustum);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            double m[16] = {};
            for (int c = 0; c < 3; ++c)
                for (int row = 0; row < 3; ++row)
                    m[c * 4 + row] = ctx.viewMatrix(row, c);
            m[15] = 1.0;
            glLoadMatrixd(m);
            glGetDoublev(GL_MODELVIEW_MATRIX, ctx.modelview);
            glGetDoublev(GL_PROJECTION_MATRIX, ctx.projection);
            glGetIntegerv(GL_VIEWPORT, ctx.viewport);
            PickRegistry::instance().clear();
            GLint depthBefore = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
            glColor4f(0.2f, 0.3f, 0.4f, 1.0f);
            drawSceneObjects(ctx);
            GLint depthAfter = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
            EXPECT_EQ(depthAfter, depthBefore);
            EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the enables are restored";
            float colour[4];
            glGetFloatv(GL_CURRENT_COLOR, colour);
            EXPECT_NEAR(colour[1], 0.3f, 1e-6) << "the current colour is restored";
            GLint matrixMode = 0;
            glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
            EXPECT_EQ(matrixMode, GL_MODELVIEW);
        });
        GlFixture::savePng(image, name);
        return image;
    }

    // Window position of a world point, image rows from the top.
    QPointF onScreen(const RenderContext& ctx, const Vector3d& world)
    {
        WindowPoint w;
        EXPECT_TRUE(
            projectToWindow(world - ctx.eyePosition(), ctx.modelview, ctx.projection, ctx.viewport, w));
        return { w.x, kHeight - w.y };
    }

    FakePlanets planets;
};

TEST_F(NameLabelsGl, LabelsStandUpAndRightOfTheirBodiesAndTheSelectedOneIsHighlighted)
{
    const double spread = 0.3; // about 155 pixels between the bodies
    for (int i = 1; i <= 3; ++i) {
        planets.bodies[i].position = Vector3d((i - 2) * spread, 0, 0);
        const int label
            = addNameLabel(planets.bodies[i].name, ObjectRef(OBJECT_PLANET, i), 0, 1.0f, 12.0f, 0.03f);
        registerSceneObject(ObjectRef(OBJECT_NAME_LABEL, label));
    }
    PickRegistry::instance().select(TargetRegistry::instance().resolve("Planet.Earth"));

    RenderContext ctx = pass(Vector3d(0, 0, kDistance), Quaterniond());
    const QImage image = draw(ctx, QStringLiteral("name_labels"));
    ASSERT_EQ(PickRegistry::instance().entryCount(), 3);

    const QColor selected = toQColor(colorByIndex(ColorIndex::Selected));
    const QColor normal = toQColor(colorByIndex(ColorIndex::NameObject));
    for (int k = 0; k < 3; ++k) {
        // Registered in drawing order (farthest first): the entry names its body.
        const PickEntry& e = PickRegistry::instance().entryAt(k);
        EXPECT_EQ(e.kind, TARGET_PLANET);
        const int i = e.index;
        const QPoint body = onScreen(ctx, planets.bodies[i].position).toPoint();
        const QRect upRight(body + QPoint(1, -50), QSize(110, 48));
        const QRect upLeft(body + QPoint(-61, -50), QSize(60, 48));
        const QRect below(body + QPoint(-60, 2), QSize(180, 40));
        const int ink = inkIn(image, upRight);
        EXPECT_GT(ink, 40) << "label of body " << i << " up and to the right";
        EXPECT_EQ(inkIn(image, upLeft), 0) << i;
        EXPECT_EQ(inkIn(image, below), 0) << i;

        // At 45 degrees: the text starts about as far right of the body as its baseline is above
        // it. (Off the axis the frame turns to face the eye, which skews this in perspective.)
        int left = image.width();
        int baseline = 0;
        for (int y = upRight.top(); y <= upRight.bottom(); ++y)
            for (int x = upRight.left(); x <= upRight.right(); ++x)
                if (QColor::fromRgba(image.pixel(x, y)).value() > 64) {
                    left = std::min(left, x);
                    baseline = std::max(baseline, y);
                }
        if (i == 2) {
            EXPECT_NEAR(left - body.x(), body.y() - baseline, 3.0);
        }
        EXPECT_GT(left - body.x(), 6) << i;
        EXPECT_GT(body.y() - baseline, 6) << i;

        // The pick rectangle covers the text.
        const QRect box(QPoint(int(e.x), int(e.y)), QSize(int(e.width) + 1, int(e.height) + 1));
        EXPECT_GE(inkIn(image, box.intersected(upRight)), ink * 9 / 10) << i;
        const bool isEarth = i == 2;
        EXPECT_EQ(pixelsLike(image, upRight, selected) > 20, isEarth) << i;
        EXPECT_EQ(pixelsLike(image, upRight, normal) > 20, !isEarth) << i;
    }
}

TEST_F(NameLabelsGl, ALabelFacesTheEyeWhateverTheCameraTurn)
{
    planets.bodies[2].position = Vector3d(0, 0, 0);
    const int label = addNameLabel("Earth", ObjectRef(OBJECT_PLANET, 2), 0, 1.0f, 12.0f, 0.03f);
    registerSceneObject(ObjectRef(OBJECT_NAME_LABEL, label));

    RenderContext straight = pass(Vector3d(0, 0, kDistance), Quaterniond());
    draw(straight, QStringLiteral("name_label_straight"));
    ASSERT_EQ(PickRegistry::instance().entryCount(), 1);
    const PickEntry front = PickRegistry::instance().entryAt(0);

    // The camera turned 60 degrees about y, placed so that the body is straight ahead again: an
    // unturned label would be foreshortened to half its width.
    const Quaterniond turn = Quaterniond::fromAxisAngle(std::numbers::pi / 3.0, Vector3d(0, 1, 0));
    const Vector3d eye = turn.inverse().toMatrix() * Vector3d(0, 0, kDistance);
    RenderContext turned = pass(eye, turn);
    draw(turned, QStringLiteral("name_label_turned"));
    ASSERT_EQ(PickRegistry::instance().entryCount(), 1);
    const PickEntry side = PickRegistry::instance().entryAt(0);
    EXPECT_NEAR(side.width, front.width, 1.5);
    EXPECT_NEAR(side.height, front.height, 1.5);
    EXPECT_NEAR(side.x, front.x, 1.5);
    EXPECT_NEAR(side.y, front.y, 1.5);
}

TEST_F(NameLabelsGl, TheSunLabelShowsBothTextsBetweenTwentyAndEightyParsecs)
{
    const int label = addNameLabel("Sun", ObjectRef(OBJECT_SUN, 0), 1, 1.0f, 12.0f, 0.0f);
    registerSceneObject(ObjectRef(OBJECT_NAME_LABEL, label, 0.1f));
    RenderContext ctx = pass(Vector3d(0, 0, kDistance), Quaterniond());
    for (const float width : { 10.0f, 40.0f, 100.0f }) {
        ctx.viewWidth = width;
        const QImage image = draw(ctx, QStringLiteral("sun_label_%1").arg(int(width)));
        ASSERT_EQ(PickRegistry::instance().entryCount(), 1) << width;
        const PickEntry& e = PickRegistry::instance().entryAt(0);
        EXPECT_EQ(e.kind, TARGET_SUN);
        // "Solar System" is about four times as long as "Sun".
        if (width < 20.0f)
            EXPECT_LT(e.width, 80.0f);
        else
            EXPECT_GT(e.width, 120.0f);
        EXPECT_GT(inkIn(image, image.rect()), 40) << width;
    }
}

TEST_F(NameLabelsGl, FormattedLabelsUseOnlyTranslationsThatFitTheirArguments)
{
    FormatTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    auto text = [&](const std::function<void()>& write) {
        return render(240, 60, [&] {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(0, 240, 0, 60, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glTranslatef(10, 20, 0);
            glScalef(30, 30, 30);
            write();
        });
    };
    translator.text = QStringLiteral("%d Grad");
    const QImage good = text([] { drawFormattedLabel("Planetarium", "%d deg", 45); });
    EXPECT_EQ(good, text([] { drawLabelText("45 Grad"); }));
    translator.text = QStringLiteral("%s deg"); // would read the int as a pointer
    const QImage bad = text([] { drawFormattedLabel("Planetarium", "%d deg", 45); });
    GlFixture::savePng(bad, QStringLiteral("formatted_label_refused_translation"));
    EXPECT_EQ(bad, text([] { drawLabelText("45 deg"); }));
    EXPECT_GT(inkIn(bad, bad.rect()), 100);
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
