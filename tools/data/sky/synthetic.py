#!/usr/bin/python3
"""Builds the synthetic deep-sky files, for which no public data is at hand:

data/SDSS_GAL.dat  survey galaxies: a clustered distribution (galaxy groups on
    the nodes of a jittered 25 Mpc lattice, filaments along the lattice edges,
    and a smooth field) seen through a survey footprint like the northern cap
    and the southern equatorial stripe of a redshift survey, with the radial
    selection of a magnitude-limited survey (median redshift about 0.1,
    reaching about 0.3); a red sequence in the groups and a blue cloud in the
    field.  Colour value: a blueness index from -0.35 (red) to 0.5 (blue).
data/SDSS_QSO.dat  quasars in the same footprint, redshifts 0.1..5 with the
    usual peak near 1.5; colour value: the redshift.
data/ourgalaxy_model.dat  the Galaxy: a 512 x 512 map of the young disc (two
    main log-spiral arms of pitch 12 degrees with two weaker ones, a bar of
    3.5 kpc half-length at 27 degrees to the Sun-centre line) and a dust map
    (the arms' inner edges), on the pixel grid the program expects (centre at
    pixel (256.5, 295.5), Sun at (118, 227.5)); four star lists (disc, arm OB
    stars, old disc, bulge and bar giants) in the scene frame.

Distances: flat LCDM, H0 70 km/s/Mpc, Omega_m 0.3 (comoving).  Fixed seeds.
"""
import math
import os
import struct

import numpy as np

import skycommon as sc

H0 = 70.0
OMEGA_M = 0.3
C_KMS = 299792.458

# Galactic axes in the equatorial frame (x toward the centre, z toward the
# north galactic pole, y = z x x), the values of the program's galactic frame.
GC_AXIS = np.array(sc.GALACTIC_CENTER_AXIS)
GP_AXIS = np.array(sc.GALACTIC_POLE_AXIS)
GY_AXIS = np.array(sc.GALACTIC_Y_AXIS)
GAL_TO_EQ = np.column_stack([GC_AXIS, GY_AXIS, GP_AXIS])
EPS = sc.SCENE_OBLIQUITY  # positive; equatorial to the ecliptic scene frame
EQ_TO_ECL = np.array([[1, 0, 0], [0, math.cos(EPS), math.sin(EPS)], [0, -math.sin(EPS), math.cos(EPS)]])
GAL_TO_SCENE = EQ_TO_ECL @ GAL_TO_EQ


def comoving_mpc(z):
    """Comoving distance in Mpc for an array of redshifts (trapezoid rule)."""
    grid = np.linspace(0, max(6.0, float(np.max(z))), 6001)
    ez = np.sqrt(OMEGA_M * (1 + grid) ** 3 + 1 - OMEGA_M)
    integral = np.concatenate([[0], np.cumsum((1 / ez[1:] + 1 / ez[:-1]) * 0.5 * np.diff(grid))])
    return np.interp(z, grid, integral) * C_KMS / H0


def to_radec(xyz):
    r = np.linalg.norm(xyz, axis=1)
    ra = np.degrees(np.arctan2(xyz[:, 1], xyz[:, 0])) % 360.0
    dec = np.degrees(np.arcsin(np.clip(xyz[:, 2] / r, -1, 1)))
    return ra, dec, r


def in_footprint(ra, dec):
    """Northern cap and the southern equatorial stripe of a redshift survey."""
    north_cap = (ra > 110) & (ra < 260) & (dec > -5) & (dec < 70)
    eq = GC_AXIS, GY_AXIS, GP_AXIS
    v = np.stack([np.cos(np.radians(dec)) * np.cos(np.radians(ra)),
                  np.cos(np.radians(dec)) * np.sin(np.radians(ra)), np.sin(np.radians(dec))], 1)
    b = np.degrees(np.arcsin(np.clip(v @ eq[2], -1, 1)))
    north_cap &= b > 25
    stripe = (np.abs(dec) < 1.25) & ((ra > 310) | (ra < 60))
    stripe2 = (np.abs(dec - 15) < 1.25) & ((ra > 320) | (ra < 40))
    return north_cap | stripe | stripe2


def write_points(name, ra, dec, dist_pc, colour):
    rec = np.zeros(len(ra), dtype=[("ra", "<f4"), ("dec", "<f4"), ("d", "<f4"), ("c", "<f4")])
    rec["ra"], rec["dec"], rec["d"], rec["c"] = ra, dec, dist_pc, colour
    sc.write_atomic(os.path.join(sc.DATA, name), rec.tobytes())


def survey_galaxies(count=300000, seed=2024):
    rng = np.random.default_rng(seed)
    spacing, rmax, r0 = 25.0, 1400.0, 380.0
    n = int(2 * rmax / spacing) + 1
    axis = (np.arange(n) - (n - 1) / 2) * spacing
    grid = np.stack(np.meshgrid(axis, axis, axis, indexing="ij"), -1).reshape(-1, 3)
    nodes = grid + rng.uniform(-0.35, 0.35, grid.shape) * spacing
    weight = rng.pareto(1.6, len(nodes)) + 0.2
    strides = (n * n, n, 1)

    def radial_accept(r):
        # selection of a magnitude-limited survey: density falls as exp(-(r/r0)^1.6)
        return np.exp(-(r / r0) ** 1.6)

    out_xyz, out_col = [], []
    total = 0
    while total < count:
        m = 400000
        kind = rng.uniform(size=m)
        xyz = np.empty((m, 3))
        red = np.zeros(m, bool)
        # groups and clusters (35 %): around lattice nodes, size with richness
        g = kind < 0.35
        idx = rng.choice(len(nodes), g.sum(), p=weight / weight.sum())
        xyz[g] = nodes[idx] + rng.normal(size=(g.sum(), 3)) * (0.8 + 0.8 * np.cbrt(weight[idx]))[:, None]
        red[g] = rng.uniform(size=g.sum()) < 0.75
        # filaments (45 %): along lattice edges
        f = (kind >= 0.35) & (kind < 0.80)
        a = rng.choice(len(nodes), f.sum(), p=weight / weight.sum())
        ax = rng.integers(0, 3, f.sum())
        step = np.where(rng.uniform(size=f.sum()) < 0.5, 1, -1)
        b = np.clip(a + step * np.array(strides)[ax], 0, len(nodes) - 1)
        t = rng.uniform(size=f.sum())[:, None]
        xyz[f] = nodes[a] * (1 - t) + nodes[b] * t + rng.normal(size=(f.sum(), 3)) * 1.2
        red[f] = rng.uniform(size=f.sum()) < 0.35
        # smooth field (20 %)
        u = kind >= 0.80
        xyz[u] = rng.uniform(-rmax, rmax, (u.sum(), 3))
        red[u] = rng.uniform(size=u.sum()) < 0.25

        ra, dec, r = to_radec(xyz)
        keep = (r > 5.0) & (r < rmax) & in_footprint(ra, dec)
        keep &= rng.uniform(size=m) < radial_accept(r) * 0.5
        colour = np.where(red, rng.normal(-0.2, 0.06, m), rng.normal(0.22, 0.11, m))
        colour -= 0.1 * (r / rmax)  # a little redder with distance
        out_xyz.append(np.stack([ra[keep], dec[keep], r[keep]], 1))
        out_col.append(colour[keep])
        total += keep.sum()
    pts = np.concatenate(out_xyz)[:count]
    col = np.clip(np.concatenate(out_col)[:count], -0.45, 0.6)
    write_points("SDSS_GAL.dat", pts[:, 0], pts[:, 1], pts[:, 2] * 1e6, col)
    print("SDSS_GAL.dat: %d synthetic galaxies, median distance %.0f Mpc"
          % (count, float(np.median(pts[:, 2]))))


def quasars(count=80000, seed=2025):
    rng = np.random.default_rng(seed)
    out = []
    total = 0
    while total < count:
        m = 400000
        # redshift distribution: rises as z^2, peaks near 1.5, falls off beyond 2.5
        z = rng.gamma(4.0, 0.45, m)
        z = z[(z > 0.1) & (z < 5.0)]
        v = rng.normal(size=(len(z), 3))
        v /= np.linalg.norm(v, axis=1)[:, None]
        ra, dec, _ = to_radec(v)
        keep = in_footprint(ra, dec)
        out.append(np.stack([ra[keep], dec[keep], z[keep]], 1))
        total += keep.sum()
    q = np.concatenate(out)[:count]
    write_points("SDSS_QSO.dat", q[:, 0], q[:, 1], comoving_mpc(q[:, 2]) * 1e6, q[:, 2])
    print("SDSS_QSO.dat: %d synthetic quasars, median redshift %.2f" % (count, float(np.median(q[:, 2]))))


# ---- model of the Galaxy ----
MAP_K = math.sqrt(138.5 ** 2 + 68 ** 2) / 8000.0
MAP_THETA = math.atan2(68, 138.5)
PITCH = math.radians(12.0)
BAR_HALF = 3500.0
BAR_ANGLE = math.radians(27.0)


def arm_distance(x, y, phase0, r_ref=10000.0):
    """Distance (pc, measured across the arm) from model-frame points to the
    log-spiral arm through (r_ref, phase0), and the signed offset (positive
    outward)."""
    r = np.hypot(x, y) + 1e-6
    phi = np.arctan2(y, x)
    # angle of the arm at this radius; wrap the difference into -pi..pi
    arm_phi = phase0 + np.log(r / r_ref) / math.tan(PITCH)
    d = (phi - arm_phi + math.pi) % (2 * math.pi) - math.pi
    # azimuthal offset d at radius r lies across the arm at d * r * sin(pitch)
    return d * r * math.sin(PITCH)


def galaxy_maps(rng):
    j, i = np.mgrid[0:512, 0:512].astype(np.float64)
    dx = (i + 0.5) - 256.5
    dy = (j + 0.5) - 295.5
    c, s = math.cos(MAP_THETA), math.sin(MAP_THETA)
    x = (c * dx + s * dy) / MAP_K
    y = (-s * dx + c * dy) / MAP_K
    r = np.hypot(x, y)
    arms = np.zeros_like(x)
    dust = np.zeros_like(x)
    # Perseus arm passes 10 kpc in the Sun's direction (phi = pi), its partner half a turn on;
    # two weaker arms in between.
    for phase, strength in ((math.pi, 1.0), (0.0, 1.0), (math.pi / 2, 0.55), (-math.pi / 2, 0.55)):
        off = arm_distance(x, y, phase)
        arms = np.maximum(arms, strength * np.exp(-(off / 450.0) ** 2))
        dust = np.maximum(dust, strength * np.exp(-((off + 300.0) / 260.0) ** 2))
    window = np.clip((r - 3200.0) / 800.0, 0, 1) * np.clip((13500.0 - r) / 3000.0, 0, 1)  # zero at the map's edge
    clumps = np.clip(1 + 0.45 * smooth_noise(rng, 512, 40), 0.2, 1.8)
    young = np.clip(arms * window * clumps, 0, 1)
    # the bar and the ring at its ends hold star formation and dust too
    bx = x * math.cos(BAR_ANGLE) - y * math.sin(BAR_ANGLE)
    by = x * math.sin(BAR_ANGLE) + y * math.cos(BAR_ANGLE)
    bar = np.exp(-(bx / BAR_HALF) ** 4 - (by / 900.0) ** 2)
    ring = np.exp(-((r - 4200.0) / 500.0) ** 2)
    young = np.clip(young + 0.35 * ring, 0, 1)
    dustmap = np.clip((0.85 * dust * window + 0.4 * bar + 0.3 * ring) * clumps, 0, 1)
    return young.astype("<f4"), dustmap.astype("<f4")


def smooth_noise(rng, n, passes):
    a = rng.normal(size=(n, n))
    for _ in range(passes):
        a = (a + np.roll(a, 1, 0) + np.roll(a, -1, 0) + np.roll(a, 1, 1) + np.roll(a, -1, 1)) / 5
    return a / a.std()


def galaxy_stars(rng):
    def disc(n, scale_r, scale_z, rmax):
        r = rng.gamma(2.0, scale_r, n * 2)
        r = r[r < rmax][:n]
        phi = rng.uniform(0, 2 * math.pi, len(r))
        z = rng.exponential(scale_z, len(r)) * np.where(rng.uniform(size=len(r)) < 0.5, -1, 1)
        return np.stack([r * np.cos(phi), r * np.sin(phi), z], 1)

    def arm_stars(n):
        pts = []
        while sum(len(p) for p in pts) < n:
            cand = disc(n, 3800.0, 90.0, 15000.0)
            best = np.min(np.abs(np.stack([arm_distance(cand[:, 0], cand[:, 1], ph)
                                           for ph in (math.pi, 0.0, math.pi / 2, -math.pi / 2)])), 0)
            r = np.hypot(cand[:, 0], cand[:, 1])
            keep = (best < np.abs(rng.normal(0, 350.0, len(cand))) + 50) & (r > 3500)
            pts.append(cand[keep])
        return np.concatenate(pts)[:n]

    def bulge(n):
        v = rng.normal(size=(n, 3)) * np.array([1300.0, 550.0, 420.0])
        ca, sa = math.cos(BAR_ANGLE), math.sin(BAR_ANGLE)
        x = v[:, 0] * ca + v[:, 1] * sa
        y = -v[:, 0] * sa + v[:, 1] * ca
        return np.stack([x, y, v[:, 2]], 1)

    lists = [disc(12000, 2600.0, 300.0, 16000.0), arm_stars(8000),
             disc(12000, 3000.0, 700.0, 16000.0), bulge(8000)]
    scene = []
    for pts in lists:
        gal = pts + np.array([8000.0, 0.0, 0.0])  # model frame to galactic (Sun at the origin)
        scene.append((gal @ GAL_TO_SCENE.T).astype("<f4"))
    return scene


def galaxy_model(seed=1861):
    rng = np.random.default_rng(seed)
    young, dust = galaxy_maps(rng)
    out = bytearray(struct.pack("<ii", 512, 512)) + young.tobytes()
    out += struct.pack("<ii", 512, 512) + dust.tobytes()
    lists = galaxy_stars(rng)
    for pts in lists:
        out += struct.pack("<i", len(pts)) + pts.tobytes()
    sc.write_atomic(os.path.join(sc.DATA, "ourgalaxy_model.dat"), bytes(out))
    print("ourgalaxy_model.dat: two 512 x 512 maps, star lists %s" % [len(p) for p in lists])
    save_preview(young, dust)


def save_preview(young, dust):
    """A look at the maps for a person (not part of the data set)."""
    from PIL import Image
    rgb = np.stack([0.7 * young + 0.3, 0.7 * young + 0.3 - 0.5 * dust, 0.7 * young + 0.3 - 0.8 * dust], -1)
    rgb[227, 118] = (1, 0, 0)
    img = (np.clip(rgb, 0, 1) * 255).astype(np.uint8)
    Image.fromarray(img, "RGB").save(os.path.join(sc.FETCH, "galaxy_maps_preview.png"))


def main():
    sc.ensure_dirs()
    survey_galaxies()
    quasars()
    galaxy_model()


if __name__ == "__main__":
    main()
