#pragma once
// Planet positions from fitted series (the file "cf96.dat"): for each body the covered span is cut
// into equal intervals, and in each interval every coordinate is a polynomial in normalised time plus
// Poisson terms (power of time times sine and cosine of frequencies). Positions are heliocentric,
// equatorial, in AU.

#include <foundation/Vector3.h>

#include <cstdint>
#include <string>
#include <vector>

class LittleEndianReader;

class SeriesEphemeris {
public:
    // Limits of the series: powers of time per body, terms per power, polynomial coefficients.
    static constexpr int kMaxPowers = 10;
    static constexpr int kMaxTerms = 300;

    // Reads the file. False, with nothing loaded, when it does not open, is not a series file, is cut
    // short, or breaks the limits or the consistency the evaluator relies on (same polynomial length
    // for x, y and z, one group per power, each group as long as its frequency list, finite numbers).
    bool load(const std::string& path);
    // The same from the bytes of a file.
    bool loadFromBytes(const std::vector<unsigned char>& bytes);

    bool isLoaded() const { return m_loaded; }
    int bodyCount() const { return int(m_bodies.size()); }

    // The position of body (0-based, in file order) at time jd (JD, TDB as fitted), equatorial frame of
    // the series, AU. Times outside the span extrapolate the first or last interval. (0, 0, 0) when
    // nothing is loaded or the body does not exist.
    Vector3d position(int body, double jd) const;

private:
    struct Coordinate {
        std::vector<double> coefficients; // of tau^0 .. tau^(P-1), units of 1e-10 AU
        std::vector<std::vector<double>> cosines; // per power j, count[j] amplitudes
        std::vector<std::vector<double>> sines;
    };
    struct Interval {
        Coordinate xyz[3];
    };
    struct Body {
        double t0 = 0; // start of the span, JD
        double intervalLength = 0; // days
        int32_t powers = 0; // N: highest power of time in the Poisson terms
        int32_t order = 0; // M: kept, not used by the evaluator
        std::vector<std::vector<double>> frequencies; // per power j, radians per day
        std::vector<Interval> intervals;
    };

    bool readBody(LittleEndianReader& in, Body& body);
    bool readInterval(LittleEndianReader& in, const Body& body, Interval& interval);

    bool m_loaded = false;
    std::vector<Body> m_bodies;
};
