#pragma once
// The information overlays drawn over the scene: date and time, frame rate, application title,
// version with the object counts, debug values, the viewpoint panel, the network wait screen and
// the list of input bindings. Each is a drawer of its pass (core/render/DrawPasses.h) that draws while
// its switch is on, in a frame fixed to the screen (overlayTransform of core/render/TextLine.h), so that it
// stays put whatever the camera does and every screen of a theatre shows it alike. The text computations are
// plain functions; the values the overlays read of other parts come through hooks that those parts install
// (none by default). GUI thread.

#include <foundation/DateTime.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct RenderContext;

// ---- Hooks (none installed: the fps line is not drawn, no master is connected, no galaxies) ----

// The mean frame rate of the last frames.
void setFrameRateSource(std::function<float()> source);
// Whether a slave is serving a master connection now.
void setMasterConnectedSource(std::function<bool()> source);
bool masterConnected();
struct GalaxyCounts {
    int nearby = 0;
    int distant = 0;
};
void setGalaxyCountSource(std::function<GalaxyCounts()> source);

// ---- Texts and layout ----

// The date and time in `format`: d, dd, M, MM, yy, yyyy, h, hh, m, mm, s, ss, text between single
// quotes ('' a quote) and MMM, which becomes `monthName` after formatting (its letters are never
// codes). Years are written with four digits and a sign when negative ("-0500"); seconds are
// truncated. Double-byte characters are copied whole.
std::string formatDateText(const DateTime& date, std::string_view format, std::string_view monthName);
// The date overlay's text for the Julian Day with `dtHours` added, rounded to the millisecond and
// then truncated to the second: the translated format of the context "Time", with the translated
// month abbreviation when the format holds "MMM".
std::string dateOverlayText(double jd, float dtHours);
// The date's alpha: in free flight it fades between 2 and 20 light years from the Sun; none
// beyond 20.
std::optional<float> dateOverlayAlpha(bool freeFlight, double distanceLy, float dateAlpha);

// Where the help list starts (units up) and its scale: n / 2 up for up to 20 bindings, else 10 up
// scaled by 20 / n.
struct HelpLayout {
    float startY = 0.0f;
    float scale = 1.0f;
};
HelpLayout helpLayout(int bindings);

// The viewpoint panel's distance line for a distance in parsecs: metres and light years beyond one
// light year, else metres and AU.
std::string distanceLineText(double distancePc);

// A translated printf format (the source used when the translation takes other arguments).
std::string translatedFormat(const char* context, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// ---- The blocks (GL; each saves and restores what it changes) ----
void drawFps();
void drawDateTime(const RenderContext& ctx);
void drawApplicationTitle();
void drawVersionInfo();
void drawDebugInfo(const RenderContext& ctx);
void drawInfoPanel(const RenderContext& ctx);
void drawHelpOverlay();
// The setup screen's value: the time step unit or the stereo separation.
void drawSetupDisplay();

// Registers the overlays, the on-screen menu, the titles and the subtitle in their passes.
void registerOverlayDrawers();
// The hooks, the menu stack, the titles and the subtitles back to their start (resetProcessState).
void resetOverlayState();
