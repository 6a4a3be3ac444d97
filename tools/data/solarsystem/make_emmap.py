"""Writes data/emmap.dat: the source function of multiple scattering in the Earth's atmosphere for
the renderer's Rayleigh model (exponential density N0 exp(-(r - R)/H), cross-sections K / lambda^4
at 700, 546.1 and 435.8 nm, sunlight of unit intensity).

J(r, psi) is the light scattered a second time per metre of path at radius r and solar zenith
angle psi: the single-scattered sky radiance arriving from every direction (each sky ray
integrated with its sunlit, attenuated segments), averaged over the sphere, times the local
scattering coefficient. The renderer integrates J along a view ray with the ray's attenuation and
adds it to the single scattering it computes itself. Higher orders and the ground's reflection
are left out.

Layout (little-endian): int32 n, int32 m, float64 rMin, rMax, H, N0, thetaMax, then n x m RGB
float32 triples, radius-major (radius rMin + (rMax - rMin) i/(n - 1), angle thetaMax j/(m - 1))."""
import math
import os
import struct

import numpy as np

import common

R = 6378140.0
H = 8000.0
N0 = 2.69e25
TOP = R + 10 * H
N_RADII = 41
N_ANGLES = 61
THETA_MAX = math.radians(120.0)
K_RAYLEIGH = 4.674945719101154e-56
LAMBDA = np.array([700e-9, 546.1e-9, 435.8e-9], dtype=np.float32).astype(np.float64)
SIGMA = K_RAYLEIGH / LAMBDA ** 4
PHASE = 0.059683103651667763          # 3 / (16 pi), the renderer's Rayleigh normalisation
RAY_STEPS = 48
ZENITH_STEPS, AZIMUTH_STEPS = 24, 24


def ray_exit(p, d, radius):
    """Distance along unit direction d from p (inside the sphere) to the sphere of radius."""
    b = np.sum(p * d, axis=-1)
    c = np.sum(p * p, axis=-1) - radius * radius
    return -b + np.sqrt(np.maximum(b * b - c, 0.0))


def ground_hit(p, d):
    """Distance to the ground along d, inf when the ray misses it."""
    b = np.sum(p * d, axis=-1)
    c = np.sum(p * p, axis=-1) - R * R
    disc = b * b - c
    t = -b - np.sqrt(np.maximum(disc, 0.0))
    return np.where((disc > 0) & (t > 0), t, np.inf)


def column_table():
    """Number column (m^-2) from radius r towards zenith cosine mu up to the top; inf when the
    ray hits the ground. Tabulated on r x mu."""
    radii = np.linspace(R, TOP, 200)
    mus = np.linspace(-1, 1, 401)
    r, mu = np.meshgrid(radii, mus, indexing='ij')
    p = np.stack([np.zeros_like(r), np.zeros_like(r), r], axis=-1)
    d = np.stack([np.sqrt(1 - mu * mu), np.zeros_like(mu), mu], axis=-1)
    length = ray_exit(p, d, TOP)
    hit = np.isfinite(ground_hit(p, d)) & (mu < 0)
    t = np.linspace(0, 1, 257)[None, None, :] * length[..., None]
    q = p[..., None, :] + t[..., None] * d[..., None, :]
    with np.errstate(over='ignore', invalid='ignore'):
        # rays through the planet overflow here; they are marked as shadowed below
        dens = np.exp(-(np.linalg.norm(q, axis=-1) - R) / H)
        col = N0 * np.trapz(dens, t, axis=-1)
    col[hit] = np.inf
    return radii, mus, col


def lookup(table, r, mu):
    radii, mus, col = table
    fr = np.clip((r - radii[0]) / (radii[-1] - radii[0]) * (len(radii) - 1), 0, len(radii) - 1.001)
    fm = np.clip((mu + 1) / 2 * (len(mus) - 1), 0, len(mus) - 1.001)
    i, j = fr.astype(int), fm.astype(int)
    a, b = fr - i, fm - j
    c00, c01, c10, c11 = col[i, j], col[i, j + 1], col[i + 1, j], col[i + 1, j + 1]
    with np.errstate(invalid='ignore'):
        v = (1 - a) * ((1 - b) * c00 + b * c01) + a * ((1 - b) * c10 + b * c11)
    # a sample next to the shadow edge takes the shadow
    return np.where(np.isinf(c00) | np.isinf(c01) | np.isinf(c10) | np.isinf(c11), np.inf, v)


def directions():
    # equal-area zenith bands (cosine uniform) times azimuths; every direction has the same weight
    mu = (np.arange(ZENITH_STEPS) + 0.5) / ZENITH_STEPS * 2 - 1
    phi = (np.arange(AZIMUTH_STEPS) + 0.5) / AZIMUTH_STEPS * 2 * math.pi
    m, f = np.meshgrid(mu, phi, indexing='ij')
    s = np.sqrt(1 - m * m)
    return np.stack([s * np.cos(f), s * np.sin(f), m], axis=-1).reshape(-1, 3)


def source(table, r, psi, dirs):
    """J (RGB, per metre, unit sunlight) at radius r with the Sun at zenith angle psi."""
    sun = np.array([0.0, 0.0, 1.0])
    p = np.array([r * math.sin(psi), 0.0, r * math.cos(psi)])
    P = np.broadcast_to(p, dirs.shape)
    end = np.minimum(ray_exit(P, dirs, TOP), ground_hit(P, dirs))
    frac = (np.arange(RAY_STEPS) + 0.5) / RAY_STEPS
    ds = end / RAY_STEPS
    t = frac[None, :] * end[:, None]
    q = p[None, None, :] + t[..., None] * dirs[:, None, :]
    rq = np.linalg.norm(q, axis=-1)
    dens = np.exp(-(rq - R) / H)
    # column from p to each sample (midpoint rule), and from each sample to the Sun
    view_col = N0 * (np.cumsum(dens, axis=1) - 0.5 * dens) * ds[:, None]
    sun_col = lookup(table, rq, q[..., 2] / rq)
    lit = np.isfinite(sun_col)
    sun_col = np.where(lit, sun_col, 0.0)
    cos_scatter = dirs @ sun          # light from the Sun turned into -dirs; phase is even
    phase = PHASE * (1 + cos_scatter ** 2)
    out = np.empty(3)
    for c in range(3):
        beta = SIGMA[c] * N0 * dens
        radiance = np.sum(np.where(lit, beta * np.exp(-SIGMA[c] * (view_col + sun_col)), 0.0),
                          axis=1) * ds * phase
        # isotropic second scattering at p
        out[c] = SIGMA[c] * N0 * math.exp(-(r - R) / H) * radiance.mean()
    return out


def main():
    common.ensure_dirs()
    table = column_table()
    dirs = directions()
    radii = R + (TOP - R) * np.arange(N_RADII) / (N_RADII - 1)
    angles = THETA_MAX * np.arange(N_ANGLES) / (N_ANGLES - 1)
    J = np.zeros((N_RADII, N_ANGLES, 3))
    for i, r in enumerate(radii):
        # a point exactly on the ground sees half the sky: lift it by a metre
        rr = max(r, R + 1.0)
        for j, psi in enumerate(angles):
            J[i, j] = source(table, rr, psi, dirs)
    with open(os.path.join(common.DATA, 'emmap.dat'), 'wb') as f:
        f.write(struct.pack('<ii5d', N_RADII, N_ANGLES, R, TOP, H, N0, THETA_MAX))
        f.write(J.astype('<f4').tobytes())
    print('emmap.dat: %d x %d; J at the ground, Sun at zenith: %s; at 90 degrees: %s' % (
        N_RADII, N_ANGLES, J[0, 0], J[0, N_ANGLES * 3 // 4]))


if __name__ == '__main__':
    main()
