#include <deepsky/PendingSeams.h>

#include <core/ScreenConfig.h>
#include <foundation/ColorScience.h>
#include <foundation/Cp932.h>
#include <foundation/gl/BillboardDraw.h>
#include <foundation/gl/TextRenderer.h>

#include <QCoreApplication>
#include <QString>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pending {

namespace {
CoreLink& defaultLink()
{
    static CoreLink link;
    return link;
}
CoreLink* installed = nullptr;
} // namespace

CoreLink& coreLink()
{
    return installed ? *installed : defaultLink();
}

void setCoreLink(CoreLink* link)
{
    installed = link;
}

void CoreLink::drawLabelText(const std::string& text)
{
    TextRenderer::instance().draw(text);
}

void CoreLink::measureLabelText(const std::string& text, float& width, float& height)
{
    TextRenderer::instance().measure(text, width, height);
}

void CoreLink::applyLabelOffset(float offset, float angle, float textSize, float factor, bool scaleByDistance)
{
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    applyLabelOffsetWithMatrix(offset, angle, textSize, factor, scaleByDistance, m);
}

void CoreLink::applyLabelOffsetWithMatrix(
    float offset, float angle, float textSize, float factor, bool scaleByDistance, const double modelview[16])
{
    const ScreenGeometry& g = screenConfig().geometry();
    const double f = loadEyeFacingMatrix(modelview) / double(g.screenZ);
    double d = double(offset) * factor;
    if (scaleByDistance)
        d *= f;
    const double a = double(angle) * 0.017453292519943295;
    glTranslated(d * std::cos(a), d * std::sin(a), 0.0);
    const double s = f * double(g.screenW) * double(textSize) / 180.0;
    glScaled(s, s, s);
}

void CoreLink::drawStarSprite(
    const RenderContext&, const Vector3f& p, float size, int, const double modelview[16])
{
    if (size <= 1.0f)
        return;
    const ScreenGeometry& g = screenConfig().geometry();
    double m[16];
    std::memcpy(m, modelview, sizeof m);
    for (int r = 0; r < 3; ++r)
        m[12 + r] += m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z;
    glPushMatrix();
    const double q = loadEyeFacingMatrix(m) / double(g.screenZ) * double(g.screenW) * size / 900.0;
    glScaled(q, q, 1.0);
    glBegin(GL_QUADS);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glEnd();
    glPopMatrix();
}

StarLook starAppearance(float, float maxChannel, float brightness)
{
    const float v = brightness * maxChannel;
    StarLook look;
    look.spriteSize = std::min(v > 1.0f ? std::sqrt(v) : 1.0f, 50.0f);
    return look;
}

int frustumOutcode(const Frustum& v, float x, float y, float depth)
{
    int code = 0;
    if (x * v.near < depth * v.left)
        code |= 1;
    if (x * v.near > depth * v.right)
        code |= 2;
    if (depth * v.bottom > y * v.near)
        code |= 4;
    if (depth * v.top < y * v.near)
        code |= 8;
    if (depth < v.near)
        code |= 16;
    if (depth > v.far)
        code |= 32;
    return code;
}

std::string translate(const char* context, const char* text)
{
    return qStringToCp932(QCoreApplication::translate(context, text));
}

Vector3f normalizeColorMax(const Vector3f& c, bool force)
{
    const float m = std::max({ c.x, c.y, c.z });
    if ((force || m > 1.0f) && m > 0.0f)
        return c / m;
    return c;
}

bool readFloat(LittleEndianReader& reader, float& value)
{
    uint32_t u;
    if (!reader.readUint32(u))
        return false;
    std::memcpy(&value, &u, sizeof value);
    return true;
}

double loadEyeFacingMatrix(const double modelview[16])
{
    double m[16];
    std::memcpy(m, modelview, sizeof m);
    return loadBillboardMatrix(Vector3d(), m);
}

} // namespace pending
