#pragma once
// One star of the star catalogue and one line of the star name file. A star carries its place and
// light, its designations and the values of the current frame (eye offset, brightness, sprite size,
// draw state); its two label texts, built whenever the label bits or the selection change, live in
// the catalogue's label table (StarLabelTable.h), since only a few thousand stars have any.
// Plain data, kept contiguous in the catalogue; no OpenGL.
//
// Positions are in the scene frame (heliocentric, ecliptic J2000), parsecs. Label texts are CP932.

#include <foundation/Vector3.h>

#include <cstddef>
#include <cstdint>
#include <string>

struct RenderContext;

// One line of the star name file.
struct StarNameRecord {
    int32_t hip = 0; // HIP number of the named star
    char mark = ' '; // '*' selected, anything else not
    std::string name; // the name of the star's target name ("Star." and the name)
    std::string displayName; // the text shown in labels and information

    bool selected() const { return mark == '*'; }
};

// What a frame shows of a star.
enum StarDrawState : uint8_t {
    STAR_HIDDEN = 0,
    STAR_NEAR = 1, // closer than the mid plane: the near space pass
    STAR_FAR = 2, // at or beyond the mid plane: the far pass, and the planetarium sky
};

// The values an update of every star shares in one frame.
struct StarFrameInput {
    Vector3d eye; // eye position, parsecs
    float farRadiusSquared = 0.0f; // space: the squared radius of the far sphere, parsecs^2
    float brightnessScale = 0.0f; // apparent brightness per luminosity / squared distance
    float powIndex = 0.38f; // sprite size exponent
    float nearZ = 30.0f; // [Configuration] NearZ, eye units
    float midZ = 25000.0f; // [Configuration] MidZ, eye units
    // Planetarium: the reach of a sprite on the unit sky per unit of sprite size (for the ground).
    double groundReachPerSize = 0.0;
};

// The two label texts of a star as StarRecord::buildLabels writes them; the buffer sizes bound the
// texts.
struct StarLabelBuffers {
    // The longest display name of the name file (columns 28-62) and its terminator.
    static constexpr std::size_t kNameLabelSize = 36;
    static constexpr std::size_t kDesignationLabelSize = 21;

    char nameLabel[kNameLabelSize] = {}; // empty when no name label is shown
    char designationLabel[kDesignationLabelSize] = {}; // empty when none
};

// Fields ordered by size, so that the record has no padding (88 bytes).
struct StarRecord {
    static constexpr uint8_t kNone = 255; // no constellation, no Bayer letter

    Vector3d position; // scene frame, parsecs
    Vector3d eyeOffset; // per frame: space, from the eye (pulled in to the far sphere);
                        // planetarium, the unit direction from the observer
    float luminosity = 0.0f; // 10^(-0.4 M), M the absolute visual magnitude
    float luminosityRoot = 0.0f; // sqrt(luminosity)
    float temperature = 0.0f; // colour temperature, kelvin
    float apparentBrightness = 0.0f; // per frame
    float spriteSize = 0.0f; // per frame
    float distanceSquared = 0.0f; // per frame: squared distance from the eye, parsecs^2
    int32_t hip = 0;
    int32_t nameIndex = -1; // index of the StarNameRecord, -1 none
    int16_t flamsteed = -1; // -1 none
    uint8_t binary = 0; // non-zero: binary or multiple
    uint8_t constellation = kNone; // 0..87 (constellationAbbrev), 255 none
    uint8_t bayerLetter = kNone; // Greek letter 0..23, 255 none
    int8_t bayerSuperscript = -1; // -1 none
    char component = ' '; // ' ' none
    uint8_t drawState = STAR_HIDDEN; // per frame

    // luminosity and luminosityRoot together.
    void setLuminosity(float value);
    // temperature = colorIndexTemperature(B-V).
    void setColorIndex(float bv);
    void setDesignation(uint8_t constellationNumber, uint8_t letter, int8_t superscript,
        int16_t flamsteedNumber, char componentLetter);
    uint8_t binaryMark() const { return binary; }

    // The space-view update: eye-space point through the context; eyeOffset and distanceSquared
    // (set before the near test); drawState (hidden nearer than NearZ or beside the view volume,
    // near below MidZ, far beyond, where the offset is pulled in to the far sphere); brightness and
    // sprite size (sqrt of the brightness up to 1, brightness^powIndex above). Returns the
    // frustumOutcode sides of the point, or OUTCODE_NEAR alone when it is nearer than NearZ.
    uint8_t updateSpace(const RenderContext& ctx, const StarFrameInput& in);
    // drawState alone, for another view volume (ctx.frustum) of the view updateSpace was last
    // called for with the same context and input: the other eye of a stereo pair, whose volume
    // differs while positions, brightness and sizes stay.
    void updateSpaceVolume(const RenderContext& ctx, const StarFrameInput& in);
    // The planetarium update: eyeOffset the unit direction from the observer, its eye-space point
    // through the column-major model-view m (the sky transform); drawState as above, brightness
    // and sprite size (at least 1) only for stars that pass. A star whose sprite the ground hides
    // wholly (ctx.ground) is hidden.
    void updatePlanetarium(const RenderContext& ctx, const double m[16], const StarFrameInput& in);

    // Both label texts for the star bits and the constellation bits (StarFlags, ConstellationFlags)
    // into `out`; `name` is the star's name record, null when it has none.
    void buildLabels(
        uint8_t starBits, uint8_t constellationBits, const StarNameRecord* name, StarLabelBuffers& out) const;
    // Name (or the HIP number), the designation with its constellation, and the translated type
    // line ending in the HIP number.
    std::string informationText(const StarNameRecord* name) const;
};

// The luminosity (as StarRecord::luminosity) that shows at apparent visual magnitude m from one
// parsec: 10^(-0.4 (m + 5)).
float luminosityAtOneParsec(float apparentMagnitude);
// The sprite size of an apparent brightness on the planetarium sky: brightness^powIndex above 1,
// else 1 (no sprite).
float planetariumSpriteSize(float brightness, float powIndex);

// The Bayer and Flamsteed designation of the star as the labels write it, with the abbreviation
// `constellation` (may be empty); the Bayer part only when `bayer`, the Flamsteed number only when
// `flamsteed`. Empty when the star has neither (a letter outside 0..23 or a number below 1 is
// none). Written into `out`, at most size - 1 bytes; returns the length written.
std::size_t formatStarDesignation(const StarRecord& star, bool bayer, bool flamsteed,
    const char* constellation, char* out, std::size_t size);

// The second and third lines of a star's information text, translated in the context
// "Information": "\nType: Fixed star\nHIP num.: " (the number follows), CP932.
std::string starTypeInformationText();
