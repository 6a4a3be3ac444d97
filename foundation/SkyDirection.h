#pragma once
// Directions on the sky in degrees and the sexagesimal angles they are written with.

#include <foundation/Matrix.h>
#include <foundation/Vector3.h>

#include <cmath>
#include <cstdint>

// A declination as written in the constant tables: the degrees carry their own sign and
// `negative` says whether minutes and seconds are subtracted, so -29 deg 0' 28.069" is
// {1, -29, 0, 28.069}.
struct SexagesimalAngle {
    std::uint8_t negative = 0;
    std::int16_t degrees = 0;
    std::int16_t minutes = 0;
    float seconds = 0;
};

// Right ascension and declination, degrees.
struct SkyDirection {
    float ra = 0;
    float dec = 0;

    // dec = degrees +/- minutes/60 +/- seconds/3600, in single precision.
    constexpr void setDeclination(const SexagesimalAngle& a)
    {
        const float m = float(a.minutes) * 0.016666668f;
        const float s = a.seconds * 0.00027777778f;
        dec = a.negative ? float(a.degrees) - m - s : float(a.degrees) + m + s;
    }

    // Right ascension written in hours, minutes and seconds, to degrees.
    static constexpr float hoursToDegrees(float hours, float minutes, float seconds)
    {
        return 15.0f * hours + minutes / 4.0f + seconds * 0.004166667f;
    }

    static constexpr SkyDirection fromSexagesimal(float raDegrees, const SexagesimalAngle& declination)
    {
        SkyDirection d;
        d.ra = raDegrees;
        d.setDeclination(declination);
        return d;
    }

    // Unit vector (cos dec cos ra, cos dec sin ra, sin dec), computed in double.
    Vector3d unitVector() const
    {
        const double r = double(ra) * kDegreesToRadians, d = double(dec) * kDegreesToRadians;
        return { std::cos(d) * std::cos(r), std::cos(d) * std::sin(r), std::sin(d) };
    }
};
