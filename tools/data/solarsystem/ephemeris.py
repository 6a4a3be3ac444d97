"""Reference positions of the planets: heliocentric, mean equator and equinox of J2000, AU.

Mercury to Neptune: the VSOP87 series of kstars-data (version B: heliocentric spherical
coordinates referred to the dynamical ecliptic and equinox of J2000), rotated into the J2000
equator (FK5) with the rotation documented with VSOP87. Body 2 is the Earth-Moon barycentre: the Earth
of VSOP87 plus the Moon's geocentric position (ERFA moon98) times the Moon's share of the mass.
Pluto: integrated numerically from the JPL osculating elements in kstars-data's asteroid list,
perturbed by Jupiter, Saturn, Uranus and Neptune (positions from VSOP87 above).
"""
import glob
import json
import math
import os

import erfa
import numpy as np
from scipy.integrate import solve_ivp
from scipy.interpolate import CubicHermiteSpline

import common

VSOP_NAMES = ['mercury', 'venus', 'earth', 'mars', 'jupiter', 'saturn', 'uranus', 'neptune']
MOON_SHARE = 0.012150584133256915          # M_moon / (M_earth + M_moon)
GAUSS_K = 0.01720209895
OBLIQUITY_J2000 = math.radians(84381.448 / 3600.0)   # of the osculating elements' ecliptic
# Reciprocal masses of the planetary systems (DE430) and the inner planets' share added to the Sun.
GIANTS = {'jupiter': 1047.348644, 'saturn': 3497.9018, 'uranus': 22902.951, 'neptune': 19412.26}
INNER_MASS = 1 / 6023682.155 + 1 / 408523.719 + 1 / 328900.5596 + 1 / 3098703.59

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
    tau = (jd - 2451545.0) / 365250.0
    s = _load_series(name)
    L, B, R = (_evaluate(s[c], tau) for c in 'LBR')
    v = np.stack([R * np.cos(B) * np.cos(L), R * np.cos(B) * np.sin(L), R * np.sin(B)], axis=1)
    return v @ _ECL_TO_FK5.T


def moon_geocentric(jd):
    jd = np.atleast_1d(np.asarray(jd, dtype=float))
    pv = erfa.moon98(2400000.5, jd - 2400000.5)
    return np.asarray(pv['p']).reshape(-1, 3)


_pluto = None


def _pluto_elements():
    rows = json.load(open(common.package_file('kstars-data', 'usr/share/kstars/asteroids.dat')))
    fields = rows['fields']
    for r in rows['data']:
        if r[0].strip().startswith('134340 Pluto'):
            d = dict(zip(fields, r))
            return {k: float(d[k]) for k in ('epoch_mjd', 'e', 'a', 'i', 'om', 'w', 'ma')}
    raise RuntimeError('Pluto not in the asteroid list')


def _state_from_elements(el, mu):
    a, e = el['a'], el['e']
    i, node, w, M = (math.radians(el[k]) for k in ('i', 'om', 'w', 'ma'))
    E = M
    for _ in range(50):
        E -= (E - e * math.sin(E) - M) / (1 - e * math.cos(E))
    x, y = a * (math.cos(E) - e), a * math.sqrt(1 - e * e) * math.sin(E)
    rdot = math.sqrt(mu * a) / (a * (1 - e * math.cos(E)))
    vx, vy = -rdot * math.sin(E), rdot * math.sqrt(1 - e * e) * math.cos(E)
    cn, sn, ci, si, cw, sw = (math.cos(node), math.sin(node), math.cos(i), math.sin(i),
                              math.cos(w), math.sin(w))
    m = np.array([[cn * cw - sn * ci * sw, -cn * sw - sn * ci * cw],
                  [sn * cw + cn * ci * sw, cn * ci * cw - sn * sw],
                  [si * sw, si * cw]])
    r, v = m @ [x, y], m @ [vx, vy]
    c, s = math.cos(OBLIQUITY_J2000), math.sin(OBLIQUITY_J2000)
    rot = np.array([[1, 0, 0], [0, c, -s], [0, s, c]])          # ecliptic -> equator
    return np.concatenate([rot @ r, rot @ v])


def _integrate_pluto(jd0=2414000.5, jd1=2489000.5):
    el = _pluto_elements()
    mu_sun = GAUSS_K ** 2 * (1 + INNER_MASS)
    epoch = el['epoch_mjd'] + 2400000.5
    grid = np.arange(jd0 - 40, jd1 + 40, 4.0)
    giants = []
    for name, inv in GIANTS.items():
        p = vsop_position(name, grid)
        v = np.gradient(p, grid, axis=0)
        giants.append((GAUSS_K ** 2 / inv, CubicHermiteSpline(grid, p, v, axis=0)))

    def rhs(t, y):
        r = y[:3]
        acc = -mu_sun * r / np.linalg.norm(r) ** 3
        for gm, spline in giants:
            rj = spline(t)
            d = rj - r
            acc += gm * (d / np.linalg.norm(d) ** 3 - rj / np.linalg.norm(rj) ** 3)
        return np.concatenate([y[3:], acc])

    y0 = _state_from_elements(el, mu_sun)
    back = solve_ivp(rhs, (epoch, jd0), y0, method='DOP853', rtol=1e-12, atol=1e-14,
                     dense_output=True)
    fwd = solve_ivp(rhs, (epoch, jd1), y0, method='DOP853', rtol=1e-12, atol=1e-14,
                    dense_output=True)
    return epoch, back.sol, fwd.sol


def pluto_position(jd):
    global _pluto
    if _pluto is None:
        _pluto = _integrate_pluto()
    epoch, back, fwd = _pluto
    jd = np.atleast_1d(np.asarray(jd, dtype=float))
    out = np.empty((jd.size, 3))
    before = jd < epoch
    if before.any():
        out[before] = back(jd[before])[:3].T
    if (~before).any():
        out[~before] = fwd(jd[~before])[:3].T
    return out


def position(body, jd):
    """Heliocentric J2000 equatorial position of planet index body (0 Mercury .. 8 Pluto)."""
    if body == 8:
        return pluto_position(jd)
    p = vsop_position(VSOP_NAMES[body], jd)
    if body == 2:
        p = p + MOON_SHARE * moon_geocentric(jd)
    return p
