#include <solarsystem/PlaceDrawer.h>

#include <solarsystem/PlaceList.h>

#include <core/host/TranslatedText.h>
#include <core/model/ColorSettings.h>
#include <core/model/Settings.h>
#include <foundation/FormatString.h>
#include <foundation/TextCanvas.h>
#include <foundation/TextLayout.h>
#include <foundation/gl/BillboardDraw.h>
#include <foundation/gl/GlScopes.h>
#include <foundation/gl/TextureCache.h>
#include <solarsystem/SolarSystemLinks.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kDegrees = 0.017453292519943295;
// tan(20 degrees)^2: below this ratio of radius to distance the landing marker is not drawn.
constexpr double kMarkerLimit = 0.13247433143179413;
// A place label shows once (marker size x radius / distance)^2 passes this.
constexpr double kMarkerShows = 0.0006853892;
// The marker size of the camera target's own place.
constexpr float kTargetMarkerSize = 0.5f;
// How far out, in body radii, a relief's surface (with its exaggeration) may reach.
constexpr double kReliefReach = 1.1;

// The four side planes of the view volume in eye space, read off a column-major projection
// matrix, each scaled to a unit normal that points into the volume.
class ViewSides {
public:
    explicit ViewSides(const double* p)
    {
        for (int i = 0; i < 4; ++i) {
            const int row = i / 2;
            const double sign = i % 2 == 0 ? 1.0 : -1.0; // left and bottom: w + x; right and top: w - x
            double* q = m_planes[i];
            for (int k = 0; k < 4; ++k)
                q[k] = p[4 * k + 3] + sign * p[4 * k + row];
            const double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
            for (int k = 0; k < 4 && n > 0.0; ++k)
                q[k] /= n;
        }
    }
    // False when the sphere of the radius around the eye-space point lies wholly outside a side.
    bool reach(const Vector3d& e, double radius) const
    {
        for (const double* q : m_planes)
            if (q[0] * e.x + q[1] * e.y + q[2] * e.z + q[3] < -radius)
                return false;
        return true;
    }

private:
    double m_planes[4][4];
};

// The unit vector at polar angle (90 - latitude) and the azimuth, degrees.
Vector3d unitDirection(double latitude, double azimuth)
{
    const double t = (90.0 - latitude) * kDegrees, a = azimuth * kDegrees;
    return { std::sin(t) * std::cos(a), std::sin(t) * std::sin(a), std::cos(t) };
}

void drawMarkup(const std::string& text, TextCanvas& font)
{
    TextLayout layout;
    parseMarkup(layout, text);
    layout.draw(font);
}

// How much of the panorama a landscape quad shows: nothing, some of it, or all of it opaque.
enum class QuadCover : uint8_t { Clear, Partial, Opaque };

constexpr int kLandscapeColumns = 72; // quads around, 5 degrees each
constexpr int kLandscapeRows = 18; // rows of quads from the nadir, 10 degrees each (textured)
// The panorama's alpha is summarised in blocks: one per quad column across, kAlphaRows down.
constexpr int kAlphaRows = 128;

// The least and greatest alpha of each block of the panorama bound to GL_TEXTURE_2D, read once
// from its full-size level.
struct AlphaSummary {
    GLuint texture = 0;
    std::string file; // a texture name may be used again for another image
    std::vector<uint8_t> low, high; // kAlphaRows x kLandscapeColumns, row 0 at v = 0
};

void summariseAlpha(GLuint texture, const std::string& file, AlphaSummary& summary)
{
    summary.texture = texture;
    summary.file = file;
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    summary.low.assign(std::size_t(kAlphaRows) * kLandscapeColumns, 0);
    summary.high.assign(summary.low.size(), 255);
    if (w <= 0 || h <= 0)
        return; // unknown: every block counts as partly covered
    std::vector<uint8_t> alpha(std::size_t(w) * std::size_t(h));
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    std::fill(summary.low.begin(), summary.low.end(), uint8_t(255));
    std::fill(summary.high.begin(), summary.high.end(), uint8_t(0));
    for (int y = 0; y < h; ++y) {
        const int row = std::min(kAlphaRows - 1, int(std::int64_t(y) * kAlphaRows / h));
        for (int x = 0; x < w; ++x) {
            const int column = std::min(kLandscapeColumns - 1, int(std::int64_t(x) * kLandscapeColumns / w));
            const uint8_t a = alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            const std::size_t k = std::size_t(row) * kLandscapeColumns + std::size_t(column);
            summary.low[k] = std::min(summary.low[k], a);
            summary.high[k] = std::max(summary.high[k], a);
        }
    }
}

// The cover of quad (row i, column j) whose texture rows run from v0 to v1 (clamped to the
// edge), with `rowMargin` blocks above and below and one to either side: filtering reaches a
// little beyond the quad's texels.
QuadCover quadCover(const AlphaSummary& summary, double v0, double v1, int j, int rowMargin)
{
    const auto blockRow = [](double v) { return int(std::floor(std::clamp(v, 0.0, 1.0) * kAlphaRows)); };
    const int r0 = std::max(0, blockRow(std::min(v0, v1)) - rowMargin);
    const int r1 = std::min(kAlphaRows - 1, blockRow(std::max(v0, v1) - 1e-9) + rowMargin);
    // Quad j spans u from 1 - (j + 1) / 72 to 1 - j / 72: block column 71 - j.
    const int c = kLandscapeColumns - 1 - j;
    uint8_t low = 255, high = 0;
    for (int r = r0; r <= r1; ++r)
        for (int dc = -1; dc <= 1; ++dc) {
            const int cc = std::clamp(c + dc, 0, kLandscapeColumns - 1);
            const std::size_t k = std::size_t(r) * kLandscapeColumns + std::size_t(cc);
            low = std::min(low, summary.low[k]);
            high = std::max(high, summary.high[k]);
        }
    if (high == 0)
        return QuadCover::Clear;
    return low == 255 ? QuadCover::Opaque : QuadCover::Partial;
}

// The panorama's v at the lower edge of quad row i (from the nadir) at vertical scale 1 / invG and
// offset h.
double landscapeRowV(int i, double invG, float h)
{
    return i * invG * 0.055555556 - (invG * 0.5 - 0.5 + h);
}

// The covers of the quads of the panorama at vertical scale g and offset h, kept until g, h or
// the panorama change.
struct LandscapeCovers {
    GLuint texture = 0;
    float g = 0.0f, h = 0.0f;
    QuadCover quads[kLandscapeRows][kLandscapeColumns] = {};
};

// Loads a model-view matrix that turns a billboard at the current origin toward the eye (turned
// 180 degrees about y when flip), moves it out by offset x 0.70711356 (times the eye distance over
// screenDistance when scaleOffsetByDistance) and scales it by that ratio x size x screenWidth / 180.
void placeLabelMatrix(
    float offset, float size, float screenWidth, float screenDistance, bool scaleOffsetByDistance, bool flip)
{
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const double distance = loadBillboardMatrix(Vector3d(), m);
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

} // namespace

// The panorama held: the landscape entry it was read for, its texture, and the summary of its
// alpha with the covers of the quads.
struct PlaceDrawer::Panorama {
    uint32_t serial = 0; // Landscape::serial of the entry, 0: none
    std::string file;
    GLuint texture = 0; // 0: not loaded (or given back); kTextureFailed: loading failed
    AlphaSummary summary;
    LandscapeCovers covers;

    bool holds(const Landscape* l) const { return l && l->serial == serial && l->file == file; }
    void releaseTexture()
    {
        if (texture != 0 && texture != kTextureFailed)
            ::releaseTexture(texture);
        if (texture != kTextureFailed)
            texture = 0;
    }
};

PlaceDrawer::PlaceDrawer(const PlaceList& places)
    : m_places(places)
    , m_panorama(std::make_unique<Panorama>())
{
}

PlaceDrawer::~PlaceDrawer() = default;

uint32_t PlaceDrawer::landscapeTexture() const
{
    return m_panorama->texture;
}

void PlaceDrawer::drawLabels(int bodyKind, int bodyIndex, const PlaceRelief* relief, float screenWidth,
    float screenDistance, TextCanvas& font, float textScale) const
{
    const std::vector<LabelGroup>& groups = m_places.labelGroups();
    if (!m_places.labelsVisible() || groups.empty())
        return;
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const double s2 = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
    const Vector3d centre(m[12], m[13], m[14]); // the body's centre, eye space
    // A body too small on the screen for even the largest marker to show lays out nothing.
    float largestMarker = kTargetMarkerSize;
    for (const LabelGroup& g : groups)
        largestMarker = std::max(largestMarker, g.markerSize);
    const double nearest = centre.length() - kReliefReach * std::sqrt(s2);
    if (nearest > 0.0 && !(double(largestMarker) * largestMarker * s2 / (nearest * nearest) > kMarkerShows))
        return;

    GlColorScope colour;
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Not depth-tested: a label faces the eye and would cut into the ground it stands on wherever
    // the surface turns toward the eye beside it; the far side is left out above instead.
    glDisable(GL_DEPTH_TEST);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const ViewSides sides(projection);
    const std::string target = solarSystemLinks().cameraTarget().name;
    const Vector3f selected = colorByIndex(ColorIndex::Selected);

    font.beginTextBatch(); // the labels' glyphs go out in one draw at the end
    for (const Place& p : m_places.places()) {
        if (p.bodyKind != bodyKind || p.bodyIndex != bodyIndex)
            continue;
        const Vector3d P = (relief && relief->isLoaded() ? relief->surfacePoint(p.longitude, p.latitude)
                                                         : unitDirection(p.latitude, p.longitude + 180.0))
            * 1.002;
        const LabelGroup* group = m_places.findLabelGroup(p.labelGroup);
        if (!group)
            group = &groups.front();
        const Vector3d e(m[0] * P.x + m[4] * P.y + m[8] * P.z + m[12],
            m[1] * P.x + m[5] * P.y + m[9] * P.z + m[13], m[2] * P.x + m[6] * P.y + m[10] * P.z + m[14]);
        const double d2 = e.lengthSquared();
        const bool isTarget = p.key == target;
        const double marker = isTarget ? kTargetMarkerSize : group->markerSize;
        const double w = marker * marker * s2 / d2;
        if (!(w > kMarkerShows))
            continue;
        double alpha = std::min(1.0, (w - kMarkerShows) * 820.7016);
        if (d2 / s2 < 0.01)
            alpha *= d2 / s2 * 10000.0;
        if (!(alpha > 0.05))
            continue;
        // Only a place on the hemisphere turned to the eye, whose label reaches into the view, is
        // laid out (and drawn: no depth test hides the far side). The label is about `size` em per byte of
        // its text wide at most (em in eye units: the eye distance over screenDistance x size x screenWidth /
        // 180).
        if ((e - centre).dot(e) > 0.0)
            continue;
        const float size = textScale * m_places.labelSize() * group->textSize * 0.8333333333333334f;
        const double em = std::sqrt(d2) / screenDistance * size * screenWidth / 180.0;
        if (!sides.reach(e, em * (3.0 + 1.5 * double(p.text.size()))))
            continue;

        GlMatrixScope matrix(GL_MODELVIEW);
        const Vector3d at = P * 1.0005;
        glTranslated(at.x, at.y, at.z);
        if (isTarget)
            glColor4f(selected.x, selected.y, selected.z, float(alpha) * group->alpha);
        else
            glColor4f(group->red, group->green, group->blue, float(alpha) * group->alpha);
        // Not turned about its vertical: the billboard already faces the eye, and a half turn would
        // show the text mirrored.
        placeLabelMatrix(0.0f, size, screenWidth, screenDistance, false, false);
        glTranslatef(0.2f, 0.0f, 0.0f);
        drawMarkup(p.text, font);
    }
    font.endTextBatch();
}

namespace {

// The cross and the coordinates of the landing marker at the current origin (a billboard), alpha
// from how large the body looks.
void drawMarkerCross(float alpha, float longitude, float latitude, float screenWidth, float screenDistance,
    float textScale, TextCanvas& font, const double* heightMetres)
{
    GlColorScope colour;
    placeLabelMatrix(0.0f, textScale * 3.3333333333333335f, screenWidth, screenDistance, false, false);
    glColor4f(0.0f, 1.0f, 0.0f, alpha);
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    glVertex3f(-0.3f, 0.0f, 0.0f);
    glVertex3f(0.3f, 0.0f, 0.0f);
    glVertex3f(0.0f, -0.3f, 0.0f);
    glVertex3f(0.0f, 0.3f, 0.0f);
    glEnd();
    {
        GlMatrixScope matrix(GL_MODELVIEW);
        glTranslatef(1.0f, 0.0f, 0.0f);
        drawMarkup(formatString("%3.1f%c, %3.1f%c", std::abs(longitude), longitude >= 0.0f ? 'E' : 'W',
                       std::abs(latitude), latitude >= 0.0f ? 'N' : 'S'),
            font);
    }
    if (heightMetres) {
        GlMatrixScope matrix(GL_MODELVIEW);
        glTranslatef(1.0f, -1.0f, 0.0f);
        drawMarkup(formatString("%4.1fm", *heightMetres), font);
    }
}

// The marker at `at` (body frame, radii), unlit, not depth-tested, blended.
void drawMarkerAt(const Vector3d& at, float alpha, float longitude, float latitude, float screenWidth,
    float screenDistance, float textScale, TextCanvas& font, const double* heightMetres)
{
    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glTranslated(at.x, at.y, at.z);
    drawMarkerCross(alpha, longitude, latitude, screenWidth, screenDistance, textScale, font, heightMetres);
}

// The marker's alpha from the current model-view (the body frame scaled by its radius); negative
// when it is not drawn (eye inside the body, or the body smaller than 20 degrees across).
float markerAlpha()
{
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const double l = m[12] * m[12] + m[13] * m[13] + m[14] * m[14];
    const double s = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
    if (l - s <= 0.0 || s / l < kMarkerLimit)
        return -1.0f;
    return float(std::min(1.0, (s / l) / kMarkerLimit - 1.0));
}

} // namespace

void PlaceDrawer::drawLandingMarker(float screenWidth, float screenDistance, TextCanvas& font,
    float longitude, float latitude, float textScale) const
{
    const float alpha = markerAlpha();
    if (alpha >= 0.0f)
        drawMarkerAt(unitDirection(latitude, longitude) * 1.004, alpha, longitude, latitude, screenWidth,
            screenDistance, textScale, font, nullptr);
}

void PlaceDrawer::drawLandingMarkerOnRelief(const PlaceRelief* relief, float screenWidth,
    float screenDistance, TextCanvas& font, float longitude, float latitude, float textScale) const
{
    if (!relief || !relief->isLoaded()) {
        GlMatrixScope matrix(GL_MODELVIEW);
        glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
        drawLandingMarker(screenWidth, screenDistance, font, longitude, latitude, textScale);
        return;
    }
    const float alpha = markerAlpha();
    if (alpha < 0.0f)
        return;
    const double height = relief->heightAt(longitude, latitude);
    drawMarkerAt(relief->surfacePoint(longitude, latitude), alpha, longitude, latitude, screenWidth,
        screenDistance, textScale, font, &height);
}

void PlaceDrawer::holdPanorama(const Landscape* landscape)
{
    Panorama& held = *m_panorama;
    if (held.holds(landscape))
        return;
    held.releaseTexture();
    held.texture = 0;
    held.serial = landscape ? landscape->serial : 0;
    held.file = landscape ? landscape->file : std::string();
}

void PlaceDrawer::prefetchLandscape()
{
    const Landscape* landscape = m_places.chooseLandscape();
    holdPanorama(landscape);
    if (landscape && !landscape->file.empty() && m_panorama->texture == 0) {
        TextureCache::instance().prefetch(TextureCache::instance().folder(), landscape->file.c_str(),
            settings().performance.textureReduction);
        m_prefetchedLandscapeWaits = true;
    }
}

namespace {

const LandscapeCovers& landscapeCovers(
    AlphaSummary& summary, LandscapeCovers& covers, GLuint texture, const std::string& file, float g, float h)
{
    if (summary.texture != texture || summary.file != file) {
        summariseAlpha(texture, file, summary);
        covers.texture = 0;
    }
    if (covers.texture == texture && covers.g == g && covers.h == h)
        return covers;
    covers.texture = texture;
    covers.g = g;
    covers.h = h;
    const double invG = 1.0 / g;
    for (int i = 0; i < kLandscapeRows; ++i) {
        const double v0 = landscapeRowV(i, invG, h), v1 = landscapeRowV(i + 1, invG, h);
        for (int j = 0; j < kLandscapeColumns; ++j)
            covers.quads[i][j] = quadCover(summary, v0, v1, j, 2);
    }
    return covers;
}

} // namespace

bool PlaceDrawer::releaseIdleLandscape()
{
    if (m_landscapeIdleFrames <= kLandscapeIdleFrames)
        ++m_landscapeIdleFrames; // held one past the limit
    if (m_landscapeIdleFrames <= kLandscapeIdleFrames)
        return false;
    const GLuint texture = m_panorama->texture;
    m_panorama->releaseTexture();
    return texture != 0 && texture != kTextureFailed;
}

void PlaceDrawer::drawLandscape(float light)
{
    m_landscapeIdleFrames = 0;
    const Landscape* landscape = m_places.chooseLandscape();
    // Only the panorama drawn now is kept (each takes some 11 MB): another is read again when its
    // place is chosen.
    holdPanorama(landscape);
    Panorama& held = *m_panorama;
    bool textured = landscape && !landscape->file.empty() && m_places.landscapeVisible();
    if (textured && held.texture == 0 && m_prefetchedLandscapeWaits) {
        m_prefetchedLandscapeWaits = false;
        textured = false;
    } else if (textured && held.texture == 0) {
        const GLuint id = loadTexture(landscape->file.c_str(), settings().performance.textureReduction);
        held.texture = id != 0 ? id : kTextureFailed;
    }
    // A panorama that did not load is drawn like no panorama: the black ground.
    if (textured && held.texture == kTextureFailed)
        textured = false;

    GlAttribScope state(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    {
        GlMatrixScope panorama(GL_MODELVIEW);
        const float g = textured ? landscape->verticalScale : 1.0f;
        const float h = textured ? landscape->verticalOffset : 0.0f;
        const int rows = 18;
        const double rowStep = textured ? 10.0 : 5.0; // the whole sphere, or the lower half
        if (textured) {
            glColor4f(light, light, light, 1.0f);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, held.texture);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glRotatef(landscape->rotation, 0.0f, 0.0f, 1.0f);
        } else {
            glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
            glDisable(GL_TEXTURE_2D);
        }
        const double invG = 1.0 / g;
        auto vertex = [&](int i, int j) {
            const double p = i * rowStep * kDegrees, a = j * 5.0 * kDegrees;
            glTexCoord2d(1.0 - j * 0.013888889, landscapeRowV(i, invG, h));
            glVertex3d(std::sin(p) * std::cos(a), std::sin(p) * std::sin(a), -std::cos(p));
        };
        const auto quad = [&](int i, int j) {
            vertex(i, j);
            vertex(i, j + 1);
            vertex(i + 1, j + 1);
            vertex(i + 1, j);
        };
        const LandscapeCovers* covers = textured
            ? &landscapeCovers(held.summary, held.covers, held.texture, landscape->file, g, h)
            : nullptr;
        // The sky of the panorama is skipped, its opaque ground written without blending, the rest
        // blended.
        glDisable(GL_BLEND);
        glBegin(GL_QUADS);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < kLandscapeColumns; ++j)
                if (!covers || covers->quads[i][j] == QuadCover::Opaque)
                    quad(i, j);
        glEnd();
        if (covers) {
            glEnable(GL_BLEND);
            glBegin(GL_QUADS);
            for (int i = 0; i < rows; ++i)
                for (int j = 0; j < kLandscapeColumns; ++j)
                    if (covers->quads[i][j] == QuadCover::Partial)
                        quad(i, j);
            glEnd();
        }
    }

    // Compass labels.
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glColor4f(0.6f, 0.6f, 0.5f, 1.0f);
    static const char* const directions[8] = { "S", "SE", "E", "NE", "N", "NW", "W", "SW" };
    for (int k = 0; k < 8; ++k) {
        GlMatrixScope matrix(GL_MODELVIEW);
        glScalef(0.99f, 0.99f, 0.99f);
        glRotatef(45.0f * k - 90.0f, 0.0f, 0.0f, 1.0f);
        glRotatef(-3.0f, 1.0f, 0.0f, 0.0f);
        glTranslatef(0.0f, 1.0f, 0.0f);
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glScalef(0.04f, 0.04f, 0.04f);
        solarSystemLinks().drawCenteredLabelText(translatedText("Planetarium", directions[k]));
    }
}
