/*
 * Computes apparent magnitude from luminosity and distance, and the threshold loss a sky's
 * luminance costs. That loss then dims light, fades names and sets a bright body's glare share.
 * set checks the caller's loss and colour grid, copies it into SkyLight and sets it lit. lossAt
 * and colourAt place a direction on that grid with cellAt and blend the cell's four corners with
 * sample. Both test m_lit first, since clear keeps the old grid size and axes.
 */
#include <core/render/SkyLight.h>

#include <algorithm>
#include <cmath>

namespace {

// The eye's threshold for a point against a background, over its threshold in the dark: night
// vision's from a background of 2.53e-4 cd/m^2 up, day vision's (28.2 times the dark's at the
// least) from 2.53 cd/m^2 up.
constexpr float kNightVisionLuminance = 2.53e-4f;
constexpr float kDayVisionLuminance = 2.53f;
constexpr float kDayVisionThreshold = 28.18f;

} // namespace

float apparentMagnitudeAt(float luminosity, double distance)
{
    // The negated tests also send a NaN luminosity or distance to the limit. For luminosity 1
    // (absolute magnitude 0) at 10 parsecs, log10(1 / 100) = -2, giving 5 - 5 = 0.
    if (!(luminosity > 0.0f) || !(distance > 0.0) || !std::isfinite(distance))
        return kDarkSkyLimitMagnitude;
    return -2.5f * std::log10(luminosity / float(distance * distance)) - 5.0f;
}

float skyMagnitudeLoss(float candelas)
{
    if (!(candelas > 0.0f))
        return 0.0f;
    // Both thresholds are squared before the lower is taken: at 1e-4 cd/m^2 night vision gives
    // 1.63^2 = 2.65 against day's 28.5, a loss of 1.06; at 0.01 night gives 53.1 and day's 31.8 is
    // taken.
    const float night = 1.0f + std::sqrt(candelas / kNightVisionLuminance);
    const float day = 1.0f + std::sqrt(candelas / kDayVisionLuminance);
    return 2.5f * std::log10(std::min(night * night, kDayVisionThreshold * day * day));
}

float dimmedByLoss(float light, float loss)
{
    // A loss of 2.5 leaves a tenth of the light.
    return light * std::pow(10.0f, -0.4f * loss);
}

float skyLabelFade(float magnitude, float loss)
{
    if (!(loss > 0.0f))
        return 1.0f;
    // How far the point stands above where its name goes, in the dark: a name fades over that much
    // loss, over kLabelFadeMagnitudes at most and a quarter of it at least.
    const float headroom = std::max(kLabelFadeMagnitude - magnitude, 0.25f * kLabelFadeMagnitudes);
    // A NaN magnitude survives std::max, which returns its first argument when the comparison
    // fails, and minus infinity makes the headroom infinite: no name either way.
    if (!std::isfinite(headroom))
        return 0.0f;
    // Magnitude 3: headroom 3.5, divisor 2, so loss 1.5 shows the whole name and 3.5 none.
    // Magnitude 7: headroom and divisor 0.5, so loss 0.25 shows half.
    return std::clamp((headroom - loss) / std::min(kLabelFadeMagnitudes, headroom), 0.0f, 1.0f);
}

float skyGlareShare(float magnitude)
{
    if (std::isnan(magnitude))
        return 0.0f;
    return std::clamp(
        (kNoGlareMagnitude - magnitude) / (kNoGlareMagnitude - kWholeGlareMagnitude), 0.0f, 1.0f);
}

void SkyLight::set(const std::vector<float>& loss, const std::vector<SkyColour>& colours, int rows,
    int columns, const Vector3d& x, const Vector3d& y, const Vector3d& zenith)
{
    // Negative counts become 0 before the product, so they cannot wrap into a huge size.
    const std::size_t points = std::size_t(std::max(rows, 0)) * std::size_t(std::max(columns, 0));
    if (rows < 2 || columns < 2 || loss.size() != points || colours.size() != points) {
        clear();
        return;
    }
    m_lit = true;
    m_rows = rows;
    m_columns = columns;
    m_loss = loss;
    m_colours = colours;
    m_x = x;
    m_y = y;
    m_zenith = zenith;
    m_least = *std::min_element(m_loss.begin(), m_loss.end());
}

void SkyLight::clear()
{
    m_lit = false;
    m_loss.clear();
    m_colours.clear();
    m_least = 0.0f;
}

SkyLight::Cell SkyLight::cellAt(const Vector3d& direction) const
{
    // Clamping keeps acos defined under rounding and sends every direction below the horizon to 90
    // degrees, the last row.
    const double up = std::clamp(direction.dot(m_zenith), 0.0, 1.0);
    const double zenithAngle = std::acos(up);
    double azimuth = std::atan2(direction.dot(m_y), direction.dot(m_x));
    if (azimuth < 0.0)
        azimuth += 2.0 * M_PI;
    const double row = std::clamp(zenithAngle / (0.5 * M_PI) * double(m_rows - 1), 0.0, double(m_rows - 1));
    const double column
        = std::clamp(azimuth / (2.0 * M_PI) * double(m_columns - 1), 0.0, double(m_columns - 1));
    // Capping at rows - 2 and columns - 2 keeps the cell's far row and column on the grid: with 10
    // rows the horizon gives row 9, so j = 8 and down = 1.
    const int j = std::min(int(row), m_rows - 2);
    const int i = std::min(int(column), m_columns - 2);
    return { std::size_t(j) * std::size_t(m_columns) + std::size_t(i), float(column - double(i)),
        float(row - double(j)) };
}

template <typename T, typename Mix>
T SkyLight::sample(const std::vector<T>& grid, const Cell& c, Mix mix) const
{
    const T* top = grid.data() + c.index;
    const T* bottom = top + m_columns;
    return mix(mix(top[0], top[1], c.across), mix(bottom[0], bottom[1], c.across), c.down);
}

namespace {

bool finiteDirection(const Vector3d& d)
{
    return std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z);
}

} // namespace

float SkyLight::lossAt(const Vector3d& direction) const
{
    if (!m_lit)
        return 0.0f;
    if (!finiteDirection(direction))
        return m_least;
    return sample(m_loss, cellAt(direction), [](float a, float b, float t) { return a + (b - a) * t; });
}

SkyColour SkyLight::colourAt(const Vector3d& direction) const
{
    if (!m_lit || !finiteDirection(direction))
        return {};
    return sample(m_colours, cellAt(direction), [](const SkyColour& a, const SkyColour& b, float t) {
        return SkyColour { a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
            a.blue + (b.blue - a.blue) * t, a.alpha + (b.alpha - a.alpha) * t };
    });
}
