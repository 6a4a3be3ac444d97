/*
 * Turns temperatures into display colours. blackbodyColor samples Planck radiance on the
 * 81-wavelength grid through spectrumToXyz, which weights each sample by the colour-matching
 * table, and scales the result to Y = 1. blackbodyHue passes that through the XYZ-to-sRGB matrix
 * and scales the brightest channel to 1. srgbEncode reads a 5001-entry table of the transfer
 * curve, while srgbEncodeExact computes the curve directly. The only shared state is that table: a
 * function-local static, which C++ builds once even when threads race.
 */
#include <foundation/ColorScience.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// CIE 1931 2-degree standard observer, 380..780 nm every 5 nm, rounded to four decimals.
constexpr float kCie1931[kSpectrumSamples][3] = {
    { 0.0014f, 0.0000f, 0.0065f },
    { 0.0022f, 0.0001f, 0.0105f },
    { 0.0042f, 0.0001f, 0.0201f },
    { 0.0076f, 0.0002f, 0.0362f },
    { 0.0143f, 0.0004f, 0.0679f },
    { 0.0232f, 0.0006f, 0.1102f },
    { 0.0435f, 0.0012f, 0.2074f },
    { 0.0776f, 0.0022f, 0.3713f },
    { 0.1344f, 0.0040f, 0.6456f },
    { 0.2148f, 0.0073f, 1.0391f },
    { 0.2839f, 0.0116f, 1.3856f },
    { 0.3285f, 0.0168f, 1.6230f },
    { 0.3483f, 0.0230f, 1.7471f },
    { 0.3481f, 0.0298f, 1.7826f },
    { 0.3362f, 0.0380f, 1.7721f },
    { 0.3187f, 0.0480f, 1.7441f },
    { 0.2908f, 0.0600f, 1.6692f },
    { 0.2511f, 0.0739f, 1.5281f },
    { 0.1954f, 0.0910f, 1.2876f },
    { 0.1421f, 0.1126f, 1.0419f },
    { 0.0956f, 0.1390f, 0.8130f },
    { 0.0580f, 0.1693f, 0.6162f },
    { 0.0320f, 0.2080f, 0.4652f },
    { 0.0147f, 0.2586f, 0.3533f },
    { 0.0049f, 0.3230f, 0.2720f },
    { 0.0024f, 0.4073f, 0.2123f },
    { 0.0093f, 0.5030f, 0.1582f },
    { 0.0291f, 0.6082f, 0.1117f },
    { 0.0633f, 0.7100f, 0.0782f },
    { 0.1096f, 0.7932f, 0.0573f },
    { 0.1655f, 0.8620f, 0.0422f },
    { 0.2257f, 0.9149f, 0.0298f },
    { 0.2904f, 0.9540f, 0.0203f },
    { 0.3597f, 0.9803f, 0.0134f },
    { 0.4334f, 0.9950f, 0.0087f },
    { 0.5121f, 1.0000f, 0.0057f },
    { 0.5945f, 0.9950f, 0.0039f },
    { 0.6784f, 0.9786f, 0.0027f },
    { 0.7621f, 0.9520f, 0.0021f },
    { 0.8425f, 0.9154f, 0.0018f },
    { 0.9163f, 0.8700f, 0.0017f },
    { 0.9786f, 0.8163f, 0.0014f },
    { 1.0263f, 0.7570f, 0.0011f },
    { 1.0567f, 0.6949f, 0.0010f },
    { 1.0622f, 0.6310f, 0.0008f },
    { 1.0456f, 0.5668f, 0.0006f },
    { 1.0026f, 0.5030f, 0.0003f },
    { 0.9384f, 0.4412f, 0.0002f },
    { 0.8544f, 0.3810f, 0.0002f },
    { 0.7514f, 0.3210f, 0.0001f },
    { 0.6424f, 0.2650f, 0.0000f },
    { 0.5419f, 0.2170f, 0.0000f },
    { 0.4479f, 0.1750f, 0.0000f },
    { 0.3608f, 0.1382f, 0.0000f },
    { 0.2835f, 0.1070f, 0.0000f },
    { 0.2187f, 0.0816f, 0.0000f },
    { 0.1649f, 0.0610f, 0.0000f },
    { 0.1212f, 0.0446f, 0.0000f },
    { 0.0874f, 0.0320f, 0.0000f },
    { 0.0636f, 0.0232f, 0.0000f },
    { 0.0468f, 0.0170f, 0.0000f },
    { 0.0329f, 0.0119f, 0.0000f },
    { 0.0227f, 0.0082f, 0.0000f },
    { 0.0158f, 0.0057f, 0.0000f },
    { 0.0114f, 0.0041f, 0.0000f },
    { 0.0081f, 0.0029f, 0.0000f },
    { 0.0058f, 0.0021f, 0.0000f },
    { 0.0041f, 0.0015f, 0.0000f },
    { 0.0029f, 0.0010f, 0.0000f },
    { 0.0020f, 0.0007f, 0.0000f },
    { 0.0014f, 0.0005f, 0.0000f },
    { 0.0010f, 0.0004f, 0.0000f },
    { 0.0007f, 0.0002f, 0.0000f },
    { 0.0005f, 0.0002f, 0.0000f },
    { 0.0003f, 0.0001f, 0.0000f },
    { 0.0002f, 0.0001f, 0.0000f },
    { 0.0002f, 0.0001f, 0.0000f },
    { 0.0001f, 0.0000f, 0.0000f },
    { 0.0001f, 0.0000f, 0.0000f },
    { 0.0001f, 0.0000f, 0.0000f },
    { 0.0000f, 0.0000f, 0.0000f },
};

// The table spans linear 0..1 in steps of 0.0002, so entry i holds the encoding of i / 5000 and
// the last entry holds the encoding of 1.
constexpr int kEncodeEntries = 5001;

// The exponent is 1/2.4. Nothing is clamped here; every caller in this file passes a value already
// limited to 0..1.
float srgbTransfer(float v)
{
    return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 0.41666666f) - 0.055f;
}

const std::array<float, kEncodeEntries>& encodingTable()
{
    static const std::array<float, kEncodeEntries> table = [] {
        std::array<float, kEncodeEntries> t {};
        for (int i = 0; i < kEncodeEntries; ++i)
            t[i] = srgbTransfer(float(i) * 0.0002f);
        return t;
    }();
    return table;
}

} // namespace

Vector3f colorMatchingAt(int index)
{
    // An index out of range reads the nearest end row instead of running past the table: -3 gives
    // the 380 nm row and 100 gives the 780 nm row.
    index = std::clamp(index, 0, kSpectrumSamples - 1);
    return { kCie1931[index][0], kCie1931[index][1], kCie1931[index][2] };
}

// The index is truncated, not rounded: 0.5 scales to 2500 and reads entry 2500, and 0.50019 scales
// to 2500.95 and reads the same entry, so the output changes only every 0.0002.
float srgbEncode(float linear)
{
    // Clamp in float first: NaN and huge values must not reach the integer conversion.
    const float scaled = linear * 5000.0f;
    // The index stays 0 for zero, negative and NaN input, since NaN fails both comparisons below.
    int index = 0;
    if (scaled >= float(kEncodeEntries - 1))
        index = kEncodeEntries - 1;
    else if (scaled > 0.0f)
        index = static_cast<int>(scaled);
    return encodingTable()[index];
}

float srgbEncodeExact(float linear)
{
    // The negated test sends NaN to 0 along with zero and negative values.
    if (!(linear > 0.0f))
        return 0.0f;
    // The cap at 1 matches the table's last entry, so both encoders agree on bright input.
    return srgbTransfer(std::min(linear, 1.0f));
}

Vector3f linearToSrgb(const Vector3f& linear)
{
    return { srgbEncode(linear.x), srgbEncode(linear.y), srgbEncode(linear.z) };
}

Vector3f linearToSrgbArray(const float linear[3])
{
    return { srgbEncode(linear[0]), srgbEncode(linear[1]), srgbEncode(linear[2]) };
}

Vector3f xyzToLinearSrgb(const Vector3f& c)
{
    // Out-of-gamut colours come back with channels below 0 or above 1; callers use
    // normalizeColorMax or clampColor on them.
    return { 3.2406f * c.x - 1.5372f * c.y - 0.4986f * c.z, //
        -0.9689f * c.x + 1.8758f * c.y + 0.0415f * c.z, //
        0.0557f * c.x - 0.204f * c.y + 1.057f * c.z };
}

Vector3f spectrumToXyz(const std::function<float(float)>& power)
{
    float x = 0, y = 0, z = 0;
    for (int i = 0; i < kSpectrumSamples; ++i) {
        const float lambda = 380.0f + 5.0f * float(i);
        // Multiplying by the 5 nm step turns the sum into a rectangle-rule integral over
        // wavelength.
        const float p = 5.0f * power(lambda);
        x += p * kCie1931[i][0];
        y += p * kCie1931[i][1];
        z += p * kCie1931[i][2];
    }
    return { x, y, z };
}

float planckRadiance(float wavelengthNm, float kelvin)
{
    constexpr float c1 = 1.1910428e-5f; // 2 h c^2, erg cm^2 / s
    constexpr float c2 = 1.4387752f; // h c / k, cm K
    // The wavelength is converted to centimetres to match the CGS constants: 550 nm becomes 5.5e-5
    // cm. The result is c1 / lambda^5 / (exp(c2 / (lambda T)) - 1).
    const float lambda = wavelengthNm * 1e-7f; // cm
    const float l2 = lambda * lambda;
    return c1 / (l2 * l2 * lambda) / (std::exp(c2 / (lambda * kelvin)) - 1.0f);
}

Vector3f blackbodyColor(float kelvin)
{
    // Below about 210 K every grid sample underflows to 0 and Y would be 0; an infinite
    // temperature gives infinite radiance. Keep the temperature where the chromaticity exists.
    if (!(kelvin >= 500.0f))
        kelvin = 500.0f;
    else if (kelvin > 1e6f)
        kelvin = 1e6f;
    // The lambda captures the temperature after clamping, so every sample uses the bounded value.
    const Vector3f xyz = spectrumToXyz([kelvin](float nm) { return planckRadiance(nm, kelvin); });
    // Dividing by Y removes the absolute radiance, which rises steeply with temperature, and
    // leaves only the chromaticity. The clamp above keeps Y positive.
    return { xyz.x / xyz.y, 1.0f, xyz.z / xyz.y };
}

Vector3f blackbodyHue(float kelvin)
{
    // Passing force = true scales even a dim colour up, so its largest channel is exactly 1.
    return normalizeColorMax(xyzToLinearSrgb(blackbodyColor(kelvin)), true);
}

void clampColor(Vector3f& color)
{
    color.x = std::clamp(color.x, 0.0f, 1.0f);
    color.y = std::clamp(color.y, 0.0f, 1.0f);
    color.z = std::clamp(color.z, 0.0f, 1.0f);
}

int toPercent(float v)
{
    if (v > 1.0f)
        return 100;
    if (!(v >= 0.0f))
        return 0;
    // Truncation means 0.999 gives 99; only values above 1 reach 100.
    return static_cast<int>(100.0f * v);
}

Vector3f normalizeColorMax(const Vector3f& colour, bool force)
{
    // The matrix can produce negative channels, so m can be zero or negative. The m > 0 test then
    // skips the division and avoids a sign flip or a division by zero.
    const float m = std::max({ colour.x, colour.y, colour.z });
    // With force false, (2, 1, 0.5) has m = 2 and becomes (1, 0.5, 0.25), while (0.4, 0.2, 0) is
    // returned unchanged. With force true, (0.4, 0.2, 0) becomes (1, 0.5, 0).
    if ((force || m > 1.0f) && m > 0.0f)
        return colour / m;
    return colour;
}
