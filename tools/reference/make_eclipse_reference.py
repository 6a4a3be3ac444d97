"""Prints the reference of the eclipse test of the ground view (tests/solarsystem/GroundSkyTest.cpp,
TheMoonHidesTheSunSeenFromThePlace): the contacts of the total solar eclipse of 2026-08-12 seen from
Burgos (3.70 W, 42.34 N) and the fraction of the Sun's disc the Moon hides at some times.

Sources (ERFA, Debian package python3-erfa): the Sun from eraEpv00, the Moon from eraMoon98, both
geometric; the place from eraGd2gc on the WGS84 ellipsoid at height 0, turned to the celestial
frame by eraC2t06a. Radii 695,700 km (the Sun) and 1,737.4 km (the Moon), as runtime/data/ssystem.dat
gives them. TT = UT + 69.2 s; the program's own frame (no dT, a sphere of the equatorial radius) is
printed after it.

Run with the system Python: /usr/bin/python3 tools/reference/make_eclipse_reference.py
"""
import math
import warnings

import erfa
import numpy as np

warnings.simplefilter('ignore')

AU_KM = 149597870.7
SUN_KM, MOON_KM = 695700.0, 1737.4
LON, LAT = -3.70, 42.34
DAY = erfa.cal2jd(2026, 8, 12)[1]  # modified Julian date of 0h UT


def hidden(a, b):
    """The fraction of a unit disc hidden by a disc of radius a at distance b."""
    if b >= a + 1.0:
        return 0.0
    if b <= abs(1.0 - a):
        return 1.0 if a >= 1.0 else a * a
    f = (a * a + b * b - 1.0) / (2.0 * b)
    x = (b * b - a * a + 1.0) / (2.0 * b)
    y, y2 = math.sqrt(max(0.0, a * a - f * f)), math.sqrt(max(0.0, 1.0 - x * x))
    return (a * a * math.atan2(y, f) - f * y + math.atan2(y2, x) - x * y2) / math.pi


def hidden_at(seconds, delta_t, sphere):
    ut = DAY + seconds / 86400.0
    tt = ut + delta_t / 86400.0
    sun = -np.array(erfa.epv00(2400000.5, tt)[0][0]) * AU_KM
    moon = np.array(erfa.moon98(2400000.5, tt)[0]) * AU_KM
    l, p = math.radians(LON), math.radians(LAT)
    if sphere:
        place = 6378.137 * np.array([math.cos(p) * math.cos(l), math.cos(p) * math.sin(l), math.sin(p)])
    else:
        place = np.array(erfa.gd2gc(1, l, p, 0.0)) / 1000.0
    place = erfa.c2t06a(2400000.5, tt, 2400000.5, ut, 0.0, 0.0).T @ place
    to_sun, to_moon = sun - place, moon - place
    ds, dm = np.linalg.norm(to_sun), np.linalg.norm(to_moon)
    sun_radius, moon_radius = math.asin(SUN_KM / ds), math.asin(MOON_KM / dm)
    apart = math.acos(np.clip(np.dot(to_sun, to_moon) / (ds * dm), -1.0, 1.0))
    return hidden(moon_radius / sun_radius, apart / sun_radius)


def main():
    for name, delta_t, sphere in (('ERFA, TT = UT + 69.2 s, WGS84', 69.2, False),
                                  ('no dT, a sphere', 0.0, True)):
        print(name)
        state = None
        for s in range(17 * 3600, 19 * 3600 + 1):
            h = hidden_at(s, delta_t, sphere)
            now = 0 if h == 0.0 else (2 if h >= 1.0 else 1)
            if state is not None and now != state:
                print('  %02d:%02d:%02d UT %s' % (s // 3600, s // 60 % 60, s % 60,
                                                  ('ends', 'partial', 'total')[now]))
            state = now
        for s in (17 * 3600 + 1800, 18 * 3600, 18 * 3600 + 29 * 60 + 10):
            print('  %02d:%02d:%02d UT hidden %.4f' % (s // 3600, s // 60 % 60, s % 60,
                                                       hidden_at(s, delta_t, sphere)))


main()
