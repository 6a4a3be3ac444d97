/*
 * Implements the Planets container: display flags, atmosphere mode, the two shadow bits, terrain
 * amplification and the four size factors, each read from and written through the core's scene
 * state and services. Setters compare with the present value and act and redraw only on a change.
 * getState writes a Lua chunk that replays all of these. Size moves run on the interpolator
 * scheduler with a callback into the single SizeMoves object, which forwards each step to
 * Planets::instance()->setScale. A direct setScale first asks the scheduler to remove a move built
 * on that same callback.
 */
#include <scripting/Planets.h>

#include <core/model/SceneModel.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/ValueDomains.h>
#include <core/model/ViewCommands.h>
#include <core/model/ViewParameters.h>
#include <core/registries/CameraTarget.h>
#include <foundation/FormatString.h>
#include <foundation/InterpManager.h>
#include <foundation/Interpolator.h>

#include <array>
#include <cmath>

namespace vln {

namespace {

// Bits of the scene state's shadowFlags byte; each setter keeps the other bit.
constexpr uint8_t kShadows = 1;
constexpr uint8_t kShadowBorders = 2;

// Ordered none, single, multiple and indexed with getAtmosphere's result.
constexpr const char* atmosphereLines[] = { "Planets.atmosphere = vln.ATMOS_NONE;",
    "Planets.atmosphere = vln.ATMOS_SINGLE;", "Planets.atmosphere = vln.ATMOS_MULTIPLE;" };

bool testFlag(uint8_t bit)
{
    return testDisplayFlag(DISPLAY_CLASS_PLANETS, bit);
}

std::array<float, 4> presentScale()
{
    return sceneServices().bodies->planetScale();
}

// The size moves set the factors through the class's instance, whichever container started them:
// one target for the process, and no move holds a container (one that scripts gave up may go
// before its move ends).
struct SizeMoves {
    // Each step goes through setScale, so the camera checks and the zoom adjustment apply to every
    // frame of a move.
    void set(float s1, float s2, float s3, float s4) { Planets::instance()->setScale(s1, s2, s3, s4); }
};
SizeMoves sizeMoves;

} // namespace

std::string Planets::getState()
{
    std::string text;
    appendStateLine(text, "Planets.visible = %s;", boolText(getVisible()));
    appendStateLine(text, "Planets.labels = %s;", boolText(getLabels()));
    appendStateLine(text, "Planets.orbits = %s;", boolText(getOrbits()));
    appendStateLine(text, "Planets.axes = %s;", boolText(getAxes()));
    // getAtmosphere yields only the three modes, so the index stays inside the table.
    appendStateLine(text, "%s", atmosphereLines[getAtmosphere()]);
    appendStateLine(text, "Planets.clouds = %s;", boolText(getClouds()));
    appendStateLine(text, "Planets.cityLights = %s;", boolText(getCityLights()));
    appendStateLine(text, "Planets.shadows = %s;", boolText(getShadows()));
    appendStateLine(text, "Planets.shadowBorders = %s;", boolText(getShadowBorders()));
    const std::array<float, 4> s = presentScale();
    // Written as a setScale call, so replaying the state passes through the same checks and zoom
    // adjustment as a script would.
    text += "Planets:setScale(" + floatText(s[0]) + "," + floatText(s[1]) + ", " + floatText(s[2]) + ","
        + floatText(s[3]) + ");\n";
    // Replays through setTopoAmplification, whose accepted range the stored step always falls in.
    text += "Planets.topoAmplification = " + floatText(getTopoAmplification()) + ";\n";
    return text;
}

// --- Display flags ---

void Planets::setFlag(uint8_t bit, bool on)
{
    // Reads the present bit first, so an unchanged flag causes no set and no redraw.
    changeAndRedraw(testFlag(bit), on, [&] { setDisplayFlag(DISPLAY_CLASS_PLANETS, bit, on); });
}

void Planets::toggleFlag(uint8_t bit)
{
    setFlag(bit, !testFlag(bit));
}

void Planets::setVisible(bool on)
{
    setFlag(DISPLAY_VISIBLE, on);
}

bool Planets::getVisible() const
{
    return testFlag(DISPLAY_VISIBLE);
}

void Planets::toggle()
{
    toggleFlag(DISPLAY_VISIBLE);
}

void Planets::setLabels(bool on)
{
    setFlag(DISPLAY_LABELS, on);
}

bool Planets::getLabels() const
{
    return testFlag(DISPLAY_LABELS);
}

void Planets::toggleLabels()
{
    toggleFlag(DISPLAY_LABELS);
}

void Planets::setOrbits(bool on)
{
    setFlag(DISPLAY_ORBITS, on);
}

bool Planets::getOrbits() const
{
    return testFlag(DISPLAY_ORBITS);
}

void Planets::toggleOrbits()
{
    toggleFlag(DISPLAY_ORBITS);
}

void Planets::setAxes(bool on)
{
    setFlag(DISPLAY_AXES, on);
}

bool Planets::getAxes() const
{
    return testFlag(DISPLAY_AXES);
}

void Planets::toggleAxes()
{
    toggleFlag(DISPLAY_AXES);
}

void Planets::setClouds(bool on)
{
    setFlag(DISPLAY_CLOUDS, on);
}

bool Planets::getClouds() const
{
    return testFlag(DISPLAY_CLOUDS);
}

void Planets::toggleClouds()
{
    toggleFlag(DISPLAY_CLOUDS);
}

void Planets::setCityLights(bool on)
{
    setFlag(DISPLAY_CITY_LIGHTS, on);
}

bool Planets::getCityLights() const
{
    return testFlag(DISPLAY_CITY_LIGHTS);
}

void Planets::toggleCityLights()
{
    toggleFlag(DISPLAY_CITY_LIGHTS);
}

// --- Atmosphere ---

void Planets::setAtmosphere(int mode)
{
    // An unchanged mode returns at once. Only modes from ATMOS_NONE to ATMOS_MULTIPLE are stored.
    if (mode == sceneState().atmosphereMode)
        return;
    if (mode >= ATMOS_NONE && mode <= ATMOS_MULTIPLE)
        setAtmosphereMode(uint8_t(mode));
    requestContainerRedraw();
}

int Planets::getAtmosphere() const
{
    const int mode = sceneState().atmosphereMode;
    // Any other stored byte reads as none, so the state line and the toggle table always get a
    // valid index.
    return mode == ATMOS_SINGLE || mode == ATMOS_MULTIPLE ? mode : ATMOS_NONE;
}

void Planets::toggleAtmosphere()
{
    // Indexed by the present mode: none goes to single, single to multiple, and multiple back to
    // none.
    const int next[] = { ATMOS_SINGLE, ATMOS_MULTIPLE, ATMOS_NONE };
    setAtmosphere(next[getAtmosphere()]);
}

// --- Shadows ---

void Planets::setShadowBit(uint8_t bit, bool on)
{
    // The new byte is built from this one read, so changing shadows leaves shadow borders as they
    // were.
    const uint8_t flags = sceneState().shadowFlags;
    changeAndRedraw((flags & bit) != 0, on, [&] { setShadowFlags(withBit(flags, bit, on)); });
}

void Planets::setShadows(bool on)
{
    setShadowBit(kShadows, on);
}

bool Planets::getShadows() const
{
    return (sceneState().shadowFlags & kShadows) != 0;
}

void Planets::toggleShadows()
{
    setShadowBit(kShadows, !getShadows());
}

void Planets::setShadowBorders(bool on)
{
    setShadowBit(kShadowBorders, on);
}

bool Planets::getShadowBorders() const
{
    return (sceneState().shadowFlags & kShadowBorders) != 0;
}

void Planets::toggleShadowBorders()
{
    setShadowBit(kShadowBorders, !getShadowBorders());
}

// --- Terrain amplification ---

void Planets::setTopoAmplification(float level)
{
    // Accepted levels are finite and in [1, 6), and the fraction is dropped. For example, 3.7
    // becomes step 2 and reads back as 3.
    if (level == getTopoAmplification() || !std::isfinite(level) || level < 1.0f || level >= 6.0f)
        return;
    // A redraw follows only when the core's setter reports success.
    if (::setTopoAmplification(int(level) - 1))
        requestContainerRedraw();
}

float Planets::getTopoAmplification() const
{
    // Steps are stored zero-based, while levels are one-based.
    return float(sceneState().topoAmplificationStep + 1);
}

// --- Size factors ---

void Planets::setScale(float s1, float s2, float s3, float s4)
{
    // The factors the core's setter takes, before the zoom follows them.
    if (isCameraInterpolating() || !allInside(domains::planetScale, { s1, s2, s3, s4 }))
        return;
    // A stack callback with the same object and member as the one setScaleTo starts, passed to the
    // scheduler's remove as a match before the direct set.
    juvInterp::CBFuncMem4<SizeMoves> probe(&sizeMoves, &SizeMoves::set);
    juvInterp::InterpManager::instance().remove(&probe, false);

    // The present factors change nothing (the core would still push the camera out to the framing
    // distance, so a replayed state would not restore the zoom).
    const std::array<float, 4> present = presentScale();
    // Exact comparison of all four factors.
    if (present == std::array<float, 4> { s1, s2, s3, s4 })
        return;
    // In space the camera keeps its apparent distance to a Sun or planet target that changes size.
    double ratio = 1.0;
    // Only the Hipparcos camera with a Sun or planet target is adjusted. The Sun follows the
    // second factor, a planet the first. For example, a planet factor going from 2 to 4 gives
    // ratio 2, so the zoom doubles.
    if (sceneState().cameraMode == CAMERA_HIPPARCOS) {
        const int kind = cameraTarget().target.kind();
        if (kind == TARGET_SUN)
            ratio = double(s2) / double(present[1]);
        else if (kind == TARGET_PLANET)
            ratio = double(s1) / double(present[0]);
    }
    if (ratio != 1.0)
        ::setZoom(viewParameters().zoom() * ratio);
    // The zoom is already adjusted before the new factors take effect.
    setPlanetScale({ s1, s2, s3, s4 });
}

void Planets::setScaleTo(float s1, float s2, float s3, float s4, double duration)
{
    // A move ends at factors the setter takes.
    if (isCameraInterpolating() || !allInside(domains::planetScale, { s1, s2, s3, s4 }))
        return;
    // The move starts from the present factors, so it glides from where the planets are.
    const std::array<float, 4> from = presentScale();
    // This function keeps no pointer to the move or its callback. start receives both, together
    // with the starting factors.
    auto* move = new juvInterp::Smooth4(s1, s2, s3, s4, duration, juvInterp::LOOP_STOP);
    move->start(new juvInterp::CBFuncMem4<SizeMoves>(&sizeMoves, &SizeMoves::set), from[0], from[1], from[2],
        from[3]);
}

void Planets::getScale(float* s1, float* s2, float* s3, float* s4) const
{
    // Copies the four present factors out through the pointers, which must all be valid.
    const std::array<float, 4> s = presentScale();
    *s1 = s[0];
    *s2 = s[1];
    *s3 = s[2];
    *s4 = s[3];
}

} // namespace vln
