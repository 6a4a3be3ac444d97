#pragma once
// The light of the sky a planetarium view is seen against (the Earth's sky dome, in twilight and by
// day), and the one rule by which it dims the points of light drawn on that sky: the stars, the
// bodies drawn as a star's point (StarServices::drawSkyPoint) and the names beside them.
//
// Against a lit sky the eye needs a brighter point than in the dark: the sky's luminance raises its
// threshold by some magnitudes, the loss (skyMagnitudeLoss). A point of magnitude m is drawn as a
// star of magnitude m + loss is drawn in the dark, so that it stands as far above the dark's limit
// on the screen as it stands above the lit sky's limit: every point's light is dimmed by the same
// factor where the sky is alike, the fainter points go first (their sprites fall below the
// sprites' limit) and the brightest last, and a bright body's glow shrinks with its light. A name
// fades out as its point reaches the sky's limit (skyLabelFade).
//
// A plain value: the planetarium pass fills it each frame from the dome's colours and hands it to
// its drawers through RenderContext::skyLight (null in the dark and in space). The sky's light also
// fades the pictures on the sky (lightAt) and the figures drawn over it, and is what the dome adds to
// the faded night sky behind it (colourAt).

#include <foundation/Vector3.h>

#include <vector>

// The faintest point the eye sees against a black sky, magnitude.
inline constexpr float kDarkSkyLimitMagnitude = 7.93f;

// The apparent visual magnitude of a star of luminosity 10^(-0.4 M) (M its absolute magnitude) seen
// from `distance` parsecs; kDarkSkyLimitMagnitude for one of no light or at no distance.
float apparentMagnitudeAt(float luminosity, double distance);

// The magnitudes by which a sky of luminance `candelas` (cd/m^2) raises the eye's threshold for a
// point of light over its threshold in the dark: 0 in the dark (and for anything not positive),
// 3.8 at 0.01 cd/m^2, 6.7 at 24 and 10.2 at 1,000. 2.5 log10 of the lower of the threshold of night
// vision, (1 + sqrt(L / 2.53e-4))^2 times the dark's, and that of day vision, 28.2 (1 + sqrt(L /
// 2.53))^2 times it.
float skyMagnitudeLoss(float candelas);

// A light (any linear measure) dimmed by `loss` magnitudes.
float dimmedByLoss(float light, float loss);

// How much of the name of a point of apparent magnitude `magnitude` shows (0..1, a factor of its
// alpha) on a sky that takes `loss` magnitudes: the whole name while the point is drawn as a star of
// magnitude kLabelFadeMagnitude - kLabelFadeMagnitudes or brighter, none once it is drawn as one of
// kLabelFadeMagnitude (a star a dark night barely shows) or fainter, the alpha in proportion
// between. A point that fainter in the dark keeps its name there and loses it over the first
// kLabelFadeMagnitudes / 4 of loss. The whole name on a dark sky (loss 0), whatever the magnitude.
inline constexpr float kLabelFadeMagnitude = 6.5f;
inline constexpr float kLabelFadeMagnitudes = 2.0f;
float skyLabelFade(float magnitude, float loss);

// The dome's colour where it is drawn: sRGB and the alpha it is laid over the sky with.
struct SkyColour {
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
};

// How much of the light of a body far brighter than any star (the Moon) its glare carries while its
// disc is a point, the body drawn as a body of apparent magnitude `magnitude` is drawn in the dark
// (its own magnitude plus the sky's loss; its point carries the rest): all of it up to
// kWholeGlareMagnitude (a point as bright as Venus at its brightest), none from the brightest
// star's magnitude on (where a star's glow is its sprite's), in proportion between.
inline constexpr float kWholeGlareMagnitude = -4.5f;
inline constexpr float kNoGlareMagnitude = -1.5f;
float skyGlareShare(float magnitude);

// A picture's light (the Milky Way, a figure) under which the screen shows nothing of it: half a
// level of 255.
inline constexpr float kUnseenPictureLight = 1.0f / 512.0f;
// The light (of the screen's, each channel) of the night sky's pictures over a patch of the sky:
// the Milky Way's brighter clouds (single pixels of its brightest reach 0.45). A lit sky gives back
// at least what its fading takes of it (skyDomeAddedLight), so that no patch of the sky is drawn
// darker in twilight than at night.
inline constexpr float kNightSkyLight = 0.1f;

class SkyLight {
public:
    // Lit by a sky whose loss and colour are known on a grid of `rows` x `columns` points
    // (row-major): row j at the zenith angle j / (rows - 1) x 90 degrees (row 0 the zenith, the last
    // the horizon), column i at the azimuth i / (columns - 1) x 360 degrees from the horizon frame's
    // x axis towards its y axis (the last column repeats the first). `x`, `y` and `zenith` are that
    // frame's axes in the sky frame (unit, orthogonal). Dark when the grid is smaller than 2 x 2 or
    // `loss` or `colours` does not hold it.
    void set(const std::vector<float>& loss, const std::vector<SkyColour>& colours, int rows, int columns,
        const Vector3d& x, const Vector3d& y, const Vector3d& zenith);
    // Dark: no loss anywhere.
    void clear();

    bool lit() const { return m_lit; }
    // The loss towards the unit direction (sky frame), interpolated between the grid's points;
    // below the horizon the horizon's. 0 while dark.
    float lossAt(const Vector3d& direction) const;
    // What the sky leaves of the light of a picture on it (the Milky Way, a figure) towards the
    // direction: as much as it leaves of a point's, 1 while dark.
    float lightAt(const Vector3d& direction) const { return dimmedByLoss(1.0f, lossAt(direction)); }
    // The dome's colour towards the direction, interpolated as the loss is (transparent black while
    // dark): what it adds to the night sky behind it (faded by lightAt) is its colour times its
    // alpha.
    SkyColour colourAt(const Vector3d& direction) const;
    // The least loss over the sky (0 while dark): no point is dimmed by less.
    float leastLoss() const { return m_least; }
    // True when the sky leaves nothing to be seen of the pictures behind it anywhere (where it
    // leaves the most, under kUnseenPictureLight): they need not be drawn.
    bool hidesPictures() const { return m_lit && dimmedByLoss(1.0f, m_least) < kUnseenPictureLight; }

private:
    // A direction's place on the grid: the index of the grid point at the top left of its cell
    // and its fractions across the cell towards the next column and row.
    struct Cell {
        std::size_t index = 0;
        float across = 0.0f, down = 0.0f;
    };
    Cell cellAt(const Vector3d& direction) const;
    template <typename T, typename Mix> T sample(const std::vector<T>& grid, const Cell& c, Mix mix) const;

    bool m_lit = false;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<float> m_loss;
    std::vector<SkyColour> m_colours;
    Vector3d m_x, m_y, m_zenith;
    float m_least = 0.0f;
};
