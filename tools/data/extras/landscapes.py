"""Writes the landscape panoramas of the places file into textures/:

- landscape_kivora.png: the skyline seen from the home place (the [Landing] Lon and Lat defaults,
  139.54124 E, 35.6725 N), ray-cast over data/earth_topo.dat on a sphere (the Earth's curvature
  lowers distant mountains; no refraction): Mount Fuji 82 km away at azimuth 245 degrees about
  2 degrees high, the Tanzawa and Okutama mountains to the west, the Kanto plain to the east.
- landscape_rock.png: procedural rocky ground for every other place.
- landscape_apollo17.png, landscape_spirit.png: the Apollo 17 (NASA) and Spirit "Husband Hill
  Summit" (NASA/JPL-Caltech/Cornell, Michael Smith) panoramas of Debian's stellarium-data
  (landscapes/moon/apollo17.png, landscapes/mars/mars.png), copied unchanged but for the PNG
  chunks (gamma and colour tags dropped, so that they load as the bytes show).

Every panorama is a whole sphere, 2048 x 1024: the bottom row is the nadir, the middle row the
horizon, the top row the zenith; the sky is transparent. Column u of the generated panoramas shows
the azimuth 360 u - 180 degrees (north in the middle, east to the right), which the places file
draws with the rotation 0. The two photographs were measured: their column u shows the azimuth
140 + 360 u degrees (on the Moon from the photographer's shadow, which lies opposite the Sun,
about 104 degrees in azimuth at that site and time; on Mars the horizon of the photograph agrees
with a skyline ray-cast over the MOLA relief around Gusev crater for an offset between 120 and
165 degrees), so the places file turns them by 180 - 140 = 40 degrees.
"""
import math
import os
import struct

import numpy as np
from PIL import Image

import extrascommon as ec

W, H = 2048, 1024
HOME_LON, HOME_LAT = 139.54124, 35.6725
EARTH_RADIUS_KM = 6371.0

# Summits that the relief grid (7.5 arc-minute cells of a 5 arc-minute source) flattens: name,
# latitude N, longitude E, published height (m, Geospatial Information Authority of Japan), radius
# of the restored cone (km). The cone h = height (1 - d / radius)^1.6 is used where it rises above
# the grid.
SUMMITS = [
    ('Fuji', 35.3606, 138.7274, 3776.0, 22.0),
    ('Kumotori', 35.8553, 138.9436, 2017.0, 7.0),
    ('Hirugatake', 35.4770, 139.1387, 1673.0, 6.0),
    ('Oyama', 35.4406, 139.2316, 1252.0, 4.0),
    ('Tsukuba', 36.2253, 140.1069, 877.0, 4.0),
]
PHOTO_AZIMUTH_AT_LEFT_EDGE = 140.0


def read_relief_level(path, level):
    """The heights (metres) of one level of a terrain relief file as a global grid: rows from
    latitude 90 southward, columns from longitude -180 eastward, 2 / 2**level degrees apart."""
    data = open(path, 'rb').read()
    _, radius, nx, ny = struct.unpack_from('<ifii', data, 0)
    n = 2 ** level
    grid = np.zeros((ny * n, nx * n))
    off = 16
    for i in range(ny):
        for j in range(nx):
            lon_w, lon_e, lat_n, lat_s, top = struct.unpack_from('<ffffi', data, off)
            off += 20
            for k in range(top + 1):
                m = 2 ** k
                off += 12
                cells = np.frombuffer(data, '<i2', (m + 3) ** 2, off).reshape(m + 3, m + 3)
                off += 2 * (m + 3) ** 2
                if k == level:
                    grid[i * n:(i + 1) * n, j * n:(j + 1) * n] = cells[1:n + 1, 1:n + 1]
    return grid, 2.0 / n


def relief_height(grid, spacing, lat, lon):
    """Bilinear height (metres) at the given degrees; grid samples lie at the cell corners."""
    r = (90.0 - lat) / spacing
    c = ((lon + 180.0) % 360.0) / spacing
    r0 = np.clip(np.floor(r).astype(np.int64), 0, grid.shape[0] - 2)
    c0 = np.floor(c).astype(np.int64) % grid.shape[1]
    c1 = (c0 + 1) % grid.shape[1]
    fr, fc = r - r0, c - np.floor(c)
    return ((grid[r0, c0] * (1 - fc) + grid[r0, c1] * fc) * (1 - fr) +
            (grid[r0 + 1, c0] * (1 - fc) + grid[r0 + 1, c1] * fc) * fr)


def destination(lat, lon, azimuth, distance_km):
    """Points at the given distances along a great circle (degrees, spherical Earth)."""
    p1, l1, az = math.radians(lat), math.radians(lon), np.radians(azimuth)
    dr = distance_km / EARTH_RADIUS_KM
    p2 = np.arcsin(math.sin(p1) * np.cos(dr) + math.cos(p1) * np.sin(dr) * np.cos(az))
    l2 = l1 + np.arctan2(np.sin(az) * np.sin(dr) * math.cos(p1), np.cos(dr) - math.sin(p1) *
                         np.sin(p2))
    return np.degrees(p2), np.degrees(l2)


def skyline_layers(eye_height_m=30.0, max_km=250.0, step_km=0.5):
    """For every column of the home panorama, the terrain seen at each elevation: returns the
    column azimuths, the elevation angle (degrees) of every distance step and those distances."""
    grid, spacing = read_relief_level(os.path.join(ec.DATA, 'earth_topo.dat'), 4)
    h0 = max(float(relief_height(grid, spacing, HOME_LAT, HOME_LON)), 0.0) + eye_height_m
    azimuths = 360.0 * (np.arange(W) + 0.5) / W - 180.0
    distances = np.arange(step_km, max_km, step_km)
    lat, lon = destination(HOME_LAT, HOME_LON, azimuths[:, None], distances[None, :])
    heights = np.maximum(relief_height(grid, spacing, lat, lon), 0.0)   # sea level at least
    for _, plat, plon, top, radius in SUMMITS:
        dy = np.radians(lat - plat) * EARTH_RADIUS_KM
        dx = np.radians(lon - plon) * EARTH_RADIUS_KM * math.cos(math.radians(plat))
        d = np.hypot(dx, dy)
        heights = np.maximum(heights, top * np.clip(1.0 - d / radius, 0.0, 1.0) ** 1.6)
    drop = distances ** 2 / (2.0 * EARTH_RADIUS_KM) * 1000.0            # curvature, metres
    elevation = np.degrees(np.arctan2(heights - drop - h0, distances * 1000.0))
    return azimuths % 360.0, elevation, distances, h0


def row_altitudes():
    """Altitude (degrees) of the top edge of every row."""
    return 90.0 - 180.0 * np.arange(H) / H


def value_noise(x, y, seed, period=256):
    rng = np.random.RandomState(seed)
    table = rng.rand(period, period)
    xi, yi = np.floor(x).astype(np.int64), np.floor(y).astype(np.int64)
    fx, fy = x - xi, y - yi
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    x0, y0 = xi % period, yi % period
    x1, y1 = (x0 + 1) % period, (y0 + 1) % period
    return ((table[y0, x0] * (1 - fx) + table[y0, x1] * fx) * (1 - fy) +
            (table[y1, x0] * (1 - fx) + table[y1, x1] * fx) * fy)


def ground_texture(depression, azimuth, eye_m, seed, scales):
    """Rock and soil seen on flat ground at the given depression angles (degrees, > 0): noise
    evaluated on the ground plane, with the fine octaves faded where they would alias."""
    d = np.radians(np.maximum(depression, 0.05))
    r = eye_m / np.tan(d)                                  # ground distance, metres
    a = np.radians(azimuth)
    gx, gy = r * np.cos(a), r * np.sin(a)
    pixel_m = r / np.tan(d) * math.radians(180.0 / H) + r * math.radians(360.0 / W)
    total = np.zeros(np.broadcast(gx, gy).shape)
    weight = np.zeros_like(total)
    for k, size in enumerate(scales):
        fade = np.clip(size / (3.0 * pixel_m) - 0.5, 0.0, 1.0)
        total += fade * (value_noise(gx / size, gy / size, seed + k) - 0.5)
        weight += fade * 0.5
    return total / np.maximum(weight, 0.25), r


def rock_panorama(path, seed=4):
    rng = np.random.RandomState(seed)
    az = 360.0 * (np.arange(W) + 0.5) / W - 180.0
    u = np.radians(az)
    ridge = 1.2 + np.zeros(W)
    for k, amp in ((1, 1.0), (2, 0.9), (3, 0.6), (5, 0.5), (8, 0.35), (13, 0.25), (21, 0.15),
                   (34, 0.1), (55, 0.06), (89, 0.04)):
        ridge += amp * np.sin(k * u + rng.uniform(0, 2 * math.pi))
    ridge = np.maximum(ridge, 0.2)
    alt = row_altitudes()
    pixel = 180.0 / H
    coverage = np.clip((ridge[None, :] - alt[:, None]) / pixel, 0.0, 1.0)

    centre = alt - pixel / 2
    depression = np.maximum(-centre, 0.0)[:, None] * np.ones((1, W))
    tex, dist = ground_texture(depression, az[None, :], 1.7, seed * 10,
                               (40.0, 9.0, 2.0, 0.45, 0.1))
    base = np.array([112.0, 104.0, 96.0])
    shade = 1.0 + 0.55 * tex
    near = np.clip(depression / 60.0, 0.0, 1.0)[..., None]
    colour = base * shade[..., None] * (1.0 - 0.35 * near)
    # Far ground and the ridge above the horizon: lighter and flatter (haze).
    haze = np.clip(1.0 - depression / 3.0, 0.0, 1.0)[..., None]
    ridge_tex = 1.0 + 0.25 * (value_noise(az[None, :] * 2.0, centre[:, None] * 6.0, seed) - 0.5)
    above = (centre > 0)[:, None, None]
    far = np.array([130.0, 124.0, 118.0]) * ridge_tex[..., None]
    colour = np.where(above, far, colour * (1 - 0.5 * haze) + far * 0.5 * haze)
    alpha = np.where(centre[:, None] > 0, coverage, 1.0)
    save_panorama(path, colour, alpha)


def home_panorama(path):
    azimuths, elevation, distances, h0 = skyline_layers()
    alt = row_altitudes()
    pixel = 180.0 / H
    centre = alt - pixel / 2
    # Visible terrain per column: for each distance whose elevation rises above everything
    # nearer, the altitudes between the previous maximum and it show terrain at that distance.
    running = np.maximum.accumulate(elevation, axis=1)
    first_hit = np.full((H, W), np.inf)
    for j in range(W):
        top = running[j]
        idx = np.searchsorted(top, centre, side='left')
        ok = idx < len(distances)
        first_hit[ok, j] = distances[np.minimum(idx[ok], len(distances) - 1)]
    skyline = running[:, -1]
    coverage = np.clip((skyline[None, :] - alt[:, None]) / pixel, 0.0, 1.0)
    coverage = np.where(centre[:, None] < skyline[None, :], np.maximum(coverage, 0.0), coverage)

    # Colours: near ground dark, distant ranges fading into a grey-blue haze.
    dist = np.where(np.isfinite(first_hit), first_hit, distances[-1])
    haze = (1.0 - np.exp(-dist / 45.0))[..., None]
    land = np.array([46.0, 54.0, 44.0])
    air = np.array([112.0, 124.0, 146.0])
    colour = land * (1 - haze) + air * haze
    depression = np.maximum(-centre, 0.0)[:, None] * np.ones((1, W))
    tex, _ = ground_texture(depression, azimuths[None, :], h0, 77, (300.0, 60.0, 12.0, 2.5))
    near = np.clip(depression / 2.0, 0.0, 1.0)[..., None]
    ground = np.array([52.0, 56.0, 50.0]) * (1.0 + 0.45 * tex[..., None])
    ground *= (1.0 - 0.4 * np.clip(depression / 60.0, 0, 1))[..., None]
    colour = colour * (1 - near) + ground * near
    # A little relief shading on the ranges: lighter where the skyline climbs.
    alpha = np.where(centre[:, None] <= 0, 1.0, coverage)
    save_panorama(path, colour, alpha)
    return azimuths, skyline


def save_panorama(path, colour, alpha):
    rgba = np.dstack([np.clip(colour, 0, 255), np.clip(alpha, 0, 1) * 255])
    image = Image.fromarray((rgba + 0.5).astype(np.uint8), 'RGBA')
    tmp = path + '.tmp'
    image.save(tmp, 'PNG', optimize=True)
    os.replace(tmp, path)
    print('%s: %d bytes' % (os.path.basename(path), os.path.getsize(path)))


def copy_photograph(relative, path):
    image = Image.open(ec.stellarium(relative))
    image.load()
    mode = image.mode
    clean = Image.new(mode, image.size)
    clean.putdata(list(image.getdata()))
    tmp = path + '.tmp'
    clean.save(tmp, 'PNG', optimize=True)
    os.replace(tmp, path)
    print('%s: %s %d x %d, %d bytes' % (os.path.basename(path), mode, image.width, image.height,
                                        os.path.getsize(path)))


def main():
    os.makedirs(ec.TEXTURES, exist_ok=True)
    az, skyline = home_panorama(os.path.join(ec.TEXTURES, 'landscape_kivora.png'))
    top = int(np.argmax(skyline))
    print('home skyline: highest %.2f deg at azimuth %.1f; east (60..120) at most %.2f deg' %
          (skyline[top], az[top], skyline[(az > 60) & (az < 120)].max()))
    rock_panorama(os.path.join(ec.TEXTURES, 'landscape_rock.png'))
    copy_photograph('landscapes/moon/apollo17.png',
                    os.path.join(ec.TEXTURES, 'landscape_apollo17.png'))
    copy_photograph('landscapes/mars/mars.png', os.path.join(ec.TEXTURES, 'landscape_spirit.png'))


if __name__ == '__main__':
    main()
