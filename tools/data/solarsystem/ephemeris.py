"""Reference positions of the planets: heliocentric, mean equator and equinox of J2000, AU.

Mercury to Neptune: the VSOP87 series of kstars-data (version B: heliocentric spherical
coordinates referred to the dynamical ecliptic and equinox of J2000), rotated into the J2000
equator (FK5) with the rotation documented with VSOP87. Body 2 is the Earth-Moon barycentre: the Earth
of VSOP87 plus the Moon's geocentric position (ERFA moon98) times the Moon's share of the mass.
Pluto (in neither VSOP87 nor ERFA): the mean elements with rates of JPL's approximate-positions
table (Standish, table 1), which reproduce the published worked example of 1992 Oct 13 (Meeus,
Astronomical Algorithms, ch. 37: l 232.74071, b 14.58782, r 29.711 AU) to 1 arcsecond.
"""
import math
import os

import erfa
import numpy as np

import bodies
import common

VSOP_NAMES = ['mercury', 'venus', 'earth', 'mars', 'jupiter', 'saturn', 'uranus', 'neptune']
MOON_SHARE = 0.012150584133256915          # M_moon / (M_earth + M_moon)
OBLIQUITY_J2000 = common.MEAN_OBLIQUITY_J2000   # the mean elements' ecliptic (IAU 1976), positive

_series = {}


def _load_series(name):
    if name in _series:
        return _series[name]
    folder = os.path.dirname(common.package_file('kstars-data', 'usr/share/kstars/earth.L0.vsop'))
    series = {}
    for coord in 'LBR':
        powers = []
        for k in range(6):
            path = os.path.join(folder, '%s.%s%d.vsop' % (name, coord, k))
            if os.path.exists(path):
                rows = np.loadtxt(path, ndmin=2)
                powers.append(rows if rows.size else np.zeros((0, 3)))
            else:
                powers.append(np.zeros((0, 3)))
        series[coord] = powers
    _series[name] = series
    return series


def _evaluate(powers, tau):
    total = np.zeros_like(tau)
    chunk = 4096
    for k, rows in enumerate(powers):
        if rows.shape[0] == 0:
            continue
        acc = np.zeros_like(tau)
        for start in range(0, tau.size, chunk):
            t = tau[start:start + chunk]
            acc[start:start + chunk] = (rows[:, 0][None, :] * np.cos(
                rows[:, 1][None, :] + rows[:, 2][None, :] * t[:, None])).sum(axis=1)
        total += acc * tau ** k
    return total


# VSOP87: dynamical ecliptic J2000 -> equator FK5 J2000.
_ECL_TO_FK5 = np.array([[1.0, 0.000000440360, -0.000000190919],
                        [-0.000000479966, 0.917482137087, -0.397776982902],
                        [0.0, 0.397776982902, 0.917482137087]])


def vsop_position(name, jd):
    jd = np.atleast_1d(np.asarray(jd, dtype=float))
    tau = (jd - common.J2000) / 365250.0
    s = _load_series(name)
    L, B, R = (_evaluate(s[c], tau) for c in 'LBR')
    v = np.stack([R * np.cos(B) * np.cos(L), R * np.cos(B) * np.sin(L), R * np.sin(B)], axis=1)
    return v @ _ECL_TO_FK5.T


def moon_geocentric(jd):
    jd = np.atleast_1d(np.asarray(jd, dtype=float))
    pv = erfa.moon98(2400000.5, jd - 2400000.5)
    return np.asarray(pv['p']).reshape(-1, 3)


def pluto_position(jd):
    """Pluto from the mean elements and their rates of the JPL approximate-positions table
    (Standish, table 1), on a Kepler ellipse, ecliptic J2000 turned to the J2000 equator."""
    jd = np.atleast_1d(np.asarray(jd, dtype=float))
    T = (jd - common.J2000) / 36525.0
    base = bodies.PLANETS[8]['elements']
    rate = bodies.PLANET_RATES['Pluto']
    a, e, inc, node, peri, L = (base[k] + rate[k] * T for k in range(6))
    M = np.radians(L - peri)
    E = M.copy()
    for _ in range(60):
        E -= (E - e * np.sin(E) - M) / (1 - e * np.cos(E))
    x, y = a * (np.cos(E) - e), a * np.sqrt(1 - e * e) * np.sin(E)
    w, N, i = np.radians(peri - node), np.radians(node), np.radians(inc)
    cn, sn, ci, si, cw, sw = np.cos(N), np.sin(N), np.cos(i), np.sin(i), np.cos(w), np.sin(w)
    px = (cn * cw - sn * ci * sw) * x + (-cn * sw - sn * ci * cw) * y
    py = (sn * cw + cn * ci * sw) * x + (cn * ci * cw - sn * sw) * y
    pz = si * sw * x + si * cw * y
    c, s = math.cos(OBLIQUITY_J2000), math.sin(OBLIQUITY_J2000)
    return np.stack([px, c * py - s * pz, s * py + c * pz], axis=1)


def position(body, jd):
    """Heliocentric J2000 equatorial position of planet index body (0 Mercury .. 8 Pluto)."""
    if body == 8:
        return pluto_position(jd)
    p = vsop_position(VSOP_NAMES[body], jd)
    if body == 2:
        p = p + MOON_SHARE * moon_geocentric(jd)
    return p
