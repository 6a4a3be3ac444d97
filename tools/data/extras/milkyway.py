"""Writes the three Milky Way pictures of the sky sphere: textures/milkyway.jpg (normal),
textures/milkyway2.jpg (bright) and textures/milkyway_IR.jpg (infrared, synthetic).

Layout of all three (2048 x 1024, the layout the program's sky sphere samples): column u (0..1
from the left edge) shows galactic longitude l = 180 + 360 u degrees, the top row latitude +90,
the bottom row -90. The galactic centre is therefore in the middle of the picture and longitude
grows to the right: the mirror image of the usual panorama, which is seen from outside.

- Normal: the full-sky Milky Way panorama by Axel Mellinger shipped in Debian's stellarium-data
  (textures/milkyway.png), reprojected from its equatorial layout (column u shows right ascension
  90 - 360 u degrees, the top row declination +90; measured on the Magellanic Clouds).
- Bright: the same picture, stretched harder.
- Infrared: synthetic. Rays are marched from the Sun through the Galaxy model of
  data/ourgalaxy_model.dat (two exponential discs, a flattened bulge and a dust layer, with a tenth
  of the model's dust, so that the bulge and the inner disc shine through as they do in the
  near infrared), plus the red stars (B-V >= 1) of data/hip.dat, weighted by an approximate K
  magnitude V - 2.5 (B-V).
"""
import math
import os
import struct

import numpy as np
from PIL import Image

import extrascommon as ec

W, H = 2048, 1024


def output_directions(width, height):
    """Galactic unit vectors (x, y, z arrays) at the pixel centres of a sky map."""
    u = (np.arange(width) + 0.5) / width
    v = (np.arange(height) + 0.5) / height
    lon = np.radians(180.0 + 360.0 * u)[None, :]
    lat = np.radians(90.0 - 180.0 * v)[:, None]
    cb = np.cos(lat)
    return cb * np.cos(lon), cb * np.sin(lon), np.sin(lat) * np.ones_like(lon)


def galactic_to_equatorial(gx, gy, gz):
    c, y, p = ec.galactic_axes()
    ex = gx * c[0] + gy * y[0] + gz * p[0]
    ey = gx * c[1] + gy * y[1] + gz * p[1]
    ez = gx * c[2] + gy * y[2] + gz * p[2]
    return ex, ey, ez


def bilinear_wrap(src, x, y):
    """Samples src (h, w, c) at pixel coordinates x, y (pixel centres at integer + 0.5); x wraps."""
    h, w = src.shape[:2]
    x = x - 0.5
    y = np.clip(y - 0.5, 0, h - 1)
    x0 = np.floor(x).astype(np.int64)
    y0 = np.floor(y).astype(np.int64)
    fx = (x - x0)[..., None]
    fy = (y - y0)[..., None]
    x0 %= w
    x1 = (x0 + 1) % w
    y1 = np.minimum(y0 + 1, h - 1)
    return ((src[y0, x0] * (1 - fx) + src[y0, x1] * fx) * (1 - fy) +
            (src[y1, x0] * (1 - fx) + src[y1, x1] * fx) * fy)


def reproject_mellinger():
    """The equatorial panorama resampled into the galactic layout, 2 x 2 samples per pixel."""
    src = np.asarray(Image.open(ec.stellarium('textures/milkyway.png')).convert('RGB'),
                     dtype=np.float64)
    h, w = src.shape[:2]
    acc = np.zeros((H, W, 3))
    for oy in (0.25, 0.75):
        for ox in (0.25, 0.75):
            u = (np.arange(W) + ox) / W
            v = (np.arange(H) + oy) / H
            lon = np.radians(180.0 + 360.0 * u)[None, :]
            lat = np.radians(90.0 - 180.0 * v)[:, None]
            gx = np.cos(lat) * np.cos(lon)
            gy = np.cos(lat) * np.sin(lon)
            gz = np.sin(lat) * np.ones_like(lon)
            ex, ey, ez = galactic_to_equatorial(gx, gy, gz)
            ra = np.degrees(np.arctan2(ey, ex)) % 360.0
            dec = np.degrees(np.arcsin(np.clip(ez, -1, 1)))
            su = ((90.0 - ra) / 360.0) % 1.0
            sv = (90.0 - dec) / 180.0
            acc += bilinear_wrap(src, su * w, sv * h)
    return acc / 4.0


def save_jpeg(rgb, name, comment):
    image = Image.fromarray(np.clip(rgb + 0.5, 0, 255).astype(np.uint8), 'RGB')
    path = os.path.join(ec.TEXTURES, name)
    tmp = path + '.tmp'
    image.save(tmp, 'JPEG', quality=85, comment=comment.encode('ascii'))
    os.replace(tmp, path)
    print('%s: %d x %d, %d bytes' % (name, image.width, image.height, os.path.getsize(path)))


# --- The Galaxy model, marched from the Sun ---------------------------------------------------

def fast_exp(x):
    """The model's polynomial approximation of exp(-x), x >= 0."""
    t = 1.0 + x * (0.2507213 + x * (0.0292732 + x * 0.0038278))
    return 1.0 / (t * t * t * t)


def read_galaxy_maps():
    data = open(os.path.join(ec.DATA, 'ourgalaxy_model.dat'), 'rb').read()
    n = 512 * 512
    brightness = np.frombuffer(data, '<f4', n, 8).reshape(512, 512)
    dust = np.frombuffer(data, '<f4', n, 8 + 4 * n + 8).reshape(512, 512)
    bright_bytes = (np.minimum(0.7 * brightness + 0.3, 1.0) * 255).astype(np.int32)
    dust_bytes = (np.clip(dust, 0.0, 1.0) * 255).astype(np.int32)
    return bright_bytes.ravel(), dust_bytes.ravel()


def march_galaxy(width, height, dust_factor=0.1, base_step=40.0):
    """Old- and young-star light along every pixel's line of sight from the Sun, with the
    model's dust scaled by dust_factor. Returns (old, young) arrays of shape (height, width)."""
    bright, dust_map = read_galaxy_maps()
    k = math.sqrt(138.5 ** 2 + 68.0 ** 2) / 8000.0
    theta = math.atan2(68.0, 138.5)
    cs, sn = k * math.cos(theta), k * math.sin(theta)
    r_tab = np.arange(3000) * 13500.0 / 2999.0
    r_tab[0] = r_tab[1]
    bulge_tab = 3.1392 * np.exp(-7.669 * (r_tab / 2700.0) ** 0.25) * (r_tab / 8000.0) ** -0.875

    gx, gy, gz = output_directions(width, height)
    d = np.stack([gx.ravel(), gy.ravel(), gz.ravel()], 1)
    n = len(d)
    # Chord through the stretched model sphere (radius 20000, z stretched by 10/3) from the Sun.
    e = np.array([-8000.0, 0.0, 0.0])
    w = d * np.array([1.0, 1.0, 3.3333333])
    w /= np.linalg.norm(w, axis=1)[:, None]
    b = w @ e
    disc = b * b - (e @ e - 4e8)
    t = np.sqrt(disc) - b
    chord = w * t[:, None]
    length = np.sqrt(chord[:, 0] ** 2 + chord[:, 1] ** 2 + (0.3 * chord[:, 2]) ** 2)

    p = np.tile(e, (n, 1))
    a = 1.0 / np.maximum(np.abs(d[:, 2]), 0.3)
    ds = a * 0.7751938 * base_step
    s = np.zeros(n)
    tau = np.zeros(n)
    old = np.zeros(n)
    young = np.zeros(n)
    active = np.arange(n)
    while active.size:
        pa = p[active]
        R = np.hypot(pa[:, 0], pa[:, 1])
        h = np.abs(pa[:, 2])
        px = cs * pa[:, 0] - sn * pa[:, 1] + 256.5
        py = sn * pa[:, 0] + cs * pa[:, 1] + 295.5
        inside = (px >= 0) & (px < 512) & (py >= 0) & (py < 512)
        index = np.where(inside, px.astype(np.int64).clip(0, 511) +
                         py.astype(np.int64).clip(0, 511) * 512, 0)
        bri = np.where(inside, bright[index] / 255.0, 0.3)
        dst = np.where(inside, 0.004 + 0.0024 * dust_map[index] / 255.0, 0.004) * dust_factor
        step = ds[active]
        yv = bri * step * fast_exp(R / 3800.0 + h / 350.0)
        rb = np.sqrt(R * R + h * h / 0.7056)
        bulge = bulge_tab[np.minimum((rb * 3000.0 / 13500.0).astype(np.int64), 2999)]
        ov = (0.019 * fast_exp(R / 3800.0 + h / 900.0) + bulge) * step
        att = np.exp(-tau[active])
        old[active] += ov * att
        young[active] += yv * att
        tau[active] += dst * step * fast_exp(R / 3800.0 + h / 186.0)
        p[active] = pa + step[:, None] * d[active]
        s[active] += step
        ds[active] = a[active] * (0.22480619 * h + 0.7751938 * base_step)
        keep = (s[active] < length[active]) & (tau[active] <= 4.0)
        active = active[keep]
    return old.reshape(height, width), young.reshape(height, width)


def read_red_stars():
    """(galactic x, y, z, K-like magnitude) of the stars of hip.dat with B-V >= 1."""
    data = open(os.path.join(ec.DATA, 'hip.dat'), 'rb').read()
    out = []
    c, y, p = ec.galactic_axes()
    for off in range(0, len(data) - 44, 45):
        hip, ra, dec, plx, err, f1, f2, v, bv = struct.unpack_from('<i8f', data, off)
        if bv < 1.0 or v > 7.5:
            continue
        e = ec.unit(ra, dec)
        gx = e[0] * c[0] + e[1] * c[1] + e[2] * c[2]
        gy = e[0] * y[0] + e[1] * y[1] + e[2] * y[2]
        gz = e[0] * p[0] + e[1] * p[1] + e[2] * p[2]
        out.append((gx, gy, gz, v - 2.5 * bv))
    return out


def infrared():
    mw, mh = 512, 256
    old, young = march_galaxy(mw, mh)
    light = old + 0.25 * young
    light = np.asarray(Image.fromarray(light.astype(np.float32), 'F').resize((W, H),
                                                                          Image.BICUBIC))
    light = np.maximum(light, 0.0)
    # Tone curve: the sky far from the plane black, the bulge near white, the cusp at its
    # centre compressed.
    floor = np.percentile(light, 5)
    ref = np.percentile(light, 99.9) - floor
    soft = 0.08 * ref
    x = np.clip(np.arcsinh(np.maximum(light - floor, 0.0) / soft) / np.arcsinh(ref / soft), 0, 1)
    x = x ** 1.4
    glow = np.stack([255 * np.clip(1.05 * x, 0, 1), 255 * np.clip(0.8 * x ** 1.25, 0, 1),
                     255 * np.clip(0.55 * x ** 1.8, 0, 1)], 2) * 0.85

    # Red stars as small round spots.
    stars = np.zeros((H, W))
    yy, xx = np.mgrid[-3:4, -3:4]
    for gx, gy, gz, kmag in read_red_stars():
        lon = math.degrees(math.atan2(gy, gx)) % 360.0
        lat = math.degrees(math.asin(max(-1.0, min(1.0, gz))))
        cx = ((lon - 180.0) % 360.0) / 360.0 * W - 0.5
        cy = (90.0 - lat) / 180.0 * H - 0.5
        amp = min(1.0, (10 ** (-0.4 * (kmag + 1.0))) ** 0.5)
        sigma = 0.7 + 0.9 * amp
        ix, iy = int(round(cx)), int(round(cy))
        spot = amp * np.exp(-((xx + ix - cx) ** 2 + (yy + iy - cy) ** 2) / (2 * sigma * sigma))
        cols = (xx[0] + ix) % W
        rows = np.clip(yy[:, 0] + iy, 0, H - 1)
        stars[np.ix_(rows, cols)] += spot
    stars = np.clip(stars, 0, 1) * 255
    rgb = glow + np.stack([stars, 0.75 * stars, 0.55 * stars], 2)
    return rgb


def main():
    os.makedirs(ec.TEXTURES, exist_ok=True)
    normal = reproject_mellinger()
    mellinger = ('The Milky Way, full-sky panorama (c) Axel Mellinger, reprojected to galactic '
                 'coordinates')
    save_jpeg(normal, 'milkyway.jpg', mellinger)
    bright = 255.0 * np.clip(1.6 * (normal / 255.0) ** 0.7, 0.0, 1.0)
    save_jpeg(bright, 'milkyway2.jpg', mellinger + ', stretched')
    save_jpeg(infrared(), 'milkyway_IR.jpg',
              'SYNTHETIC infrared Milky Way: a model of the Galaxy and the red stars of hip.dat, '
              'not an observation')


if __name__ == '__main__':
    main()
