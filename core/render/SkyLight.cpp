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

float skyMagnitudeLoss(float candelas)
{
    if (!(candelas > 0.0f))
        return 0.0f;
    const float night = 1.0f + std::sqrt(candelas / kNightVisionLuminance);
    const float day = 1.0f + std::sqrt(candelas / kDayVisionLuminance);
    return 2.5f * std::log10(std::min(night * night, kDayVisionThreshold * day * day));
}

float dimmedByLoss(float light, float loss)
{
    return light * std::pow(10.0f, -0.4f * loss);
}

float skyLabelFade(float magnitude, float loss)
{
    if (!(loss > 0.0f))
        return 1.0f;
    // How far the point stands above where its name goes, in the dark: a name fades over that much
    // loss, over kLabelFadeMagnitudes at most and a quarter of it at least.
    const float headroom = std::max(kLabelFadeMagnitude - magnitude, 0.25f * kLabelFadeMagnitudes);
    if (!std::isfinite(headroom))
        return 0.0f;
    return std::clamp((headroom - loss) / std::min(kLabelFadeMagnitudes, headroom), 0.0f, 1.0f);
}

void SkyLight::set(const std::vector<float>& loss, int rows, int columns, const Vector3d& x,
    const Vector3d& y, const Vector3d& zenith)
{
    if (rows < 2 || columns < 2 || loss.size() != std::size_t(rows) * std::size_t(columns)) {
        clear();
        return;
    }
    m_lit = true;
    m_rows = rows;
    m_columns = columns;
    m_loss = loss;
    m_x = x;
    m_y = y;
    m_zenith = zenith;
    m_least = *std::min_element(m_loss.begin(), m_loss.end());
}

void SkyLight::clear()
{
    m_lit = false;
    m_loss.clear();
    m_least = 0.0f;
}

float SkyLight::lossAt(const Vector3d& direction) const
{
    if (!m_lit)
        return 0.0f;
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z))
        return m_least;
    const double up = std::clamp(direction.dot(m_zenith), 0.0, 1.0);
    const double zenithAngle = std::acos(up);
    double azimuth = std::atan2(direction.dot(m_y), direction.dot(m_x));
    if (azimuth < 0.0)
        azimuth += 2.0 * M_PI;
    const double row = std::clamp(zenithAngle / (0.5 * M_PI) * double(m_rows - 1), 0.0, double(m_rows - 1));
    const double column
        = std::clamp(azimuth / (2.0 * M_PI) * double(m_columns - 1), 0.0, double(m_columns - 1));
    const int j = std::min(int(row), m_rows - 2);
    const int i = std::min(int(column), m_columns - 2);
    const float fj = float(row - double(j));
    const float fi = float(column - double(i));
    const float* top = m_loss.data() + std::size_t(j) * std::size_t(m_columns) + std::size_t(i);
    const float* bottom = top + m_columns;
    const float upper = top[0] + (top[1] - top[0]) * fi;
    const float lower = bottom[0] + (bottom[1] - bottom[0]) * fi;
    return upper + (lower - upper) * fj;
}
