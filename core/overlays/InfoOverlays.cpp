/*
 * Turns the simulation's date, camera and settings into the text overlays and draws them. The
 * plain functions build the texts (date formatting, the date fade, the help layout, the distance
 * line, translated formats), and the draw blocks use them inside an overlay text scope, moving the
 * GL matrix to each block's place before calling drawTextLine. Each block is wrapped in an
 * OverlayDrawer that tests its switch every frame, and registerOverlayDrawers adds these drawers
 * to their passes. Values owned by other parts come through the three hooks, which are empty until
 * installed and are emptied again by resetOverlayState.
 */
#include <core/overlays/InfoOverlays.h>

#include <core/host/Application.h>
#include <core/host/TranslatedText.h>
#include <core/model/ColorSettings.h>
#include <core/model/DisplayOptions.h>
#include <core/model/MediaTitles.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenConfig.h>
#include <core/model/ScreenModes.h>
#include <core/model/Settings.h>
#include <core/model/SimulationClock.h>
#include <core/model/SyncSender.h>
#include <core/model/ViewParameters.h>
#include <core/overlays/ScreenMenu.h>
#include <core/overlays/Subtitles.h>
#include <core/overlays/Titles.h>
#include <core/registries/CameraTarget.h>
#include <core/render/LabelFont.h>
#include <core/render/RenderContext.h>
#include <core/render/TextLine.h>
#include <core/scene/SpaceScene.h>
#include <foundation/FormatString.h>
#include <foundation/ShiftJis.h>
#include <foundation/Units.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// An empty std::function means the source is not installed, and every reader tests for that before
// calling.
struct OverlayHooks {
    std::function<float()> frameRate;
    std::function<bool()> masterConnected;
    std::function<GalaxyCounts()> galaxyCounts;
};

// A function-local static, so it is built on first use whichever installer runs first;
// resetOverlayState replaces it with a fresh value.
OverlayHooks& hooks()
{
    static OverlayHooks h;
    return h;
}

// English source keys, translated in the context "Time" and indexed by month minus one.
constexpr const char* kMonths[12]
    = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

// Appends the number with at least `digits` digits.
void appendNumber(std::string& out, long value, int digits)
{
    // "%0*ld" zero-pads to `digits` but never cuts: 7 with 2 digits gives "07", while 2024 with 2
    // digits stays "2024".
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld", digits, value);
    out += text;
}

// Passes `advance` through to drawTextLine; the blocks pass false for their last or only line.
void line(const std::string& text, bool advance = true)
{
    drawTextLine(text, TEXT_LINE_CENTERED, advance);
}

// Free flight is the CAMERA_HIPPARCOS camera mode; the date fade and the info panel's last two
// lines depend on it.
bool freeFlight()
{
    return screenModes().cameraMode == CAMERA_HIPPARCOS;
}

// A drawer that calls a function while its switch is on.
class OverlayDrawer : public Drawer {
public:
    // Plain function pointers, which captureless lambdas convert to, as in registerOverlayDrawers.
    OverlayDrawer(bool (*shown)(), void (*drawFn)(const RenderContext&))
        : m_shown(shown)
        , m_draw(drawFn)
    {
    }
    // The switch is read on every draw, so turning an overlay on or off needs no new registration.
    void draw(const RenderContext& ctx) override
    {
        if (m_shown())
            m_draw(ctx);
    }

private:
    bool (*m_shown)();
    void (*m_draw)(const RenderContext&);
};

} // namespace

void setFrameRateSource(std::function<float()> source)
{
    hooks().frameRate = std::move(source);
}

void setMasterConnectedSource(std::function<bool()> source)
{
    hooks().masterConnected = std::move(source);
}

bool masterConnected()
{
    // False while no hook is installed, so a slave shows the wait screen until a source reports a
    // connection.
    return hooks().masterConnected && hooks().masterConnected();
}

void setGalaxyCountSource(std::function<GalaxyCounts()> source)
{
    hooks().galaxyCounts = std::move(source);
}

// ---- Texts and layout ----

std::string formatDateText(const DateTime& date, std::string_view format, std::string_view monthName)
{
    std::string out;
    // Truncated, not rounded: 59.999 s shows as 59, which is why dateOverlayText rounds to the
    // millisecond first.
    const int second = int(std::floor(date.second));
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // A double-byte Shift-JIS character is copied whole, so its trail byte is never read as a
        // code letter such as 'd' or 'M'.
        const size_t charLength = sjisCharLength(format, i);
        if (charLength == 2) {
            out.append(format.substr(i, 2));
            i += 2;
            continue;
        }
        // A doubled quote outside a quoted run gives one quote; inside a run, '' gives a quote and
        // the run goes on. An unclosed run copies to the end and leaves i past the size, which
        // ends the loop. "'at' hh" with hour 9 gives "at 09".
        if (c == '\'') {
            size_t j = i + 1;
            if (j < format.size() && format[j] == '\'') {
                out += '\'';
                i = j + 1;
                continue;
            }
            while (j < format.size()) {
                if (format[j] == '\'') {
                    if (j + 1 < format.size() && format[j + 1] == '\'') {
                        out += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                const size_t n = sjisCharLength(format, j);
                out.append(format.substr(j, n));
                j += n;
            }
            i = j + 1;
            continue;
        }
        // Counts the repeats of the letter: "yyyy" gives run 4. Letters that are not codes, and
        // punctuation, are copied unchanged by the default case.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const std::string_view codes = format.substr(i, run);
        i += run;
        // Runs of one or two print the number padded to that width ("d" gives 5, "dd" gives 05);
        // longer runs are copied literally, so "ddd" stays "ddd".
        const auto shortOrLong = [&](long value) {
            if (run <= 2)
                appendNumber(out, value, int(run));
            else
                out.append(codes);
        };
        switch (c) {
        case 'd':
            shortOrLong(date.day);
            break;
        case 'M':
            // Three or more Ms all become the month name, which is empty when the caller gave
            // none.
            if (run >= 3)
                out.append(monthName);
            else
                appendNumber(out, date.month, int(run));
            break;
        case 'y':
            // Only yy and yyyy are codes: yy prints |year| mod 100 with no sign (year -1999 gives
            // "99"), yyyy gives "-0500" for -500, and y or yyy are copied literally.
            if (run == 2) {
                appendNumber(out, std::labs(long(date.year)) % 100, 2);
            } else if (run == 4) {
                if (date.year < 0)
                    out += '-';
                appendNumber(out, std::labs(long(date.year)), 4);
            } else {
                out.append(codes);
            }
            break;
        case 'h':
            shortOrLong(date.hour);
            break;
        case 'm':
            shortOrLong(date.minute);
            break;
        case 's':
            shortOrLong(second);
            break;
        default:
            out.append(codes);
            break;
        }
    }
    return out;
}

std::string dateOverlayText(double jd, float dtHours)
{
    // To the millisecond first: a whole second lies a few microseconds below itself as a JD plus a
    // zone, and truncating that would show the second before.
    const DateTime date = dateTimeToMillisecond(jd + double(dtHours) / 24.0);
    // The English default is both the lookup key and the format used when no translation exists.
    const std::string format = translatedText("Time", "MMM dd, yyyy   hh:mm:ss");
    std::string month;
    // The month is looked up only when the format uses it and the month is 1 to 12; otherwise the
    // name stays empty.
    if (format.find("MMM") != std::string::npos && date.month >= 1 && date.month <= 12)
        month = translatedText("Time", kMonths[date.month - 1]);
    return formatDateText(date, format, month);
}

// Outside free flight the alpha is always the full dateAlpha. In free flight it falls linearly
// from 2 to 20 ly: at 11 ly the factor is 1 - 9/18 = 0.5.
std::optional<float> dateOverlayAlpha(bool inFreeFlight, double distanceLy, float dateAlpha)
{
    if (!inFreeFlight)
        return dateAlpha;
    if (distanceLy > 20.0)
        return std::nullopt;
    if (distanceLy > 2.0)
        return float(dateAlpha * (1.0 - (distanceLy - 2.0) / 18.0));
    return dateAlpha;
}

// Each binding takes one unit row going down from startY. 14 bindings start 7 up at scale 1; 15
// also start 7 up through integer division; 40 start 10 up at scale 0.5, so their 40 rows span 20
// units.
HelpLayout helpLayout(int bindings)
{
    if (bindings <= 20)
        return { float(bindings / 2), 1.0f };
    return { 10.0f, 20.0f / float(bindings) };
}

std::string translatedFormat(const char* context, const char* format, ...)
{
    const std::string translated = translatedText(context, format);
    // The translation is used only when sameFormatArguments accepts it against the source;
    // otherwise the source format reads the arguments.
    const char* used = sameFormatArguments(format, translated.c_str()) ? translated.c_str() : format;
    va_list args;
    va_start(args, format);
    std::string text = vformatString(used, args);
    va_end(args);
    return text;
}

std::string distanceLineText(double distancePc)
{
    const std::string label = translatedText("Information", "Distance");
    const double ly = distancePc * PC_LY;
    // One parsec is about 3.26 ly, so it prints metres and light years; 1e-5 pc is below one light
    // year and prints metres and AU.
    if (ly > 1.0) {
        return formatString("%s : %.1le m   (%.1le %s)", label.c_str(), distancePc * PC_M, ly,
            translatedText("Information", "ly").c_str());
    }
    return formatString("%s : %.1le m   (%.1le %s)", label.c_str(), distancePc * PC_M, distancePc * PC_AU,
        translatedText("Information", "AU").c_str());
}

// ---- The blocks ----

void drawFps()
{
    // No frame-rate hook means no fps line at all.
    if (!hooks().frameRate)
        return;
    const std::string text = formatString("fps = %2.1f", hooks().frameRate());
    GlAttribScope attrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    Overlay2DScope overlay;
    // Blending is off so the text is opaque white; the attribute scope restores the enable, colour
    // and blend state.
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glScalef(20.0f, -20.0f, 20.0f);
    glTranslatef(0.1f, -1.0f, 0.0f);
    drawLabelText(text);
}

void drawDateTime(const RenderContext& ctx)
{
    const Settings& s = settings();
    const double distanceLy = ctx.cameraPosition().length() / LY_PC;
    // No value means the camera is beyond 20 ly in free flight and nothing is drawn.
    const std::optional<float> alpha = dateOverlayAlpha(freeFlight(), distanceLy, s.color.dateAlpha);
    if (!alpha)
        return;
    const std::string text = dateOverlayText(ctx.jd, s.timeZone.hours);
    OverlayTextScope scope;
    glTranslatef(0.0f, 0.0f, -20.0f);
    // Real-time running uses a colour of its own.
    const Vector3f c = colorByIndex(realTimeFlag() ? ColorIndex::DateRealTime : ColorIndex::Date);
    glColor4f(c.x, c.y, c.z, *alpha);
    glScalef(10.0f, 10.0f, 10.0f);
    glTranslatef(0.0f, s.date.posY, 0.0f);
    const TitleState& titles = titleState();
    // The date sits lower (-8) only while no subtitle is visible and the subtitle index is 0;
    // otherwise it sits at 9.
    glTranslatef(0.0f, !titles.subtitlesVisible && titles.subtitleIndex == 0 ? -8.0f : 9.0f, 0.0f);
    const float k = ctx.textScale * 0.8333f * s.color.dateSize * 0.66f;
    glScalef(k, k, k);
    line(text, false);
}

void drawApplicationTitle()
{
    OverlayTextScope scope;
    glTranslatef(0.0f, 0.0f, -20.0f);
    glColor4f(0.7f, 0.8f, 1.0f, 0.6f);
    glScalef(50.0f, 50.0f, 50.0f);
    glTranslatef(0.0f, 1.0f, 0.0f);
    line(applicationName, false);
}

void drawVersionInfo()
{
    // The version constant without its "ver. " prefix.
    std::string_view version = applicationVersion;
    // string_view is not null-terminated, so it is printed below with "%.*s" and its length.
    if (version.starts_with("ver. "))
        version.remove_prefix(5);
    // No galaxy hook gives zero counts for both lines.
    const GalaxyCounts galaxies = hooks().galaxyCounts ? hooks().galaxyCounts() : GalaxyCounts {};
    OverlayTextScope scope;
    glColor4f(0.4f, 0.6f, 0.8f, 0.6f);
    glScalef(20.0f, 20.0f, 20.0f);
    line(formatString("Version %.*s", int(version.size()), version.data()));
    glScalef(0.6f, 0.6f, 0.6f);
    glColor4f(0.4f, 0.6f, 0.8f, 0.6f);
    line(formatString("%d Stars", sceneServices().stars->count()));
    glColor4f(0.4f, 0.6f, 0.8f, 0.6f);
    line(formatString("%d Nearby Galaxies", galaxies.nearby));
    glColor4f(0.4f, 0.6f, 0.8f, 0.6f);
    line(formatString("%d Distant Galaxies", galaxies.distant), false);
}

void drawDebugInfo(const RenderContext& ctx)
{
    const double zoom = viewParameters().zoom();
    const std::string lines[] = {
        formatString("L_ref = %.2e", double(sceneServices().stars->brightness())),
        formatString("Julian Date = %lf", simulationTime()),
        formatString("Scale = %.3le pc", zoom),
        formatString("Log Scale = %.3le  Log L_r_e_f = %.3le", std::log10(zoom),
            double(sceneServices().stars->logBrightness())),
        formatString("Window size = (%d,%d)", ctx.viewportWidth, ctx.viewportHeight),
    };
    OverlayTextScope scope;
    glScalef(6.0f, 6.0f, 6.0f);
    glTranslatef(0.0f, -4.0f, 0.0f);
    for (const std::string& text : lines) {
        glColor4f(0.4f, 0.6f, 0.8f, 0.6f);
        line(text);
    }
}

void drawInfoPanel(const RenderContext& ctx)
{
    // Converts a position in parsecs to metres and prints its three components with the translated
    // label.
    const auto position = [](const char* label, const Vector3d& p) {
        const Vector3d m = p * PC_M;
        return formatString(
            "%s : (%.2le %.2le %.2le)", translatedText("Information", label).c_str(), m.x, m.y, m.z);
    };
    std::string lines[5];
    lines[0] = position("Position of Viewpoint", ctx.cameraPosition());
    lines[1] = position("Position of Target", ctx.lookPosition);
    lines[2] = translatedFormat("Information", "Target : %s", cameraTarget().targetName().c_str());
    // Free flight shows the eye-to-target distance and the orientation quaternion as w, x, y, z;
    // the other modes show the field of view and the view direction.
    if (freeFlight()) {
        lines[3] = distanceLineText((ctx.eyePosition() - ctx.lookPosition).length());
        const Quaterniond q = ctx.camera.orientation();
        lines[4] = formatString("%s : (%.2le %.2le %.2le %.2le)",
            translatedText("Information", "Orientation").c_str(), q.w, q.x, q.y, q.z);
    } else {
        lines[3] = formatString("%s : %.2lf %s", translatedText("Information", "View Angle").c_str(),
            double(viewParameters().fieldOfView()), translatedText("Information", "deg").c_str());
        // Wrapped once into 0 to 360: a viewAzimuth of 200 gives -20, shown as 340.
        double azimuth = 180.0 - viewParameters().viewAzimuth();
        if (azimuth < 0.0)
            azimuth += 360.0;
        lines[4] = translatedFormat("Information", "View direction : Azimuth=%.1lfdeg  Altitude=%.1lfdeg",
            azimuth, double(viewParameters().viewAltitude()));
    }
    OverlayTextScope scope;
    glScalef(6.0f, 6.0f, 6.0f);
    glTranslatef(0.0f, -6.0f, 0.0f);
    for (const std::string& text : lines) {
        glColor4f(0.4f, 0.6f, 0.8f, 0.6f);
        line(text);
    }
}

void drawSetupDisplay()
{
    // Only the time step and the stereo separation have a value to show; every other item returns
    // before any GL change.
    const uint8_t item = screenModes().setupItem;
    std::string text;
    if (item == SETUP_TIME_STEP) {
        static constexpr const char* english[10] = { "10 sec.", "1 min.", "10 min.", "1 hour", "1 day",
            "1 week", "1 month", "1 year", "10 years", "100 years" };
        static constexpr const char* japanese[10] = { "\x82P\x82O\x95"
                                                      "b",
            "\x82P\x95\xAA", "\x82P\x82O\x95\xAA", "\x82P\x8E\x9E\x8A\xD4", "\x82P\x93\xFA",
            "\x82P\x8FT\x8A\xD4", "\x82P\x83\x96\x8C\x8E", "\x82P\x94N", "\x82P\x82O\x94N",
            "\x82P\x82O\x82O\x94N" };
        const int unit = timeStepState().step;
        // A unit outside 0 to 9 draws nothing instead of reading past the ten-entry arrays.
        if (unit < 0 || unit > 9)
            return;
        // Every language but English takes the second array.
        text = displayLanguage() == DISPLAY_ENGLISH ? english[unit] : japanese[unit];
    } else if (item == SETUP_STEREO_SEPARATION) {
        text = formatString("%2.1f cm", double(screenConfig().stereoSeparation()));
    } else {
        return;
    }
    OverlayTextScope scope;
    glTranslatef(0.0f, 0.0f, -20.0f);
    glColor4f(0.9f, 0.8f, 0.6f, 0.6f);
    glScalef(10.0f, 10.0f, 10.0f);
    const TitleState& titles = titleState();
    glTranslatef(0.0f, !titles.subtitlesVisible && titles.subtitleIndex == 0 ? -6.5f : 8.0f, 0.0f);
    line(text, false);
}

void drawHelpOverlay()
{
    const FrameServices& frame = *sceneServices().frame;
    const int n = frame.keyShortcutCount();
    const HelpLayout layout = helpLayout(n);
    OverlayTextScope scope;
    LabelBatch batch; // drawn in one call before the scope ends
    glTranslatef(0.0f, 0.0f, -20.0f);
    glScalef(7.0f, 7.0f, 7.0f);
    // Moves to the left edge of the key column and up to the layout's start, then scales the rows.
    glTranslatef(-12.0f, layout.startY, 0.0f);
    glScalef(layout.scale, layout.scale, layout.scale);
    std::string key, description;
    for (int i = 0; i < n; ++i) {
        key.clear();
        description.clear();
        frame.keyShortcut(i, key, description);
        glColor4f(0.0f, 0.4f, 1.0f, 0.6f);
        drawTextLine(key, TEXT_LINE_LEFT, false);
        // Descriptions start 10 units right of their key; the next step returns left and goes down
        // one scaled row per binding.
        glTranslatef(10.0f, 0.0f, 0.0f);
        glColor4f(0.0f, 0.4f, 1.0f, 0.6f);
        drawTextLine(description, TEXT_LINE_LEFT, false);
        glTranslatef(-10.0f, -1.0f, 0.0f);
    }
}

// ---- Registration ----

void registerOverlayDrawers()
{
    // Static, so the drawers outlive this call while the passes hold their addresses.
    static OverlayDrawer fps(
        [] { return displayOptions().fpsInfoVisible; }, [](const RenderContext&) { drawFps(); });
    static OverlayDrawer date([] { return timeStepState().infoVisible; }, drawDateTime);
    static OverlayDrawer title([] { return displayOptions().applicationInfoVisible; },
        [](const RenderContext&) { drawApplicationTitle(); });
    static OverlayDrawer version(
        [] { return displayOptions().versionInfoVisible; }, [](const RenderContext&) { drawVersionInfo(); });
    static OverlayDrawer debug([] { return displayOptions().debugInfoVisible; }, drawDebugInfo);
    static OverlayDrawer panel([] { return displayOptions().viewInfoVisible; }, drawInfoPanel);
    // The wait screen shows whenever this process is a network slave with no master connected.
    static OverlayDrawer wait([] { return isNetworkSlave() && !masterConnected(); },
        [](const RenderContext&) { drawNetworkWaitScreen(); });
    static OverlayDrawer help(
        [] { return displayOptions().helpInfoVisible; }, [](const RenderContext&) { drawHelpOverlay(); });
    static OverlayDrawer setup([] { return screenModes().screenMode == SCREEN_SETUP; },
        [](const RenderContext&) { drawSetupDisplay(); });
    DrawPasses& passes = drawPasses();
    passes.add(DrawPass::FrameRate, &fps);
    passes.add(DrawPass::DateTime, &date);
    passes.add(DrawPass::ApplicationTitle, &title);
    passes.add(DrawPass::VersionInfo, &version);
    passes.add(DrawPass::DebugInfo, &debug);
    passes.add(DrawPass::InfoPanel, &panel);
    passes.add(DrawPass::NetworkWait, &wait);
    passes.add(DrawPass::Help, &help);
    // The setup display and the titles share one pass, the setup display added first.
    passes.add(DrawPass::ScreenModeOverlay, &setup);
    passes.add(DrawPass::ScreenModeOverlay, &titlesDrawer());
    passes.add(DrawPass::Subtitle, &subtitleDrawer());
    passes.add(DrawPass::ScreenMenu, &screenMenuDrawer());
}

void resetOverlayState()
{
    // Empties all three hooks: the fps line stops, no master counts as connected and the galaxy
    // counts read zero until new sources are installed.
    hooks() = OverlayHooks();
    ScreenMenuStack& menu = screenMenuStack();
    menu.clearLevels();
    menu.setRootSource(nullptr);
    resetTitles();
    subtitleList().clear();
}
