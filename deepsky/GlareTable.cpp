/*
 * Maps a star's colour temperature and brightness to a colour class, a stored colour and a sprite
 * size, and paints the star texture that goes with those classes. The constructor spaces the class
 * temperatures evenly in log10. It also builds one row of colours per class, running from black at
 * step 0 up through the class's blackbody colour, scaled so that its weakest channel reaches 1 at
 * the top step. classOf, record and appearance only read those tables, so a star's temperature and
 * maxChannel must already be set when appearance is called. renderStrip and renderWhiteSprite
 * paint soft per-channel discs into an RGBA image, and all cells of one picture share a single
 * table of pixel distances.
 */
#include <deepsky/GlareTable.h>

#include <foundation/ColorScience.h>
#include <foundation/Image.h>

#include <algorithm>
#include <cmath>

namespace {

// Linear sRGB of the blackbody at the temperature, XYZ scaled to Y = 1; unclamped.
Vector3f blackbodyLinearSrgb(float kelvin)
{
    // The colour is unclamped, so a channel can come out negative or above 1 for temperatures far
    // from white.
    return xyzToLinearSrgb(blackbodyColor(kelvin));
}

float largest(const Vector3f& c)
{
    return std::max({ c.x, c.y, c.z });
}

float smallest(const Vector3f& c)
{
    return std::min({ c.x, c.y, c.z });
}

Vector3f dividedBy(const Vector3f& c, float d)
{
    return { c.x / d, c.y / d, c.z / d };
}

// The light of one channel of a disc at distance j from its centre, linear: 1 within the inner
// radius, t^falloff over the rim with t falling from 1 to 0, 0 outside.
float discLight(float j, float inner, float outer, float falloff)
{
    // Worked example: with inner 4, outer 8 and falloff 2, a pixel at distance 6 gives t = 0.5 and
    // a light of 0.25; at distance 8 or beyond, t is at most 0, so the light is 0.
    if (j <= inner)
        return 1.0f;
    const float t = 1.0f - (j - inner) / (outer - inner);
    if (t < 0.0f)
        return 0.0f;
    return std::pow(t, falloff);
}

uint8_t toByte(float value)
{
    // int() truncates toward zero, so 0.5 gives 127; values below 0 or above 1 end at 0 or 255.
    return uint8_t(std::clamp(int(255.0f * value), 0, 255));
}

} // namespace

void StarColor::fromTemperature(float kelvin)
{
    // Only these three fields change; the class, size and colour wait for GlareTable::appearance,
    // which reads temperature and maxChannel.
    temperature = kelvin;
    const Vector3f c = blackbodyLinearSrgb(kelvin);
    maxChannel = largest(c);
    minChannel = smallest(c);
}

GlareTable::GlareTable(int classCount, int steps, float minTemperature, float maxTemperature)
    : m_classCount(std::max(classCount, 2))
    , m_steps(std::max(steps, 1))
    , m_minTemperature(minTemperature)
    , m_maxTemperature(maxTemperature)
{
    const int n = m_classCount;
    const float logMin = std::log10(m_minTemperature);
    // Worked example: 3 classes from 1000 K to 100000 K give logMin 3 and s 1, so the temperatures
    // are 1000, 10000 and 100000, with bounds at 10^3.5 (about 3162) and 10^4.5 (about 31623).
    const float s = (std::log10(m_maxTemperature) - logMin) / float(n - 1);
    for (int i = 0; i < n; ++i) {
        m_classTemperatures.push_back(std::pow(10.0f, logMin + float(i) * s));
        // There is one bound fewer than classes, so the last class has no upper bound.
        if (i < n - 1)
            m_classBounds.push_back(std::pow(10.0f, logMin + float(i) * s + 0.5f * s));
        m_classHues.push_back(blackbodyHue(m_classTemperatures.back()));
    }
    // The weakest channel of each class becomes 1: low steps show the hue, high steps saturate
    // towards white.
    m_classes.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        Vector3f c = blackbodyLinearSrgb(m_classTemperatures[std::size_t(i)]);
        // Dividing by the weakest channel makes that channel exactly 1, so the other channels
        // exceed 1 and reach full value at lower steps.
        c = dividedBy(c, smallest(c));
        GlareClass& cls = m_classes[std::size_t(i)];
        cls.resize(std::size_t(m_steps) + 1);
        for (int j = 0; j <= m_steps; ++j) {
            // Step j scales the colour by j/steps; with steps 10 and c = (3, 1.5, 1), step 5 gives
            // (1.5, 0.75, 0.5) before clampColor.
            Vector3f linear = c * (float(j) / float(m_steps));
            clampColor(linear);
            cls[std::size_t(j)] = { linear, linearToSrgb(linear) };
        }
    }
}

int GlareTable::classOf(float temperature) const
{
    // The bounds ascend, so the scan returns the first bound above the temperature; with the
    // bounds above, 5000 K falls in class 1.
    for (int i = 0; i < m_classCount - 1; ++i)
        if (m_classBounds[std::size_t(i)] > temperature)
            return i;
    return m_classCount - 1;
}

const GlareRecord& GlareTable::record(int colourClass, float brightness) const
{
    const int i = std::clamp(colourClass, 0, m_classCount - 1);
    // Written so that NaN fails the test and becomes 0.
    const float b = brightness > 0.0f ? std::min(brightness, 1.0f) : 0.0f;
    // Worked example: with steps 10 and a brightness of 0.55, step 5 is chosen; a brightness of 1
    // selects the last record, index steps.
    const int step = std::clamp(int(float(m_steps) * b), 0, m_steps);
    return m_classes[std::size_t(i)][std::size_t(step)];
}

bool GlareTable::appearance(StarColor& star, float brightness) const
{
    star.colourClass = classOf(star.temperature);
    star.percent = toPercent(brightness);
    star.colour = recordAt(star.colourClass, brightness);
    // Worked example: a brightness of 1 and a maxChannel of 4 give v = 4 and a size of 2; any v at
    // or below 1 leaves the size at 1 and marks the star as a point.
    const float v = brightness * star.maxChannel;
    star.size = v > 1.0f ? std::min(std::sqrt(v), 50.0f) : 1.0f;
    star.pointOnly = star.size <= 1.0f;
    return star.pointOnly;
}

namespace {

// One cell of a sprite picture: the soft disc of the linear hue (largest channel 1) at columns
// x0 .. x0 + cell of the RGBA image, each channel's disc of its own radius hue^gamma.
void renderSpriteCell(Image& image, int x0, int cell, const Vector3f& hue, float gamma, float falloff,
    const std::vector<float>& distance)
{
    const int width = image.width();
    const float channels[3] = { hue.x, hue.y, hue.z };
    float inner[3];
    float outer[3];
    for (int ch = 0; ch < 3; ++ch) {
        // With a channel of 1 the disc fills the cell: for cell 32 the core radius is 8 and the
        // rim ends at 16. A channel of 0.5 with gamma 1 halves both radii.
        const float radius = std::pow(channels[ch], gamma);
        inner[ch] = float(cell) / 4.0f * radius;
        outer[ch] = float(cell) / 2.0f * radius;
    }
    for (int j = 0; j < cell; ++j)
        for (int k = 0; k < cell; ++k) {
            const float d = distance[std::size_t(j * cell + k)];
            const float r = srgbEncode(channels[0] * discLight(d, inner[0], outer[0], falloff));
            const float g = srgbEncode(channels[1] * discLight(d, inner[1], outer[1], falloff));
            const float b = srgbEncode(channels[2] * discLight(d, inner[2], outer[2], falloff));
            // Pixels are row-major, 4 bytes each; the row stride is the full image width, and x0
            // shifts the write into this class's cell.
            uint8_t* p = image.data() + (std::size_t(j) * std::size_t(width) + std::size_t(x0 + k)) * 4;
            p[0] = toByte(r);
            p[1] = toByte(g);
            p[2] = toByte(b);
            // Alpha follows the summed encoded channels, so a dim rim stays transparent and the
            // core stays opaque.
            p[3] = toByte(std::min(1.0f, r + g + b));
        }
}

// The distance of each pixel of a cell from its centre.
std::vector<float> cellDistances(int cell)
{
    std::vector<float> distance(std::size_t(cell) * std::size_t(cell));
    // Distances are measured from the corner-indexed position cell/2, not from pixel centres; for
    // cell 4, pixel (0,0) lies about 2.83 from it.
    const float centre = float(cell) / 2.0f;
    for (int j = 0; j < cell; ++j)
        for (int k = 0; k < cell; ++k)
            distance[std::size_t(j * cell + k)] = std::sqrt(
                (float(k) - centre) * (float(k) - centre) + (float(j) - centre) * (float(j) - centre));
    return distance;
}

} // namespace

void GlareTable::renderStrip(Image& image, int cell, float gamma, float falloff) const
{
    const int n = m_classCount;
    // A non-positive cell or a failed allocation leaves the image as it was, with nothing drawn.
    if (cell <= 0 || !image.allocate(n * cell, cell, 4))
        return;
    // All classes share one distance table, since every cell has the same size.
    const std::vector<float> distance = cellDistances(cell);
    for (int i = 0; i < n; ++i)
        renderSpriteCell(image, i * cell, cell, m_classHues[std::size_t(i)], gamma, falloff, distance);
}

void renderWhiteSprite(Image& image, int cell, float falloff)
{
    if (cell <= 0 || !image.allocate(cell, cell, 4))
        return;
    // A hue of 1 in every channel with gamma 1 gives all three channels the same radii, so the
    // disc is grey-white throughout.
    renderSpriteCell(image, 0, cell, Vector3f(1.0f, 1.0f, 1.0f), 1.0f, falloff, cellDistances(cell));
}
