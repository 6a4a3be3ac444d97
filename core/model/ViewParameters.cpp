#include <core/model/ViewParameters.h>

#include <core/model/ValueDomains.h>
#include <foundation/Units.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// pi / 8 as a single-precision value.
constexpr double kPiOver8f = 0.39269909262657166;
// Seen from an eye held back from the front of the sky (the ground frame), the sky off the axis
// stands nearer the view's middle than the frustum's frame shows it, by a share that grows with the
// square of its angle. Matched at twice the half-field, toward the view's corners where the two
// frames part most, the two show the sky within 2 per cent of the view's half-height of each other
// over a square to a 16:9 view at every field (matched at the field's edge: 4.8 per cent at a 16:9
// view's corners).
constexpr double kGroundFrameMatch = 2.0;

} // namespace

ViewParameters::ViewParameters(const ScreenConfig& screen)
    : m_screen(screen)
{
    reset();
}

void ViewParameters::reset()
{
    m_zoom = 3.0 * double(AU_PC);
    m_azimuth = 180.0f;
    m_altitude = 22.5f;
    m_fadeAngleFactor = 1.0f;
    m_zoomLanding = 0;
    m_skyRadius = m_screen.geometry().farZ * 0.5f;
    m_skyOffset = 0.0f;
    m_skyWidening = 1.0f;
    m_groundRadius = m_skyRadius;
    m_groundOffset = 0.0f;
    m_groundWidening = 1.0f;
    m_fov = 45.0f;
}

bool ViewParameters::setZoomDistance(double zoom)
{
    const std::optional<double> value = checkedValue(domains::zoom, zoom);
    if (!value)
        return false;
    m_zoom = *value;
    if (m_landingCheck && m_landingCheck(m_zoom))
        m_zoomLanding = 1;
    return true;
}

ViewParameters::SkyFrame ViewParameters::skyFrame(double theta, double leastOffset) const
{
    const double r = double(m_screen.geometry().farZ) * 0.5;
    const double tanEdge = std::tan(kPiOver8f);
    // The eye's distance behind the sky's centre, in sky radii, that keeps the frustum.
    const double offset = std::sin(theta) / tanEdge - std::cos(theta);
    const double kept = std::clamp(offset, leastOffset, kMaxSkyEyeOffset);
    SkyFrame frame;
    frame.radius = r / (1.0 + kept);
    frame.offset = frame.radius - r;
    if (kept < offset) {
        // A wide field: the screen's edge shows the sky theta from the axis.
        frame.widening = std::sin(theta) / (kept + std::cos(theta)) / tanEdge;
    } else if (kept > offset) {
        // An eye held back from the front of the sky: the sky kGroundFrameMatch times theta from
        // the axis shows where the frustum's frame shows it.
        const double matched = kGroundFrameMatch * theta;
        frame.widening = (offset + std::cos(matched)) / (kept + std::cos(matched));
    }
    return frame;
}

bool ViewParameters::setFieldOfView(double degrees)
{
    const std::optional<float> fov = checkedFloat(domains::fieldOfView, degrees);
    if (!fov)
        return false;
    const double theta = double(float(double(*fov) * std::numbers::pi / 360.0));
    const SkyFrame sky = skyFrame(theta, -1.0);
    const SkyFrame ground = skyFrame(theta, -kMaxSkyEyeOffset);
    const auto fits = [](const SkyFrame& f, bool wider) {
        return std::isfinite(f.radius) && f.radius > 0.0 && std::isfinite(float(f.radius))
            && std::isfinite(float(f.widening)) && (wider ? f.widening >= 1.0 : f.widening > 0.0);
    };
    if (!fits(sky, true) || !fits(ground, false))
        return false;
    m_fov = *fov;
    m_skyRadius = float(sky.radius);
    m_skyOffset = float(sky.offset);
    m_skyWidening = float(sky.widening);
    m_groundRadius = float(ground.radius);
    m_groundOffset = float(ground.offset);
    m_groundWidening = float(ground.widening);
    return true;
}

bool ViewParameters::setViewAzimuth(double degrees)
{
    const std::optional<float> value = checkedFloat(domains::viewAzimuth, degrees);
    if (value)
        m_azimuth = *value;
    return value.has_value();
}

bool ViewParameters::setViewAltitude(double degrees)
{
    const std::optional<float> value = checkedFloat(domains::viewAltitude, degrees);
    if (value)
        m_altitude = *value;
    return value.has_value();
}

float ViewParameters::screenHalfWidth() const
{
    return float(double(m_screen.geometry().farZ) * std::tan(double(m_fov) * std::numbers::pi / 360.0));
}

float ViewParameters::skyRadiusRatio() const
{
    return m_skyRadius / (m_screen.geometry().farZ * 0.5f);
}

double ViewParameters::skyShellRadius(double nominal) const
{
    const double sky = double(m_skyRadius);
    const double ahead = sky - double(m_skyOffset);
    const double share = sky > 0.0 ? std::clamp(ahead / sky, 0.0, 1.0) : 1.0;
    return 1.0 - (1.0 - nominal) * share;
}

double ViewParameters::scaledScreenWidth() const
{
    return double(m_screen.geometry().screenW) * SCREEN_WIDTH_SCALE;
}

double ViewParameters::screenWidthPerZoom(double zoom) const
{
    if (!std::isfinite(zoom) || zoom <= 0.0)
        zoom = m_zoom;
    return double(m_screen.geometry().screenW) / zoom * SCREEN_WIDTH_SCALE;
}

double ViewParameters::halfScreenPerViewScale() const
{
    return double(m_screen.geometry().farZ) * 0.5 / screenWidthPerZoom();
}

float ViewParameters::pixelSize(int width, int height) const
{
    const int side = std::max(1, std::min(width, height));
    const float size = m_screen.geometry().screenW / m_screen.geometry().screenZ / float(side);
    if (std::isfinite(size))
        m_lastPixelSize = size;
    return m_lastPixelSize;
}

double ViewParameters::zoomPresetDistance(int n)
{
    if (n < 0 || n > 16)
        return 0.0;
    double value;
    if (n == 0)
        value = 1e7 * double(INV_PC_KM);
    else if (n <= 5)
        value = std::pow(10.0, n - 1) * double(AU_PC);
    else
        value = std::pow(10.0, n - 6) * double(LY_PC);
    return 10.0 * value;
}
