"""Prints the reference values of the planets' tests: where the planets stand in the sky of the home
place (runtime/kivora.ini.sample [Landing]: 139.541245 E, 35.672501 N) on 2026-12-16 and 17, with
Sirius and the Sun at 04:00 on the 17th, for the ground view's drawing tests
(tests/app/gl/RunningProgramTest.cpp), and the distances, phase angles and latitudes of the
planets' magnitude tests (tests/solarsystem/PlanetMagnitudeTest.cpp).

Sources (ERFA, the open implementation of the IAU SOFA routines, Debian package python3-erfa):
- the Earth: eraEpv00; the planets: eraPlan94 (Simon et al. 1994), heliocentric, ICRS/J2000;
- the sky of the place: the geocentric astrometric direction (light time iterated) taken through
  eraAtco13 (light deflection, annual aberration, precession-nutation, Earth rotation, diurnal
  aberration; no refraction: pressure 0; UT1 = UTC, polar motion 0) to the observed azimuth (from
  north through east) and altitude; parallax 0, as the program draws the planets from the Earth's
  centre. The place stands at height 0 on the WGS84 ellipsoid.
- Sirius: the Hipparcos catalogue's new reduction (van Leeuwen 2007) for HIP 32349, right
  ascension 06h45m08.917s, declination -16d42'58.02", proper motion -546.01 and -1223.07 mas a
  year, parallax 379.21 mas, radial velocity -5.5 km/s, through eraAtco13 as the planets; the Sun:
  the direction opposite the Earth's heliocentric place of eraEpv00, the same way;
- the planets' poles (the latitudes below the observer and the Sun): the IAU 2015 rotation elements
  (Archinal et al. 2018): Saturn 40.589 - 0.036 T, 83.537 - 0.004 T; Uranus 257.311, -15.175
  (right ascension and declination of the north pole, degrees; T Julian centuries from J2000).
The date is UTC; TT from eraDat.

Run with the system Python: /usr/bin/python3 tools/reference/make_planet_reference.py
"""
import math

import erfa
import numpy as np

LON, LAT = 139.541245, 35.672501  # the home place
PLANETS = {1: 'Mercury', 2: 'Venus', 4: 'Mars', 5: 'Jupiter', 6: 'Saturn', 7: 'Uranus', 8: 'Neptune'}
LIGHT_DAYS_PER_AU = 499.004783836 / 86400.0


def poles(t):
    return {'Saturn': (40.589 - 0.036 * t, 83.537 - 0.004 * t), 'Uranus': (257.311, -15.175)}


def unit(ra, dec):
    a, d = math.radians(ra), math.radians(dec)
    return np.array([math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d)])


def latitude(v, pole):
    return math.degrees(math.asin(np.dot(v, pole) / np.linalg.norm(v)))


def sighting(utc, n):
    """UTC as (y, m, d, h, min, s); the planet's sighting from the Earth's centre."""
    u1, u2 = erfa.dtf2d('UTC', *utc)
    t1, t2 = erfa.taitt(*erfa.utctai(u1, u2))
    earth = erfa.epv00(t1, t2)[0][0]
    tau = 0.0
    for _ in range(4):
        planet = erfa.plan94(t1, t2 - tau, n)[0]
        g = planet - earth
        tau = np.linalg.norm(g) * LIGHT_DAYS_PER_AU
    r, delta = np.linalg.norm(planet), np.linalg.norm(g)
    alpha = math.degrees(math.acos(np.dot(planet, g) / (r * delta)))
    ra, dec = erfa.c2s(g)
    aob, zob = erfa.atco13(erfa.anp(ra), dec, 0, 0, 0, 0, u1, u2, 0.0, math.radians(LON), math.radians(LAT),
                           0, 0, 0, 0, 0, 0, 0.55)[:2]
    t = ((t1 - 2451545.0) + t2) / 36525.0
    name = PLANETS[n]
    lat_obs = lat_sun = 0.0
    if name in poles(t):
        pole = unit(*poles(t)[name])
        lat_obs, lat_sun = latitude(-g, pole), latitude(-planet, pole)
    return dict(az=math.degrees(aob), alt=90.0 - math.degrees(zob), r=r, delta=delta, alpha=alpha,
                lat_obs=lat_obs, lat_sun=lat_sun)


print('The home place: azimuth from north through east and altitude, degrees')
for label, utc, names in [('2026-12-16 20:00 JST', (2026, 12, 16, 11, 0, 0.0), (6,)),
                          ('2026-12-17 04:00 JST', (2026, 12, 16, 19, 0, 0.0), (2, 4, 5, 6)),
                          ('2026-12-17 10:00 JST', (2026, 12, 17, 1, 0, 0.0), (2,))]:
    for n in names:
        s = sighting(utc, n)
        print('  %s %-8s az %8.3f alt %7.3f' % (label, PLANETS[n], s['az'], s['alt']))

def sighting_of(ra, dec, pm_ra, pm_dec, parallax, rv, utc):
    """A direction (ICRS, radians; proper motion, radians a year; parallax, arcseconds; radial
    velocity, km/s) from the home place: azimuth from north through east and altitude, degrees."""
    u1, u2 = erfa.dtf2d('UTC', *utc)
    aob, zob = erfa.atco13(ra, dec, pm_ra, pm_dec, parallax, rv, u1, u2, 0.0, math.radians(LON),
                           math.radians(LAT), 0, 0, 0, 0, 0, 0, 0.55)[:2]
    return math.degrees(aob), 90.0 - math.degrees(zob)


DAWN = (2026, 12, 16, 19, 0, 0.0)  # 2026-12-17 04:00 JST
sirius_dec = -math.radians(16 + 42 / 60 + 58.02 / 3600)
print('  2026-12-17 04:00 JST %-8s az %8.3f alt %7.3f' % ('Sirius', *sighting_of(
    math.radians(15 * (6 + 45 / 60 + 8.917 / 3600)), sirius_dec,
    math.radians(-546.01e-3 / 3600) / math.cos(sirius_dec), math.radians(-1223.07e-3 / 3600), 0.37921, -5.5,
    DAWN)))
u1, u2 = erfa.dtf2d('UTC', *DAWN)
sun_ra, sun_dec = erfa.c2s(-erfa.epv00(*erfa.taitt(*erfa.utctai(u1, u2)))[0][0])
print('  2026-12-17 04:00 JST %-8s az %8.3f alt %7.3f' % ('Sun', *sighting_of(erfa.anp(sun_ra), sun_dec, 0, 0, 0, 0,
                                                                           DAWN)))

print('Sightings: r, delta (AU), phase angle, latitude below the observer and the Sun (degrees)')
for label, utc, n in [('Venus at greatest brilliancy', (2022, 2, 9, 12, 0, 0.0), 2),
                      ('Mars at opposition', (2018, 7, 27, 12, 0, 0.0), 4),
                      ('Jupiter at opposition', (2022, 9, 26, 12, 0, 0.0), 5),
                      ('Saturn at opposition', (2025, 9, 21, 12, 0, 0.0), 6),
                      ('Uranus at opposition', (2025, 11, 21, 12, 0, 0.0), 7),
                      ('Neptune at opposition', (2025, 9, 23, 12, 0, 0.0), 8),
                      ('2026-12-17 04:00 JST', (2026, 12, 16, 19, 0, 0.0), 2),
                      ('2026-12-17 04:00 JST', (2026, 12, 16, 19, 0, 0.0), 5),
                      ('2026-12-16 20:00 JST', (2026, 12, 16, 11, 0, 0.0), 6)]:
    s = sighting(utc, n)
    print('  %-30s %-8s %9.5f %9.5f %8.3f %8.3f %8.3f' % (label, PLANETS[n], s['r'], s['delta'], s['alpha'],
                                                       s['lat_obs'], s['lat_sun']))
