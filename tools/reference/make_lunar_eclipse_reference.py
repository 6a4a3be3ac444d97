"""Prints the reference of the lunar eclipse test (tests/solarsystem/GroundSkyTest.cpp,
TheEarthsShadowDimsTheMoon): through the total lunar eclipse of 2026-03-03, the Moon's distance
from the axis of the Earth's shadow, the umbra's and the penumbra's radii at the Moon's distance
(all seen from the Earth's centre), and the share of the Moon's sunlight its disc keeps, seen from
the home place (139.541245 E, 35.672501 N).

Sources (ERFA, Debian package python3-erfa): the Sun from eraEpv00, the Moon from eraMoon98, both
geometric; the place from eraGd2gc on the WGS84 ellipsoid at height 0, turned to the celestial
frame by eraC2t06a. Radii 695,700 km (the Sun), 6,378.14 km (the Earth, a sphere of its equatorial
radius, without the air's widening of the shadow) and 1,737.4 km (the Moon), as runtime/data/ssystem.dat
gives them. TT = UT + 69.2 s.

The share: the Moon's disc as seen from the place, sampled evenly (a 201 x 201 grid over it), each
point taking the share of the Sun's disc the Earth leaves in view from there; their mean.

Run with the system Python: /usr/bin/python3 tools/reference/make_lunar_eclipse_reference.py
"""
import math
import warnings

import erfa
import numpy as np

warnings.simplefilter('ignore')

AU_KM = 149597870.7
SUN_KM, EARTH_KM, MOON_KM = 695700.0, 6378.14, 1737.4
LON, LAT = 139.541245, 35.672501
DAY = erfa.cal2jd(2026, 3, 3)[1]  # modified Julian date of 0h UT
DELTA_T = 69.2


def hidden(a, b):
    """The fraction of a unit disc hidden by a disc of radius a at distance b (arrays)."""
    a, b = np.broadcast_arrays(np.asarray(a, float), np.asarray(b, float))
    out = np.zeros(a.shape)
    inside = b <= np.abs(1.0 - a)
    out[inside] = np.where(a[inside] >= 1.0, 1.0, a[inside] ** 2)
    lens = ~inside & (b < a + 1.0)
    a, b = a[lens], b[lens]
    f = (a * a + b * b - 1.0) / (2.0 * b)
    x = (b * b - a * a + 1.0) / (2.0 * b)
    y, y2 = np.sqrt(np.maximum(0.0, a * a - f * f)), np.sqrt(np.maximum(0.0, 1.0 - x * x))
    out[lens] = (a * a * np.arctan2(y, f) - f * y + np.arctan2(y2, x) - x * y2) / math.pi
    return np.clip(out, 0.0, 1.0)


def bodies(seconds):
    """The Sun, the Moon and the place, km, geocentric, celestial frame."""
    ut = DAY + seconds / 86400.0
    tt = ut + DELTA_T / 86400.0
    sun = -np.array(erfa.epv00(2400000.5, tt)[0][0]) * AU_KM
    moon = np.array(erfa.moon98(2400000.5, tt)[0]) * AU_KM
    l, p = math.radians(LON), math.radians(LAT)
    place = np.array(erfa.gd2gc(1, l, p, 0.0)) / 1000.0
    place = erfa.c2t06a(2400000.5, tt, 2400000.5, ut, 0.0, 0.0).T @ place
    return sun, moon, place


def geometry(seconds):
    """Degrees: the Moon's distance from the shadow's axis, the umbra's and the penumbra's radii."""
    sun, moon, _ = bodies(seconds)
    ds, dm = np.linalg.norm(sun), np.linalg.norm(moon)
    axis = -sun / ds
    apart = math.degrees(math.acos(np.clip(np.dot(axis, moon / dm), -1.0, 1.0)))
    moon_parallax, sun_parallax = math.asin(EARTH_KM / dm), math.asin(EARTH_KM / ds)
    sun_radius = math.asin(SUN_KM / ds)
    umbra = math.degrees(moon_parallax + sun_parallax - sun_radius)
    penumbra = math.degrees(moon_parallax + sun_parallax + sun_radius)
    return apart, umbra, penumbra


def share(seconds, n=201):
    sun, moon, place = bodies(seconds)
    view = moon - place
    view /= np.linalg.norm(view)
    e1 = np.cross(view, [0.0, 0.0, 1.0])
    e1 /= np.linalg.norm(e1)
    e2 = np.cross(view, e1)
    u = np.linspace(-1.0, 1.0, n)
    u, v = np.meshgrid(u, u)
    keep = u * u + v * v <= 1.0
    u, v = u[keep], v[keep]
    w = np.sqrt(np.maximum(0.0, 1.0 - u * u - v * v))
    points = moon + MOON_KM * (np.outer(u, e1) + np.outer(v, e2) - np.outer(w, view))
    to_sun, to_earth = sun - points, -points
    ds, de = np.linalg.norm(to_sun, axis=1), np.linalg.norm(to_earth, axis=1)
    sun_radius, earth_radius = np.arcsin(SUN_KM / ds), np.arcsin(EARTH_KM / de)
    apart = np.arccos(np.clip(np.sum(to_sun * to_earth, axis=1) / (ds * de), -1.0, 1.0))
    return float(np.mean(1.0 - hidden(earth_radius / sun_radius, apart / sun_radius)))


def main():
    print('2026-03-03 UT   from the axis  umbra  penumbra (degrees)  share of the Moon\'s light')
    for h, m in ((8, 0), (9, 30), (10, 0), (10, 30), (11, 0), (11, 34), (12, 30)):
        apart, umbra, penumbra = geometry((h * 60 + m) * 60)
        print('  %02d:%02d          %.4f         %.4f %.4f             %.4f'
              % (h, m, apart, umbra, penumbra, share((h * 60 + m) * 60)))


main()
