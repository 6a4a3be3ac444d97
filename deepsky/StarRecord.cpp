/*
 * Holds the per-star logic. Setters cache derived values (the square root of the luminosity, a
 * temperature from B-V), and per-frame classifiers set each star's draw state, eye offset,
 * apparent brightness and sprite size for the space and planetarium views. The frame code calls
 * updateSpace or updatePlanetarium for a star before the drawers read its drawState and
 * spriteSize. buildLabels fills fixed-size buffers, which the catalogue then hands to its label
 * table, and informationText builds the text shown for one star.
 */
#include <deepsky/StarRecord.h>

#include <core/model/DeepSkyFlags.h>
#include <core/render/RenderContext.h>
#include <foundation/ColorScience.h>
#include <foundation/Cp932.h>
#include <foundation/Frustum.h>
#include <foundation/StarDesignation.h>

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// The sprite size of a brightness above 1; `dim` for fainter stars.
float spriteSizeFor(float brightness, float powIndex, float dim)
{
    // Both callers' fainter branches equal 1 at brightness 1, so there is no step. Brightness 16
    // with powIndex 0.5 gives size 4.
    return brightness > 1.0f ? std::pow(brightness, powIndex) : dim;
}

// Copies at most size - 1 bytes of text, terminated.
void copyBounded(char* out, std::size_t size, std::string_view text)
{
    // `size` must be at least 1, because size - 1 is unsigned.
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// snprintf's result as the length written into a buffer of `size` bytes.
std::size_t writtenLength(int result, std::size_t size)
{
    // snprintf returns the length it would have written, so this is clamped to what fits: a result
    // of 20 in 16 bytes gives 15. A negative result gives 0.
    if (result < 0)
        return 0;
    return std::min(std::size_t(result), size - 1);
}

} // namespace

// The catalogue holds some 116,000 records: the field order leaves no padding.
static_assert(sizeof(StarRecord) == 88);

void StarRecord::setLuminosity(float value)
{
    luminosity = value;
    // Both values are set together, so the cached root always matches.
    luminosityRoot = std::sqrt(value);
}

void StarRecord::setColorIndex(float bv)
{
    temperature = colorIndexTemperature(bv);
}

void StarRecord::setDesignation(uint8_t constellationNumber, uint8_t letter, int8_t superscript,
    int16_t flamsteedNumber, char componentLetter)
{
    constellation = constellationNumber;
    bayerLetter = letter;
    bayerSuperscript = superscript;
    flamsteed = flamsteedNumber;
    component = componentLetter;
}

uint8_t StarRecord::updateSpace(const RenderContext& ctx, const StarFrameInput& in)
{
    const Vector3d e = ctx.toEyeSpace(position);
    const double depth = -e.z;
    // The offset is kept current for every star, so the marking overlay never sees an old one.
    eyeOffset = position - in.eye;
    distanceSquared = float(eyeOffset.lengthSquared());
    // A star behind the near plane keeps last frame's brightness and size; only its hidden state
    // stops it being drawn.
    if (depth < in.nearZ) {
        drawState = STAR_HIDDEN;
        return OUTCODE_NEAR;
    }
    // Only the side bits are kept, because the near plane and the mid plane are decided by nearZ
    // and midZ.
    const uint8_t code = frustumOutcode(ctx.frustum, e.x, e.y, depth) & OUTCODE_SIDES;
    if (depth < in.midZ) {
        drawState = STAR_NEAR;
    } else {
        drawState = STAR_FAR;
        // Onto the far sphere around the eye; the brightness keeps the true distance.
        if (distanceSquared > in.farRadiusSquared)
            eyeOffset *= double(std::sqrt(in.farRadiusSquared / distanceSquared));
    }
    if (code & OUTCODE_SIDES)
        drawState = STAR_HIDDEN;
    // Inverse square: luminosity 4 at distanceSquared 16 with scale 1 gives 0.25. That is not
    // above 1, so the size is sqrt(0.25) = 0.5.
    apparentBrightness = luminosity / distanceSquared * in.brightnessScale;
    spriteSize = spriteSizeFor(apparentBrightness, in.powIndex, std::sqrt(apparentBrightness));
    return code;
}

void StarRecord::updateSpaceVolume(const RenderContext& ctx, const StarFrameInput& in)
{
    // This only classifies the star; the offset, brightness and size are left as they were.
    const Vector3d e = ctx.toEyeSpace(position);
    const double depth = -e.z;
    if (depth < in.nearZ || (frustumOutcode(ctx.frustum, e.x, e.y, depth) & OUTCODE_SIDES))
        drawState = STAR_HIDDEN;
    else
        drawState = depth < in.midZ ? STAR_NEAR : STAR_FAR;
}

void StarRecord::updatePlanetarium(const RenderContext& ctx, const double m[16], const StarFrameInput& in)
{
    const Vector3d d = position - in.eye;
    distanceSquared = float(d.lengthSquared());
    // A star at the eye, or a NaN distance, is hidden before the divide below.
    if (!(distanceSquared > 0.0f)) {
        drawState = STAR_HIDDEN;
        return;
    }
    eyeOffset = d / d.length();
    const Vector3d& u = eyeOffset;
    // Only the unit direction goes through `m`, as if every star lay one unit from the eye.
    const double x = m[0] * u.x + m[4] * u.y + m[8] * u.z + m[12];
    const double y = m[1] * u.x + m[5] * u.y + m[9] * u.z + m[13];
    const double depth = -(m[2] * u.x + m[6] * u.y + m[10] * u.z + m[14]);
    if (depth < in.nearZ || (frustumOutcode(ctx.frustum, x, y, depth) & OUTCODE_SIDES)) {
        drawState = STAR_HIDDEN;
        return;
    }
    const float brightness = luminosity / distanceSquared * in.brightnessScale;
    const float size = planetariumSpriteSize(brightness, in.powIndex);
    // The reach given to the ground test grows with the sprite size: size 3 passes three times
    // groundReachPerSize.
    if (ctx.ground.active && ctx.ground.hides(u, in.groundReachPerSize * double(size))) {
        drawState = STAR_HIDDEN;
        return;
    }
    drawState = depth < in.midZ ? STAR_NEAR : STAR_FAR;
    apparentBrightness = brightness;
    spriteSize = size;
}

float luminosityAtOneParsec(float apparentMagnitude)
{
    // A magnitude of -5 gives 1 and a magnitude of 0 gives 0.01, so a star with this luminosity at
    // distance 1 has brightness 10^(-0.4(m + 5)).
    return std::pow(10.0f, -0.4f * (apparentMagnitude + 5.0f));
}

float planetariumSpriteSize(float brightness, float powIndex)
{
    return spriteSizeFor(brightness, powIndex, 1.0f);
}

std::size_t formatStarDesignation(const StarRecord& star, bool bayer, bool flamsteed,
    const char* constellation, char* out, std::size_t size)
{
    // With size 0, `out` is not touched.
    if (size == 0)
        return 0;
    out[0] = '\0';
    const char* letter = bayer ? greekLetterSjis(star.bayerLetter) : nullptr;
    const bool number = flamsteed && star.flamsteed > 0;
    if (letter) {
        char bayerText[16];
        // A superscript of 0 or more is written after a caret; a negative one means none.
        if (star.bayerSuperscript >= 0)
            std::snprintf(bayerText, sizeof bayerText, "%s^%1d", letter, int(star.bayerSuperscript));
        else
            std::snprintf(bayerText, sizeof bayerText, "%s", letter);
        // Flamsteed with Bayer is written without spaces (number, letter, constellation).
        // Flamsteed alone puts a space before the constellation, and with neither the result is
        // empty and 0 is returned.
        if (number)
            return writtenLength(
                std::snprintf(out, size, "%d%s%s", int(star.flamsteed), bayerText, constellation), size);
        return writtenLength(std::snprintf(out, size, "%s%s", bayerText, constellation), size);
    }
    if (number)
        return writtenLength(std::snprintf(out, size, "%d %s", int(star.flamsteed), constellation), size);
    return 0;
}

void StarRecord::buildLabels(
    uint8_t starBits, uint8_t constellationBits, const StarNameRecord* name, StarLabelBuffers& out) const
{
    out.nameLabel[0] = '\0';
    out.designationLabel[0] = '\0';
    const char* abbrev = constellationAbbrev(constellation);
    // Without HIP labels, a star with no name and no constellation abbreviation keeps both labels
    // empty.
    if (!(starBits & STAR_HIP_LABELS) && !name && !abbrev)
        return;

    // The name is shown only while name labels are on. While the selected-only bit is set, only
    // selected names are shown.
    if ((starBits & STAR_LABELS) && name && (!(starBits & STAR_SELECTED_LABELS) || name->selected()))
        copyBounded(out.nameLabel, sizeof out.nameLabel, name->displayName);

    // The constellation suffix is left out while CONSTELLATION_BOUNDS is set or when there is no
    // abbreviation.
    const char* c = (constellationBits & CONSTELLATION_BOUNDS) || !abbrev ? "" : abbrev;
    char designation[StarLabelBuffers::kDesignationLabelSize];
    std::size_t length = formatStarDesignation(*this, (starBits & STAR_BAYER_LABELS) != 0,
        (starBits & STAR_FLAMSTEED_LABELS) != 0, c, designation, sizeof designation);
    // The component letter is appended only to a non-empty designation and only when it still fits
    // with its terminator.
    if (length > 0 && component != ' ' && component != '\0' && length + 1 < sizeof designation) {
        designation[length++] = component;
        designation[length] = '\0';
    }

    // The result is "designation:hip", or the HIP number alone when there is no designation.
    if (starBits & STAR_HIP_LABELS) {
        char full[StarLabelBuffers::kDesignationLabelSize + 16];
        if (length > 0)
            std::snprintf(full, sizeof full, "%s:%d", designation, int(hip));
        else
            std::snprintf(full, sizeof full, "%d", int(hip));
        copyBounded(out.designationLabel, sizeof out.designationLabel, full);
    } else {
        // The copy takes length + 1 bytes, so the terminator is included; an empty designation
        // copies just that terminator.
        std::memcpy(out.designationLabel, designation, length + 1);
    }
}

std::string StarRecord::informationText(const StarNameRecord* name) const
{
    // The text starts with the display name, or with the HIP number when the star has no name.
    std::string text = name ? name->displayName : std::to_string(hip);
    const char* abbrev = constellationAbbrev(constellation);
    char designation[64];
    if (formatStarDesignation(*this, true, true, abbrev ? abbrev : "", designation, sizeof designation) > 0) {
        text += '\n';
        text += designation;
    }
    // The type text ends with "HIP num.: ", so the number follows it directly.
    text += starTypeInformationText();
    text += std::to_string(hip);
    return text;
}

std::string starTypeInformationText()
{
    // The translated text is converted to CP932, to match the other label and information texts.
    return qStringToCp932(QCoreApplication::translate("Information", "\nType: Fixed star\nHIP num.: "));
}
