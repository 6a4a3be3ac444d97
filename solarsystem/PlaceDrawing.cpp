// Drawing of the places store: place labels on bodies, the landing marker and the landscape.
#include <solarsystem/PlaceList.h>

#include <core/ColorSettings.h>
#include <core/Settings.h>
#include <core/TranslatedText.h>
#include <foundation/FormatString.h>
#include <foundation/TextLayout.h>
#include <foundation/gl/BillboardDraw.h>
#include <foundation/gl/TextureCache.h>
#include <solarsystem/SolarSystemLinks.h>

#include <GL/gl.h>

#include <cmath>

namespace {

// Degrees to radians: pi / 180.
constexpr double kDegrees = 0.017453292519943295;
constexpr uint32_t kTextureFailed = 0xFFFFFFFFu;
// tan(20 degrees)^2: below this ratio of radius to distance the landing marker is not drawn.
constexpr double kMarkerLimit = 0.13247433143179413;

// The unit vector at polar angle (90 - latitude) and the azimuth, degrees.
Vector3d unitDirection(double latitude, double azimuth)
{
    // t is the polar angle from +z, so latitude 90 gives (0, 0, 1), and latitude 0 with azimuth 90
    // gives (0, 1, 0).
    const double t = (90.0 - latitude) * kDegrees, a = azimuth * kDegrees;
    return { std::sin(t) * std::cos(a), std::sin(t) * std::sin(a), std::cos(t) };
}

// Parses the text as markup into a layout and draws it with the font at the origin of the current
// model-view.
void drawMarkup(const std::string& text, TextCanvas& font)
{
    TextLayout layout;
    parseMarkup(layout, text);
    layout.draw(font);
}

} // namespace

// Replaces the current model-view with a billboard at its origin facing the eye, then scales so
// the text keeps its size on screen. f = distance / screenDistance grows with distance and cancels
// the perspective shrink. For example, distance twice screenDistance, size 3 and screenWidth 1800
// give s = 2 * 3 * 1800 / 180 = 60. The offset moves along the up-right diagonal, and is
// multiplied by f only when scaleOffsetByDistance is set.
void placeLabelMatrix(
    float offset, float size, float screenWidth, float screenDistance, bool scaleOffsetByDistance, bool flip)
{
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const double distance = loadBillboardMatrix(Vector3d(), m);
    // A half turn about the vertical shows the back of the billboard.
    if (flip)
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    const float f = float(distance) / screenDistance;
    float o = offset * 0.70711356f;
    if (scaleOffsetByDistance)
        o *= f;
    glTranslatef(o, o, 0.0f);
    const float s = f * size * screenWidth / 180.0f;
    glScalef(s, s, s);
}

// Expects the model-view to be the body frame scaled by its radius.
void PlaceList::drawLabels(int bodyKind, int bodyIndex, const PlaceRelief* relief, float screenWidth,
    float screenDistance, TextCanvas& font, bool, float textScale)
{
    // The empty check also guarantees that m_groups.front(), the fallback group below, exists.
    if (!m_labelsVisible || m_groups.empty())
        return;
    // Lighting, texture and blend flags and the current colour are restored by the glPopAttrib at
    // the end, so they do not leak into later drawing.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // The squared length of the first column is the squared scale of the body frame, i.e. the
    // radius squared in eye units when the scale is uniform.
    const double s2 = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
    // A place whose key equals the camera target's name is drawn in the selection colour with a
    // fixed marker size of 0.5.
    const std::string target = solarSystemLinks().cameraTarget().name;
    const Vector3f selected = colorByIndex(ColorIndex::Selected);

    for (const Place& p : m_places) {
        if (p.bodyKind != bodyKind || p.bodyIndex != bodyIndex)
            continue;
        // Uses the relief surface when it is loaded, otherwise the unit sphere at azimuth
        // longitude + 180. Either point is lifted by 0.2% above the surface.
        const Vector3d P = (relief && relief->isLoaded() ? relief->surfacePoint(p.longitude, p.latitude)
                                                         : unitDirection(p.latitude, p.longitude + 180.0))
            * 1.002;
        // A label group name that is unknown or empty falls back to the first group.
        const LabelGroup* group = findLabelGroup(p.labelGroup);
        if (!group)
            group = &m_groups.front();
        // Transforms the point into eye coordinates by hand with the same matrix to get its
        // squared distance d2 from the eye.
        const double ex = m[0] * P.x + m[4] * P.y + m[8] * P.z + m[12];
        const double ey = m[1] * P.x + m[5] * P.y + m[9] * P.z + m[13];
        const double ez = m[2] * P.x + m[6] * P.y + m[10] * P.z + m[14];
        const double d2 = ex * ex + ey * ey + ez * ez;
        const bool isTarget = p.key == target;
        const double marker = isTarget ? 0.5 : group->markerSize;
        // w is the squared apparent size, (marker * radius / distance)^2. The negated comparison
        // also skips a NaN.
        const double w = marker * marker * s2 / d2;
        if (!(w > 0.0006853892))
            continue;
        // Alpha rises linearly from 0 at the threshold and reaches 1 once w exceeds it by 1 /
        // 820.7016, about 0.0012.
        double alpha = std::min(1.0, (w - 0.0006853892) * 820.7016);
        // Applies when the point is within a tenth of a radius of the eye. The factor d2 / s2 *
        // 10000 falls below 1 only nearer than a hundredth of a radius, fading labels the eye is
        // about to reach.
        if (d2 / s2 < 0.01)
            alpha *= d2 / s2 * 10000.0;
        // Labels that would be nearly invisible are skipped instead of drawn.
        if (!(alpha > 0.05))
            continue;

        glPushMatrix();
        // Places the label origin a little further out than the point used for the distance test.
        const Vector3d at = P * 1.0005;
        glTranslated(at.x, at.y, at.z);
        if (isTarget)
            glColor4f(selected.x, selected.y, selected.z, float(alpha) * group->alpha);
        else
            glColor4f(group->red, group->green, group->blue, float(alpha) * group->alpha);
        // Not turned about its vertical: the billboard already faces the eye, and a half turn would
        // show the text mirrored.
        placeLabelMatrix(0.0f, textScale * m_labelSize * group->textSize * 0.8333333333333334f, screenWidth,
            screenDistance, false, false);
        // Starts the text just right of the point.
        glTranslatef(0.2f, 0.0f, 0.0f);
        drawMarkup(p.text, font);
        glPopMatrix();
    }
    glPopAttrib();
}

namespace {

// The cross and the coordinates of the landing marker at the current origin (a billboard), alpha
// from how large the body looks.
void drawMarkerCross(float alpha, float longitude, float latitude, float screenWidth, float screenDistance,
    float textScale, TextCanvas& font, const double* heightMetres)
{
    // Sets up a billboard at the marker point, sized 3.33 times textScale.
    placeLabelMatrix(0.0f, textScale * 3.3333333333333335f, screenWidth, screenDistance, false, false);
    glColor4f(0.0f, 1.0f, 0.0f, alpha);
    glLineWidth(2.0f);
    // The cross is two lines spanning ±0.3 billboard units.
    glBegin(GL_LINES);
    glVertex3f(-0.3f, 0.0f, 0.0f);
    glVertex3f(0.3f, 0.0f, 0.0f);
    glVertex3f(0.0f, -0.3f, 0.0f);
    glVertex3f(0.0f, 0.3f, 0.0f);
    glEnd();
    glPushMatrix();
    glTranslatef(1.0f, 0.0f, 0.0f);
    // Example: longitude -12.34 and latitude 5 print as "12.3W, 5.0N", one unit to the right of
    // the cross.
    drawMarkup(formatString("%3.1f%c, %3.1f%c", std::abs(longitude), longitude >= 0.0f ? 'E' : 'W',
                   std::abs(latitude), latitude >= 0.0f ? 'N' : 'S'),
        font);
    glPopMatrix();
    // The height line, one unit below the coordinates, is drawn only when a relief height is
    // passed.
    if (heightMetres) {
        glPushMatrix();
        glTranslatef(1.0f, -1.0f, 0.0f);
        drawMarkup(formatString("%4.1fm", *heightMetres), font);
        glPopMatrix();
    }
}

// The marker's alpha from the current model-view (the body frame scaled by its radius); negative
// when it is not drawn (eye inside the body, or the body smaller than 20 degrees across).
float markerAlpha()
{
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // l is the squared distance from the eye to the body centre (the translation column); s is the
    // squared radius.
    const double l = m[12] * m[12] + m[13] * m[13] + m[14] * m[14];
    const double s = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
    // l - s <= 0 means the eye is inside the sphere or on it.
    if (l - s <= 0.0 || s / l < kMarkerLimit)
        return -1.0f;
    // Alpha reaches 1 at twice the limit. For example, s / l = 0.2 gives 0.2 / 0.1325 - 1 ≈ 0.51.
    return float(std::min(1.0, (s / l) / kMarkerLimit - 1.0));
}

} // namespace

void PlaceList::drawLandingMarker(float screenWidth, float screenDistance, TextCanvas& font, float longitude,
    float latitude, float textScale) const
{
    const float alpha = markerAlpha();
    if (alpha < 0.0f)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // With depth test off, the surface cannot hide the cross and text.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glPushMatrix();
    // Places the marker 0.4% above the unit sphere.
    const Vector3d at = unitDirection(latitude, longitude) * 1.004;
    glTranslated(at.x, at.y, at.z);
    drawMarkerCross(alpha, longitude, latitude, screenWidth, screenDistance, textScale, font, nullptr);
    glPopMatrix();
    glPopAttrib();
}

void PlaceList::drawLandingMarkerOnRelief(const PlaceRelief* relief, float screenWidth, float screenDistance,
    TextCanvas& font, float longitude, float latitude, float textScale) const
{
    // Without a loaded relief, falls back to the sphere. The half turn about z maps (x, y, z) to
    // (-x, -y, z), the same 180-degree shift of azimuth that drawLabels applies to places.
    if (!relief || !relief->isLoaded()) {
        glPushMatrix();
        glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
        drawLandingMarker(screenWidth, screenDistance, font, longitude, latitude, textScale);
        glPopMatrix();
        return;
    }
    const float alpha = markerAlpha();
    if (alpha < 0.0f)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glPushMatrix();
    // Places the marker on the relief surface, without a lift; the height printed with an "m"
    // suffix comes from heightAt.
    const Vector3d at = relief->surfacePoint(longitude, latitude);
    glTranslated(at.x, at.y, at.z);
    const double height = relief->heightAt(longitude, latitude);
    drawMarkerCross(alpha, longitude, latitude, screenWidth, screenDistance, textScale, font, &height);
    glPopMatrix();
    glPopAttrib();
}

Landscape* PlaceList::chooseLandscape()
{
    // Only a planet or satellite as camera target gets a landscape.
    const LinkedTarget target = solarSystemLinks().cameraTarget();
    if (target.kind != LinkTarget::Planet && target.kind != LinkTarget::Satellite)
        return nullptr;
    // A target with a subName is a place, so its landscape name is used; otherwise "Default" is
    // used, and landscapeUsed falls back further.
    const Place* place = target.subName.empty() ? nullptr : findPlace(target.name);
    return landscapeUsed(target.kind, target.index, place ? place->landscape : "Default");
}

void PlaceList::prefetchLandscape()
{
    const Landscape* landscape = chooseLandscape();
    // Prefetches only a landscape with a file and no texture yet. A failed load holds
    // kTextureFailed, which is non-zero, so it is not fetched again.
    if (landscape && !landscape->file.empty() && landscape->textureId == 0)
        TextureCache::instance().prefetch(TextureCache::instance().folder(), landscape->file.c_str(),
            settings().performance.textureReduction);
}

void PlaceList::drawLandscape(float light)
{
    Landscape* landscape = chooseLandscape();
    // Texturing needs a landscape, a file and the landscape visibility switch on.
    bool textured = landscape && !landscape->file.empty() && m_landscapeVisible;
    // Loads on the first draw. A failure is stored as kTextureFailed, so later frames do not retry
    // the load.
    if (textured && landscape->textureId == 0) {
        const GLuint id = loadTexture(landscape->file.c_str(), settings().performance.textureReduction);
        landscape->textureId = id != 0 ? id : kTextureFailed;
    }
    // A panorama that did not load is drawn like no panorama: the black ground.
    if (textured && landscape->textureId == kTextureFailed)
        textured = false;

    // Enable flags, colour and texture environment are restored at the end.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    // The vertical scale and offset matter only for texture coordinates; the plain ground uses
    // neutral values.
    const float g = textured ? landscape->verticalScale : 1.0f;
    const float h = textured ? landscape->verticalOffset : 0.0f;
    const int rows = 18;
    // 18 rows of rowStep degrees cover 180 (the whole sphere) or 90. Because z = -cos(p), rows
    // start at the nadir, so 90 degrees reaches the horizon.
    const double rowStep = textured ? 10.0 : 5.0; // the whole sphere, or the lower half
    if (textured) {
        // Under GL_MODULATE this colour multiplies the texels, so light below 1 dims the panorama.
        glColor4f(light, light, light, 1.0f);
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, landscape->textureId);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Clamping keeps the seam and the poles from sampling the opposite edge of the image.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Turns the panorama about the vertical z axis.
        glRotatef(landscape->rotation, 0.0f, 0.0f, 1.0f);
    } else {
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
    }
    const double invG = 1.0 / g;
    auto vertex = [&](int i, int j) {
        const double p = i * rowStep * kDegrees, a = j * 5.0 * kDegrees;
        // s runs from 1 to 0 over the 72 columns, 1/72 each. t = i/(18g) - (0.5/g - 0.5 + h), so
        // the horizon row i = 9 always gets t = 0.5 - h whatever g is. For g = 2 and h = 0, t goes
        // from 0.25 at the nadir to 0.75 at the zenith.
        glTexCoord2d(1.0 - j * 0.013888889, i * invG * 0.055555556 - (invG * 0.5 - 0.5 + h));
        // A vertex on the unit sphere, with row 0 at the nadir.
        glVertex3d(std::sin(p) * std::cos(a), std::sin(p) * std::sin(a), -std::cos(p));
    };
    glBegin(GL_QUADS);
    // 72 columns of 5 degrees; j + 1 = 72 reaches 360 degrees and closes the seam.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < 72; ++j) {
            vertex(i, j);
            vertex(i, j + 1);
            vertex(i + 1, j + 1);
            vertex(i + 1, j);
        }
    glEnd();
    glPopMatrix();

    // Compass labels.
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glColor4f(0.6f, 0.6f, 0.5f, 1.0f);
    // S is at k = 0, and each label is turned 45k - 90 degrees about the vertical.
    static const char* const directions[8] = { "S", "SE", "E", "NE", "N", "NW", "W", "SW" };
    for (int k = 0; k < 8; ++k) {
        glPushMatrix();
        // The 0.99 scale puts the labels just inside the panorama sphere.
        glScalef(0.99f, 0.99f, 0.99f);
        glRotatef(45.0f * k - 90.0f, 0.0f, 0.0f, 1.0f);
        // Tilts by 3 degrees about x before moving out to radius 1, so the label sits a little off
        // the horizon plane. The following 90-degree turn stands the text upright, and the 0.04
        // scale sizes it.
        glRotatef(-3.0f, 1.0f, 0.0f, 0.0f);
        glTranslatef(0.0f, 1.0f, 0.0f);
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glScalef(0.04f, 0.04f, 0.04f);
        solarSystemLinks().drawCenteredLabelText(translatedText("Planetarium", directions[k]));
        glPopMatrix();
    }
    glPopAttrib();
}
