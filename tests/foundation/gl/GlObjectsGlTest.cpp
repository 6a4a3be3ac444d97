// The owners of OpenGL names and the state scope guards: every name an owner made or adopted is
// deleted exactly once, when its last owner goes, and the guards put the state back.
#define GL_GLEXT_PROTOTYPES 1
#include <foundation/gl/GlObjects.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/GlStateSnapshot.h>

#include "tests/support/GlFixture.h"

#include <GL/glext.h>

#include <functional>
#include <vector>

namespace {

class GlObjects : public kvtest::GlFixture { };

// Names of a kind that the driver holds as live objects.
template <typename IsLive> int liveCount(const std::vector<GLuint>& ids, IsLive isLive)
{
    int live = 0;
    for (GLuint id : ids)
        live += isLive(id) ? 1 : 0;
    return live;
}

TEST_F(GlObjects, OwnersDeleteTheirNamesOnceWhenTheLastOwnerGoes)
{
    makeCurrent();
    std::vector<GLuint> textures, lists, buffers;
    {
        std::vector<GlTexture> ownedTextures;
        std::vector<GlDisplayList> ownedLists;
        std::vector<GlBuffer> ownedBuffers;
        for (int i = 0; i < 3; ++i) {
            ownedTextures.push_back(GlTexture::create());
            glBindTexture(GL_TEXTURE_2D, ownedTextures.back().id()); // a texture name lives once bound
            textures.push_back(ownedTextures.back().id());
            ownedLists.push_back(GlDisplayList::create());
            lists.push_back(ownedLists.back().id());
            ownedBuffers.push_back(GlBuffer::create());
            glBindBuffer(GL_ARRAY_BUFFER, ownedBuffers.back().id());
            buffers.push_back(ownedBuffers.back().id());
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        EXPECT_EQ(liveCount(textures, glIsTexture), 3);
        EXPECT_EQ(liveCount(lists, glIsList), 3);
        EXPECT_EQ(liveCount(buffers, glIsBuffer), 3);

        // A move hands the name on without deleting it; the moved-from owner is empty.
        GlTexture moved = std::move(ownedTextures[0]);
        EXPECT_FALSE(ownedTextures[0]);
        EXPECT_EQ(moved.id(), textures[0]);
        EXPECT_EQ(liveCount(textures, glIsTexture), 3);
        // Moving onto an owner deletes what it held.
        moved = std::move(ownedTextures[1]);
        EXPECT_FALSE(glIsTexture(textures[0]));
        EXPECT_TRUE(glIsTexture(textures[1]));
        // A released name is the caller's: the owner no longer deletes it.
        const GLuint released = ownedLists[2].release();
        EXPECT_FALSE(ownedLists[2]);
        EXPECT_EQ(released, lists[2]);
    }
    EXPECT_EQ(liveCount(textures, glIsTexture), 0);
    EXPECT_EQ(liveCount(buffers, glIsBuffer), 0);
    EXPECT_EQ(liveCount(lists, glIsList), 1) << "only the released list is left";
    glDeleteLists(lists[2], 1);
}

TEST_F(GlObjects, ScopesPutTheStateAndTheMatricesBack)
{
    makeCurrent();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_DEPTH_TEST);
    {
        GlAttribScope state(GL_ENABLE_BIT);
        GlMatrixScope projection(GL_PROJECTION);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glTranslated(1.0, 2.0, 3.0);
        glMatrixMode(GL_MODELVIEW);
    }
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW) << "the guard leaves the matrix mode alone";
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_EQ(projection[12], 0.0);
    EXPECT_EQ(projection[15], 1.0);
}

// Nested scopes, as drawers nest them through the helpers they call: Mesa 22's pops forget a
// change made inside an inner push to a group only the outer one saved, and can lose a restored
// colour; the guards put everything back all the same.
TEST_F(GlObjects, NestedScopesPutBackWhatTheyChanged)
{
    makeCurrent();
    const auto quad = [] {
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, 0);
        glTexCoord2f(1, 0);
        glVertex2f(1, 0);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glEnd();
    };
    const auto colouredArray = [] {
        const GLfloat vertices[] = { 0, 0, 1, 0, 1, 1 };
        const GLfloat colours[] = { 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1 };
        GlClientAttribScope arrays(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, vertices);
        glColorPointer(4, GL_FLOAT, 0, colours);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    };
    const struct {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        { "a blend function set inside an inner scope of the enables",
            [] {
                GlAttribScope outer(GL_COLOR_BUFFER_BIT);
                GlAttribScope inner(GL_ENABLE_BIT);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            } },
        { "a colour set before an inner scope that draws",
            [&] {
                GlAttribScope outer(GL_CURRENT_BIT);
                glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
                GlAttribScope inner(GL_ENABLE_BIT);
                quad();
            } },
        { "a colour set before an array draw in an inner scope",
            [&] {
                GlAttribScope outer(GL_CURRENT_BIT | GL_LINE_BIT);
                glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
                glLineWidth(3.0f);
                GlAttribScope inner(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
                colouredArray();
            } },
        { "a change after an inner scope ended, in a middle scope",
            [] {
                GlAttribScope outer(GL_COLOR_BUFFER_BIT);
                GlAttribScope middle(GL_ENABLE_BIT);
                {
                    GlAttribScope inner(GL_CURRENT_BIT);
                }
                glBlendFunc(GL_ONE, GL_ONE);
            } },
    };
    for (const auto& c : cases) {
        const GlStateSnapshot before = GlStateSnapshot::read();
        c.draw();
        EXPECT_EQ(joinDifferences(before.differences(GlStateSnapshot::read())), "") << c.name;
    }

    // What an inner scope changes comes back when it ends, in the groups the outer scope saved too.
    GlAttribScope outer(GL_COLOR_BUFFER_BIT);
    {
        GlAttribScope inner(GL_ENABLE_BIT);
        glBlendFunc(GL_ONE, GL_ONE);
    }
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    EXPECT_EQ(source, GL_ONE) << "the default (one, zero) again";
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(destination, GL_ZERO);
}

} // namespace
