"""Writes the spacecraft folder: one illustrative probe with a simple model of our own (a 3DS file
written through lib3ds by make_probe_model.c) and an illustrative Earth-to-Mars transfer: a
Hohmann half-ellipse from the Earth-Moon barycentre at launch to Mars at arrival, both taken from
the reference ephemeris, blended so that it starts and ends on the planets. It is not the path of
any real mission.

Trajectory samples: 32-byte records {JD, x, y, z} (float64, little-endian), heliocentric, ecliptic
and equinox of J2000 (the scene frame), AU, ascending JD."""
import math
import os
import shutil
import struct
import subprocess

import numpy as np

import common
import ephemeris

GAUSS_K = 0.01720209895
OBLIQUITY = common.MEAN_OBLIQUITY_J2000  # positive: J2000 equator to the trajectory's ecliptic
NAME = 'MarsProbe'
STEP_DAYS = 1.0


def ecliptic(body, jd):
    p = ephemeris.position(body, jd)
    c, s = math.cos(OBLIQUITY), math.sin(OBLIQUITY)
    return np.stack([p[:, 0], c * p[:, 1] + s * p[:, 2], -s * p[:, 1] + c * p[:, 2]], axis=1)


def longitude(v):
    return math.atan2(v[1], v[0])


def transfer(launch):
    earth = ecliptic(2, [launch])[0]
    tof = 259.0
    for _ in range(10):
        mars = ecliptic(3, [launch + tof])[0]
        a = (np.linalg.norm(earth[:2]) + np.linalg.norm(mars[:2])) / 2
        tof = math.pi * a ** 1.5 / GAUSS_K
    return earth, mars, tof


def find_launch(start, end):
    """The launch date in [start, end) at which Mars arrives opposite the launch point."""
    best = None
    for jd in np.arange(start, end, 1.0):
        earth, mars, tof = transfer(jd)
        d = (longitude(mars) - longitude(earth) - math.pi + math.pi) % (2 * math.pi) - math.pi
        if best is None or abs(d) < best[0]:
            best = (abs(d), jd)
    return best[1]


def trajectory(launch):
    earth, mars, tof = transfer(launch)
    rp, ra = np.linalg.norm(earth[:2]), np.linalg.norm(mars[:2])
    a, e = (rp + ra) / 2, (ra - rp) / (ra + rp)
    lon0 = longitude(earth)
    times = np.arange(launch, launch + tof, STEP_DAYS)
    times = np.append(times, launch + tof)
    points = []
    for t in times:
        M = math.pi * (t - launch) / tof
        E = M
        for _ in range(50):
            E -= (E - e * math.sin(E) - M) / (1 - e * math.cos(E))
        x, y = a * (math.cos(E) - e), a * math.sqrt(1 - e * e) * math.sin(E)
        c, s = math.cos(lon0), math.sin(lon0)
        points.append([c * x - s * y, s * x + c * y, 0.0])
    points = np.array(points)
    u = (times - launch) / tof
    blend = u * u * (3 - 2 * u)
    start_fix, end_fix = earth - points[0], mars - points[-1]
    points += (1 - blend)[:, None] * start_fix + blend[:, None] * end_fix
    return times, points


def build_model(path):
    exe = os.path.join(common.WORK, 'make_probe_model')
    subprocess.run(['cc', os.path.join(common.HERE, 'make_probe_model.c'), '-O2', '-l3ds', '-lm',
                    '-o', exe], check=True)
    subprocess.run([exe, path], check=True)


def main():
    common.ensure_dirs()
    build_model(os.path.join(common.SPACECRAFT, 'probe.3ds'))
    launch = find_launch(2461200.5, 2462200.5)     # 2026 .. 2029
    times, points = trajectory(launch)
    with open(os.path.join(common.SPACECRAFT, 'marsprobe.trj'), 'wb') as f:
        for t, p in zip(times, points):
            f.write(struct.pack('<dddd', t, p[0], p[1], p[2]))
    definition = ['Name: ' + NAME,
                  'DisplayName: Mars Probe (illustrative transfer)',
                  'Model: probe.3ds',
                  'Orbit: marsprobe.trj',
                  'Size: 0.01']
    common.write_text(os.path.join(common.SPACECRAFT, 'marsprobe.dat'),
                      '\n'.join(definition) + '\n')
    print('launch JD %.1f, arrival JD %.1f, %d samples' % (times[0], times[-1], len(times)))


if __name__ == '__main__':
    main()
