"""Prints the reference tables of the ground-view sky test (tests/solarsystem/GroundSkyTest.cpp):
the Greenwich meridian's right ascension across 1900-2100, and the altitude and azimuth of the Sun,
Sirius, Vega, Polaris and the Moon seen from a northern and a southern place.

Sources (ERFA, the open implementation of the IAU SOFA routines, Debian package python3-erfa):
- the Earth's orientation: eraC2t06a, the IAU 2006/2000A celestial-to-terrestrial matrix (precession,
  nutation, Earth rotation angle), polar motion 0; the Greenwich meridian is the terrestrial x axis
  and its right ascension is taken on the J2000 (GCRS) equator;
- the Sun: eraEpv00 (the Earth's heliocentric position), geometric, seen from the place;
- the stars: the program's own catalogue directions (runtime/data/hip.dat, as stored, without proper
  motion or parallax), geometric;
- the Moon: eraMoon98 (the Meeus truncation of ELP 2000-82, about 10 arcseconds), geometric, seen
  from the place and from the Earth's centre;
- the places: eraGd2gc on the WGS84 ellipsoid at height 0; the zenith is the ellipsoid's normal.
No aberration, light time or refraction: the program draws geometric directions.
The date is UT1; TT = UT1 + 32.184 s + TAI-UTC (eraDat, UT1 taken as UTC; outside its span
69.184 s, which moves the pole by microarcseconds).
Azimuth from north through east, degrees.

Run with the system Python: /usr/bin/python3 tools/reference/make_sky_reference.py
"""
import math
import warnings

import erfa
import numpy as np

warnings.simplefilter('ignore')

GREENWICH_DATES = [2415020.5, 2433282.75, 2451545.0, 2460409.2618, 2470000.3, 2488070.5]
PLACES = {'Tokyo': (139.7454, 35.6586), 'Santiago': (-70.6483, -33.4569)}
SKY_DATES = [2446493.9, 2451545.0, 2460409.2618, 2461853.6]
MOON_DATES = [2451545.0, 2460409.2618, 2461853.6]
# runtime/data/hip.dat: right ascension and declination (J2000, degrees) as stored (floats).
STARS = {'Sirius': (101.28720092773438, -16.716100692749023),
         'Vega': (279.2347106933594, 38.78369903564453),
         'Polaris': (37.954498291015625, 89.26409912109375)}


def tt_of(jd):
    y, m, d, f = erfa.jd2cal(2400000.5, jd - 2400000.5)
    try:
        dat = erfa.dat(y, m, d, f)
    except Exception:
        dat = 37.0
    if y < 1972:
        dat = 37.0
    return jd + (dat + 32.184) / 86400.0


def c2t(jd):
    tt = tt_of(jd)
    return erfa.c2t06a(2400000.5, tt - 2400000.5, 2400000.5, jd - 2400000.5, 0.0, 0.0)


def unit(ra, dec):
    a, d = math.radians(ra), math.radians(dec)
    return np.array([math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d)])


def horizon(v_itrs, lon, lat):
    """Altitude and azimuth (degrees) of a terrestrial vector at geodetic (lon, lat)."""
    l, p = math.radians(lon), math.radians(lat)
    up = np.array([math.cos(p) * math.cos(l), math.cos(p) * math.sin(l), math.sin(p)])
    east = np.array([-math.sin(l), math.cos(l), 0.0])
    north = np.cross(up, east)
    v = v_itrs / np.linalg.norm(v_itrs)
    alt = math.degrees(math.asin(np.dot(v, up)))
    az = math.degrees(math.atan2(np.dot(v, east), np.dot(v, north))) % 360.0
    return alt, az


def observer(lon, lat):
    """The place in metres, terrestrial frame."""
    return np.array(erfa.gd2gc(1, math.radians(lon), math.radians(lat), 0.0))


def main():
    print('// Greenwich meridian: JD (UT1), right ascension on the J2000 equator (degrees)')
    for jd in GREENWICH_DATES:
        m = c2t(jd)
        print('    { %.4f, %.6f },' % (jd, math.degrees(math.atan2(m[0][1], m[0][0])) % 360.0))
    au = erfa.DAU
    print('// JD (UT1), place, body, altitude, azimuth (degrees)')
    for jd in SKY_DATES:
        m = c2t(jd)
        tt = tt_of(jd)
        sun_gcrs = -np.array(erfa.epv00(2400000.5, tt - 2400000.5)[0][0]) * au
        for place, (lon, lat) in PLACES.items():
            o = observer(lon, lat)
            alt, az = horizon(m @ sun_gcrs - o, lon, lat)
            print('    { %.4f, "%s", "Sun", %.5f, %.5f },' % (jd, place, alt, az))
            for star, (ra, dec) in STARS.items():
                alt, az = horizon(m @ unit(ra, dec), lon, lat)
                print('    { %.4f, "%s", "%s", %.5f, %.5f },' % (jd, place, star, alt, az))
    print('// The Moon: JD (UT1), place, altitude, azimuth seen from the place, then from the centre')
    for jd in MOON_DATES:
        m = c2t(jd)
        tt = tt_of(jd)
        moon = m @ (np.array(erfa.moon98(2400000.5, tt - 2400000.5)[0]) * au)
        for place, (lon, lat) in PLACES.items():
            alt, az = horizon(moon - observer(lon, lat), lon, lat)
            galt, gaz = horizon(moon, lon, lat)
            print('    { %.4f, "%s", %.5f, %.5f, %.5f, %.5f },' % (jd, place, alt, az, galt, gaz))


if __name__ == '__main__':
    main()
