/*
 * Keeps a Picture's texture in step with its file name. Setting a name that matches the loaded one
 * except for ASCII case keeps the texture; any other name clears both flags, so the next load
 * reads the file again. Loading is lazy and happens once per name: a failure sets a flag that
 * blocks retries until the name changes. Drawing loads on demand, then draws a textured quad
 * scaled to fit the box under scoped GL state.
 */
#include <core/render/Picture.h>

#include <foundation/Image.h>
#include <foundation/ShiftJis.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <cstdio>

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

bool sameFileNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    size_t i = 0;
    while (i < a.size()) {
        // Two-byte Shift_JIS characters are compared byte for byte because their trail byte can
        // fall in the A-Z range and must not be lowered; equal sizes keep b's substrings in range.
        const size_t n = sjisCharLength(a, i);
        if (n == 2) {
            if (a.substr(i, 2) != b.substr(i, 2))
                return false;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
        i += n;
    }
    return true;
}

void setPictureFile(Picture& picture, std::string_view name)
{
    // Only a loaded picture keeps its texture; a failed or unloaded one takes the new name and
    // gets another try.
    if (picture.loaded && sameFileNameIgnoringCase(picture.fileName, name))
        return;
    picture.fileName = std::string(name);
    picture.loaded = false;
    picture.failed = false;
}

bool loadPicture(Picture& picture)
{
    // A failed name returns at once, so the error is printed only once per name.
    if (picture.fileName.empty() || picture.failed)
        return false;
    if (picture.loaded)
        return true;
    Image image;
    if (!image.load(picture.fileName) || image.width() <= 0 || image.height() <= 0) {
        picture.failed = true;
        std::fprintf(stderr, "Picture: %s does not read; nothing is shown\n", picture.fileName.c_str());
        return false;
    }
    GlTexture texture = GlTexture::create();
    if (!texture || !applyTextureParameters(texture.id(), image, 1)) {
        picture.failed = true;
        return false;
    }
    // Unbinds the new texture so later drawing is not textured by it.
    glBindTexture(GL_TEXTURE_2D, 0);
    picture.texture = std::move(texture);
    picture.width = image.width();
    picture.height = image.height();
    picture.loaded = true;
    return true;
}

void releasePicture(Picture& picture)
{
    picture.texture.reset();
    picture.loaded = false;
}

Vector3f pictureScale(int width, int height, float boxWidth, float boxHeight)
{
    if (width <= 0 || height <= 0 || boxWidth <= 0.0f || boxHeight <= 0.0f)
        return Vector3f(0.0f, 0.0f, 1.0f);
    // Example: 400 x 200 in a 4 x 2 box gives a = 0.5 <= 0.5, so the scale is (2, 1, 1) and the
    // quad fills the box. A 200 x 400 picture gives a = 2, so the scale is (0.5, 1, 1): full
    // height, half width. Bad sizes scale x and y to 0 and draw nothing visible.
    const float a = float(height) / float(width);
    if (a <= boxHeight / boxWidth)
        return Vector3f(boxWidth / boxHeight, a * boxWidth / boxHeight, 1.0f);
    return Vector3f(1.0f / a, 1.0f, 1.0f);
}

void drawPicture(Picture& picture, float boxWidth, float boxHeight)
{
    if (!loadPicture(picture))
        return;
    const Vector3f s = pictureScale(picture.width, picture.height, boxWidth, boxHeight);
    // Both scopes end after glEnd, so the texturing, lighting and glScalef changes do not leak to
    // later drawing.
    GlAttribScope state(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    glScalef(s.x, s.y, s.z);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glBindTexture(GL_TEXTURE_2D, picture.texture.id());
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
}
