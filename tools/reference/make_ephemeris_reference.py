"""Prints the reference table of the Solar System accuracy test (tests/solarsystem/
SolarSystemAccuracyTest.cpp): geometric geocentric directions of the Sun, Mercury .. Neptune and the
Moon, ecliptic and equinox of J2000, at dates across the span of the planet series, and the
sub-solar points at an equinox and a solstice.

Sources (ERFA, the open implementation of the IAU SOFA routines, Debian package python3-erfa):
- the Earth: eraEpv00 (heliocentric, the Earth's own ephemeris fitted to DE405, about 1 km);
- Mercury .. Neptune: eraPlan94 (Simon et al. 1994, heliocentric, J2000 mean equator);
- the Moon: eraMoon98 (the Meeus/ELP 2000-82 truncation, geocentric, about 10 arcseconds);
- the sub-solar points: eraC2t06a (IAU 2006/2000A celestial-to-terrestrial matrix, polar motion 0).
The date is used as TDB and as UT1 alike, as the program does.

Each row also gets two tolerances:
- with the series: 1 arcminute plus Plan94's own stated maximum error in longitude (DE200
  comparison 1800-2100, from its documentation) seen from the Earth; 2 arcminutes for the Moon;
- with the elements only: 2 arcminutes plus 1.25 times the error of a Kepler ellipse on the fixed
  J2000 mean elements (Standish, "Keplerian Elements for Approximate Positions of the Major
  Planets", table 1, the values of the orbit files) against the references above.

Run with the system Python: /usr/bin/python3 tools/reference/make_ephemeris_reference.py
"""
import math

import erfa
import numpy as np

DATES = [2415020.5, 2433282.5, 2451545.0, 2460676.5, 2472000.25, 2487980.5]
NAMES = ['Mercury', 'Venus', 'Earth', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune']
# Plan94's maximum longitude errors against DE200 over 1800-2100, arcseconds.
PLAN94_ERROR = {'Mercury': 7, 'Venus': 7, 'Mars': 26, 'Jupiter': 78, 'Saturn': 87, 'Uranus': 86,
                'Neptune': 11}
# Standish table 1: a (AU), e, i, node, longitude of perihelion, mean longitude (degrees), J2000.
ELEMENTS = {
    'Mercury': (0.38709927, 0.20563593, 7.00497902, 48.33076593, 77.45779628, 252.25032350),
    'Venus': (0.72333566, 0.00677672, 3.39467605, 76.67984255, 131.60246718, 181.97909950),
    'Earth': (1.00000261, 0.01671123, -0.00001531, 0.0, 102.93768193, 100.46457166),
    'Mars': (1.52371034, 0.09339410, 1.84969142, 49.55953891, -23.94362959, -4.55343205),
    'Jupiter': (5.20288700, 0.04838624, 1.30439695, 100.47390909, 14.72847983, 34.39644051),
    'Saturn': (9.53667594, 0.05386179, 2.48599187, 113.66242448, 92.59887831, 49.95424423),
    'Uranus': (19.18916464, 0.04725744, 0.77263783, 74.01692503, 170.95427630, 313.23810451),
    'Neptune': (30.06992276, 0.00859048, 1.77004347, 131.78422574, 44.96476227, -55.12002969),
}
MOON_SHARE = 0.012150584133256915
EPS = math.radians(84381.406 / 3600.0)  # obliquity of J2000 (IAU 2006)
EQUINOX_2000 = 2451623.81597   # 2000 March 20, 07:35 UT
SOLSTICE_2000 = 2451716.57500  # 2000 June 21, 01:48 UT


def to_ecliptic(v):
    c, s = math.cos(EPS), math.sin(EPS)
    return np.array([v[0], c * v[1] + s * v[2], -s * v[1] + c * v[2]])


def angle_deg(a, b):
    cosine = np.dot(a, b) / np.linalg.norm(a) / np.linalg.norm(b)
    return math.degrees(math.acos(max(-1.0, min(1.0, cosine))))


def kepler(name, jd):
    """Heliocentric ecliptic J2000 position (AU) on the fixed mean elements."""
    a, e, inc, node, peri, L = ELEMENTS[name]
    n = 0.985607669 / a ** 1.5
    M = math.radians(L - peri + n * (jd - 2451545.0))
    E = M
    for _ in range(60):
        E -= (E - e * math.sin(E) - M) / (1 - e * math.cos(E))
    x, y = a * (math.cos(E) - e), a * math.sqrt(1 - e * e) * math.sin(E)
    N, i, w = math.radians(node), math.radians(inc), math.radians(peri - node)
    cN, sN, ci, si, cw, sw = (math.cos(N), math.sin(N), math.cos(i), math.sin(i), math.cos(w),
                              math.sin(w))
    return np.array([(cN * cw - sN * ci * sw) * x + (-cN * sw - sN * ci * cw) * y,
                     (sN * cw + cN * ci * sw) * x + (cN * ci * cw - sN * sw) * y,
                     si * sw * x + si * cw * y])


def moon(jd):
    return to_ecliptic(np.array(erfa.moon98(2400000.5, jd - 2400000.5)[0]))


def earth(jd):
    return to_ecliptic(np.array(erfa.epv00(2400000.5, jd - 2400000.5)[0][0]))


def planet(k, jd):
    return to_ecliptic(np.array(erfa.plan94(2400000.5, jd - 2400000.5, k)[0]))


def row(jd, name, v, series_tol_arcmin, elements_tol_deg):
    r = np.linalg.norm(v)
    lon = math.degrees(math.atan2(v[1], v[0])) % 360.0
    lat = math.degrees(math.asin(v[2] / r))
    print("    { %.2f, \"%s\", %.6f, %.6f, %.9f, %.1f, %.3f },"
          % (jd, name, lon, lat, r, series_tol_arcmin, elements_tol_deg))


def main():
    print('// JD, body, longitude, latitude (degrees), distance (AU), tolerance with the series')
    print('// (arcminutes), tolerance with the elements only (degrees)')
    for jd in DATES:
        E = earth(jd)
        # The program's Earth on elements: the barycentre's ellipse minus the Moon's share.
        Ek = kepler('Earth', jd) - MOON_SHARE * moon(jd)
        sun_error = angle_deg(-E, -Ek)
        row(jd, 'Sun', -E, 1.0, 2 / 60 + 1.25 * sun_error)
        for k, name in enumerate(NAMES, start=1):
            if name == 'Earth':
                continue
            P = planet(k, jd)
            geo = P - E
            stated = PLAN94_ERROR[name] / 60 * np.linalg.norm(P) / np.linalg.norm(geo)
            error = angle_deg(geo, kepler(name, jd) - Ek)
            row(jd, name, geo, math.ceil((1.0 + stated) * 10) / 10, 2 / 60 + 1.25 * error)
        row(jd, 'Moon', moon(jd), 2.0, 2 / 60)
    print('// sub-solar points: JD, longitude, latitude (degrees)')
    for jd in (EQUINOX_2000, SOLSTICE_2000):
        sun = -np.array(erfa.epv00(2400000.5, jd - 2400000.5)[0][0])
        m = erfa.c2t06a(2400000.5, jd - 2400000.5, 2400000.5, jd - 2400000.5, 0.0, 0.0)
        t = m @ sun
        print('    { %.5f, %.4f, %.4f },' % (jd, math.degrees(math.atan2(t[1], t[0])),
                                            math.degrees(math.asin(t[2] / np.linalg.norm(t)))))


if __name__ == '__main__':
    main()
