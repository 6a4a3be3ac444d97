#pragma once
// How the camera sees: the zoom (the width in parsecs the screen shows at the camera target in
// space), the field of view, the ground view's azimuth and altitude, the planetarium sky radius and
// the scale factors between parsecs, GL units and pixels.
//
// GL units are those of the screen geometry (ScreenConfig); 11.111 (100 / 9) is the GL-unit width
// of one unit of ScreenW.

#include <core/model/ScreenConfig.h>
#include <core/model/ValueDomains.h>

#include <cstdint>
#include <functional>

inline constexpr double SCREEN_WIDTH_SCALE = 11.11111111111111;

class ViewParameters {
public:
    // The screen whose geometry the scale factors use (the process-wide one for viewParameters()).
    explicit ViewParameters(const ScreenConfig& screen);

    // The start-up values: zoom 3 AU, field of view 45, azimuth 180, altitude 22.5, sky radius
    // FarZ / 2, FadeAngleFactor 1.
    void reset();

    // --- Zoom (parsecs) ---
    double zoom() const { return m_zoom; }
    // Stores the value inside its domain (core/model/ValueDomains.h: clamped to one metre .. MAX_ZOOM),
    // then runs the landing check (when one is installed); a check that answers true sets the
    // zoom-landing flag. Zero, negative and non-finite values are refused (false) and the zoom is
    // kept.
    bool setZoomDistance(double zoom);
    // Installed by the camera target: lands the camera when the zoom is below the landing limit of
    // the target body (space mode, planet or satellite target) and answers whether it did.
    void setZoomLandingCheck(std::function<bool(double zoom)> check) { m_landingCheck = std::move(check); }
    uint8_t zoomLanding() const { return m_zoomLanding; }
    void setZoomLanding(uint8_t flag) { m_zoomLanding = flag; }

    // --- Field of view (degrees) and the planetarium sky ---
    float fieldOfView() const { return m_fov; }
    // Stores it (as a float, 0.01 .. 180 degrees; anything else is refused: false) and recomputes
    // the sky: the sky sphere (radius D, GL units) is drawn with its centre p D ahead of the eye
    // along the view, p D + D = R = FarZ / 2, so that the screen's edge (tan pi/8 from the view's
    // axis) shows the sky t = degrees x pi / 360 from the axis seen from the centre:
    // D = R / (sin t / tan(pi/8) + 1 - cos t) and the sky offset D - R = -p D.
    // That keeps the screen's frustum, but past about 81 degrees p would exceed kMaxSkyEyeOffset
    // and the eye would leave the landscape ring (0.9025 D) and the sky dome: from there on p stays
    // at kMaxSkyEyeOffset and the sky is drawn `skyWidening` times narrower across the view (x and y
    // of eye space) instead, so that the screen's edge still shows the sky t from the axis.
    // A value giving no finite, positive sky radius and widening is refused too (false).
    bool setFieldOfView(double degrees);
    float skyRadius() const { return m_skyRadius; }
    void setSkyRadius(float radius) { m_skyRadius = radius; }
    float skyOffset() const { return m_skyOffset; }
    // How many times wider than the screen's frustum the planetarium sky is seen: 1 up to about
    // 81 degrees, 3.02 at 180.
    float skyWidening() const { return m_skyWidening; }
    // The largest distance of the eye from the sky's centre, in sky radii.
    static constexpr double kMaxSkyEyeOffset = 0.8;
    // The ground frame, the sky's frame but for fields below about 9.5 degrees: there the eye of
    // the sky's frame nears the front of the sky (it stands the sky's share of the far distance
    // behind it) and would stand in front of the landscape's flat quads, 5 by 10 degrees wide, and
    // of what lies on the sky as flat facets or lines between far points; the ground frame's eye
    // stays kMaxSkyEyeOffset ahead of its centre and what it draws is drawn groundWidening (less
    // than 1) times as wide across the view instead, so that the sky 2 t from the axis shows where
    // the sky's frame shows it (the two frames part most toward the view's corners). Radius and
    // offset in GL units, as skyRadius and skyOffset.
    float groundRadius() const { return m_groundRadius; }
    float groundOffset() const { return m_groundOffset; }
    float groundWidening() const { return m_groundWidening; }
    // Sky radius / (FarZ / 2).
    float skyRadiusRatio() const;
    // Where a shell of the sky drawn `nominal` sky radii from its centre (the dome, the Sun, the
    // labels in front of the stars, the discs behind them) stands, in sky radii: `nominal` while
    // the sky's nearest point ahead of the eye is a sky radius or more away (fields from 45
    // degrees up). At narrower fields the sky is many times that distance across and a shell
    // `nominal` would lie behind the eye: there the shell keeps the same share of the distance
    // ahead, 1 - (1 - nominal) x ahead / sky radius, so that it stays ahead of the eye and in the
    // same order with the others.
    double skyShellRadius(double nominal) const;
    // Half-width of the projection at the far plane for the field of view: FarZ x tan(fov / 2),
    // GL units.
    float screenHalfWidth() const;

    // --- Ground view (degrees) ---
    // The azimuth as stored (180 more than scripts see), as a float; a value beyond a hundred turns
    // either way is refused (false).
    float viewAzimuth() const { return m_azimuth; }
    bool setViewAzimuth(double degrees);
    // Clamped to 0 .. 90 degrees as a float; a value that is no finite float is refused (false).
    float viewAltitude() const { return m_altitude; }
    bool setViewAltitude(double degrees);

    float fadeAngleFactor() const { return m_fadeAngleFactor; }
    void setFadeAngleFactor(float factor) { m_fadeAngleFactor = factor; }

    // --- Scale factors ---
    float screenW() const { return m_screen.geometry().screenW; }
    float screenZ() const { return m_screen.geometry().screenZ; }
    // ScreenW x 11.111: the screen width in GL units.
    double scaledScreenWidth() const;
    // ScreenW x 11.111 / zoom: GL units per parsec in space (the render scale).
    double screenWidthPerZoom() const { return screenWidthPerZoom(m_zoom); }
    // The same for a given zoom (a non-positive or non-finite one counts as the current zoom).
    double screenWidthPerZoom(double zoom) const;
    // (FarZ / 2) / screenWidthPerZoom(): half the far distance in parsecs.
    double halfScreenPerViewScale() const;
    // ScreenW / ScreenZ / min(width, height), each side taken as at least 1 pixel; when that is not
    // finite (a zero ScreenZ) the last finite value.
    float pixelSize(int width, int height) const;

    // The zoom of preset n (0..16): 10 x (1e7 km; 1, 10, 100, 1000, 10000 AU; 1 light year x
    // 10^0..10^10), parsecs; 0 for n outside 0..16.
    static double zoomPresetDistance(int n);

private:
    struct SkyFrame {
        double radius = 0.0, offset = 0.0, widening = 1.0;
    };
    // The frame for the half-field theta (radians) with the eye at least `leastOffset` behind the
    // sky's centre (negative: ahead of it) and at most kMaxSkyEyeOffset.
    SkyFrame skyFrame(double theta, double leastOffset) const;

    const ScreenConfig& m_screen;
    double m_zoom = 0.0;
    float m_fov = 45.0f;
    float m_azimuth = 180.0f;
    float m_altitude = 22.5f;
    float m_skyRadius = 0.0f;
    float m_skyOffset = 0.0f;
    float m_skyWidening = 1.0f;
    float m_groundRadius = 0.0f;
    float m_groundOffset = 0.0f;
    float m_groundWidening = 1.0f;
    float m_fadeAngleFactor = 1.0f;
    uint8_t m_zoomLanding = 0;
    mutable float m_lastPixelSize = 1.0f / 768.0f; // default screen, default window
    std::function<bool(double)> m_landingCheck;
};

// The process-wide view parameters over screenConfig() (GUI thread), a member of the scene model
// (ProcessState.h). The mirrored view commands
// over them are core/model/ViewCommands.h.
ViewParameters& viewParameters();
