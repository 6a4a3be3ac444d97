// Reading the fixed-function state and naming what changed between two readings: each kind of
// item shows up by name with its value before and after, nothing else does, the reading raises no
// GL error, and the view matrices count only when asked.
#define GL_GLEXT_PROTOTYPES 1
#include <foundation/gl/GlStateSnapshot.h>

#include "tests/support/GlFixture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <functional>
#include <string>

namespace {

// The tests add nothing to the shared GL fixture, and each one calls makeCurrent before its first
// GL call.
class GlStateSnapshotGl : public kvtest::GlFixture { };

TEST_F(GlStateSnapshotGl, NamesEachChangeWithBothValues)
{
    makeCurrent();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // The texture name is only known once it is generated, so the expected text for the binding
    // case is built from it rather than written out.
    const std::string boundTexture = "GL_TEXTURE_BINDING_2D 0 -> " + std::to_string(texture);
    // Each case pairs a change with its undo and the exact text of the differences. The undo must
    // bring back the value that the next case's strings assume as "before", such as white for the
    // colour or ONE/ZERO for the blend factors.
    const struct {
        const char* name;
        std::function<void()> change, undo;
        std::string expected;
    } cases[] = {
        { "an enable", [] { glEnable(GL_BLEND); }, [] { glDisable(GL_BLEND); }, "GL_BLEND 0 -> 1" },
        { "an enum pair", [] { glBlendFunc(GL_SRC_ALPHA, GL_ONE); }, [] { glBlendFunc(GL_ONE, GL_ZERO); },
            "GL_BLEND_SRC_RGB 0x0001 -> 0x0302; GL_BLEND_DST_RGB 0x0000 -> 0x0001; "
            "GL_BLEND_SRC_ALPHA 0x0001 -> 0x0302; GL_BLEND_DST_ALPHA 0x0000 -> 0x0001" },
        { "the colour", [] { glColor4f(0.5f, 0.25f, 1.0f, 1.0f); }, [] { glColor4f(1, 1, 1, 1); },
            "GL_CURRENT_COLOR (1, 1, 1, 1) -> (0.5, 0.25, 1, 1)" },
        { "the colour mask", [] { glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE); },
            [] { glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); },
            "GL_COLOR_WRITEMASK (1, 1, 1, 1) -> (1, 0, 1, 0)" },
        { "a matrix stack", [] { glPushMatrix(); }, [] { glPopMatrix(); },
            "GL_MODELVIEW_STACK_DEPTH 1 -> 2" },
        { "the matrix mode", [] { glMatrixMode(GL_PROJECTION); }, [] { glMatrixMode(GL_MODELVIEW); },
            "GL_MATRIX_MODE 0x1700 -> 0x1701" },
        { "an attribute stack", [] { glPushAttrib(GL_ENABLE_BIT); }, [] { glPopAttrib(); },
            "GL_ATTRIB_STACK_DEPTH 0 -> 1" },
        { "a client array", [] { glEnableClientState(GL_TEXTURE_COORD_ARRAY); },
            [] { glDisableClientState(GL_TEXTURE_COORD_ARRAY); }, "GL_TEXTURE_COORD_ARRAY 0 -> 1" },
        { "a bound texture", [&] { glBindTexture(GL_TEXTURE_2D, texture); },
            [] { glBindTexture(GL_TEXTURE_2D, 0); }, boundTexture },
        { "the texture environment", [] { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE); },
            [] { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); },
            "GL_TEXTURE_ENV_MODE 0x2100 -> 0x1E01" },
    };
    // Enums print as hex: for example GL_SRC_ALPHA is 0x0302 and GL_PROJECTION is 0x1701. Flags
    // and depths print as decimals.
    for (const auto& c : cases) {
        const GlStateSnapshot before = GlStateSnapshot::read();
        c.change();
        // The expected strings list several items in reading order, separated by "; ".
        EXPECT_EQ(joinDifferences(before.differences(GlStateSnapshot::read())), c.expected) << c.name;
        c.undo();
        // A clean reading after the undo keeps the cases independent of each other.
        EXPECT_TRUE(before.differences(GlStateSnapshot::read()).empty()) << c.name;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.name;
    }
    glDeleteTextures(1, &texture);
}

TEST_F(GlStateSnapshotGl, ViewMatricesCountUnlessIgnored)
{
    makeCurrent();
    const GlStateSnapshot before = GlStateSnapshot::read();
    glTranslatef(1.0f, 0.0f, 0.0f);
    const GlStateSnapshot after = GlStateSnapshot::read();
    glLoadIdentity();
    // The identity is loaded after the second reading, so the comparison sees only the two
    // snapshots.
    const std::vector<std::string> counted = before.differences(after);
    ASSERT_EQ(counted.size(), 1u);
    // Checks the prefix only: a translation leaves the first column at (1, 0, 0, 0) and changes
    // the later elements.
    EXPECT_EQ(counted[0].rfind("GL_MODELVIEW_MATRIX (1, 0, 0, 0,", 0), 0u) << counted[0];
    EXPECT_TRUE(before.differences(after, GlStateSnapshot::ViewMatrices::Ignored).empty());
    // A default-built snapshot was never read, so comparing against it gives one notice instead of
    // one difference per item.
    EXPECT_EQ(before.differences(GlStateSnapshot()), std::vector<std::string> { "a snapshot was not read" });
}

} // namespace
