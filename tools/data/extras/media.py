"""Writes the media lists and the files they name, under media/:

- images.dat: two pictures made from the data set: an all-sky chart (stars of data/hip.dat to
  magnitude 6, the figures and boundaries of data/constellation_HIP.dat and the Milky Way of
  textures/milkyway.jpg, Hammer projection of the equatorial sky, north up, east to the left),
  and the model of the Galaxy of data/ourgalaxy_model.dat seen face-on.
- movies.dat: a turning Earth (textures/earth.jpg on an orthographic globe, one turn in eight
  seconds), encoded to WebM (VP9) with Debian's ffmpeg.
- audio.dat: two synthesised sounds, a chime and a soft drone, encoded to Ogg Vorbis with ffmpeg.

A list line holds five words without blanks: the two screen-list files (the second is used
while subtitles are shown), the kind (Image, Picture, Movie, Audio), the name the menus show and
a caption. Each screen-list file names one media file per screen, relative to the working folder;
a computer without network plays its first line.
"""
import math
import os
import struct
import subprocess
import tempfile
import wave

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import extrascommon as ec

FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'


def write_text(path, text):
    ec.write_atomic(path, text.encode('ascii'))


def screen_list(name, media_file):
    write_text(os.path.join(ec.MEDIA, name), 'media/' + media_file)


# --- All-sky chart ------------------------------------------------------------------------------

def hammer(ra_deg, dec_deg, width, height):
    """Hammer projection of the equatorial sky centred on RA 0h, east (growing RA) to the left."""
    lam = np.radians(((np.asarray(ra_deg) + 180.0) % 360.0) - 180.0)
    phi = np.radians(dec_deg)
    d = np.sqrt(1 + np.cos(phi) * np.cos(lam / 2))
    x = 2 * math.sqrt(2) * np.cos(phi) * np.sin(lam / 2) / d
    y = math.sqrt(2) * np.sin(phi) / d
    px = width / 2 - x / (2 * math.sqrt(2)) * (width / 2 - 8)
    py = height / 2 - y / math.sqrt(2) * (height / 2 - 8)
    return px, py


def inverse_hammer(px, py, width, height):
    x = -(px - width / 2) / (width / 2 - 8) * 2 * math.sqrt(2)
    y = -(py - height / 2) / (height / 2 - 8) * math.sqrt(2)
    inside = (x / 2) ** 2 + y ** 2 <= 2.0
    z = np.sqrt(np.clip(1 - (x / 4) ** 2 - (y / 2) ** 2, 0, 1))
    lam = 2 * np.arctan2(z * x, 2 * (2 * z * z - 1))
    phi = np.arcsin(np.clip(z * y, -1, 1))
    return np.degrees(lam) % 360.0, np.degrees(phi), inside


def read_stars():
    data = open(os.path.join(ec.DATA, 'hip.dat'), 'rb').read()
    stars = {}
    for off in range(0, len(data) - 44, 45):
        hip, ra, dec, plx, err, f1, f2, v, bv = struct.unpack_from('<i8f', data, off)
        stars[hip] = (ra, dec, v, bv)
    return stars


def read_constellations():
    data = open(os.path.join(ec.DATA, 'constellation_HIP.dat'), 'rb').read()
    off = 0
    out = []
    while off < len(data):
        for _ in range(6):
            off += 1 + data[off]
        off += 8
        lines = []
        count = data[off]
        off += 1
        for _ in range(count):
            n = data[off]
            off += 1
            lines.append(struct.unpack_from('<%di' % n, data, off))
            off += 4 * n
        (ring_count,) = struct.unpack_from('<h', data, off)
        off += 2
        ring = [struct.unpack_from('<ff', data, off + 8 * i) for i in range(ring_count)]
        off += 8 * ring_count
        out.append((lines, [(h * 15.0, d) for h, d in ring]))
    return out


def star_colour(bv):
    t = 4600.0 * (1 / (0.92 * bv + 1.7) + 1 / (0.92 * bv + 0.62))
    if t > 9000:
        return (170, 190, 255)
    if t > 6500:
        return (220, 228, 255)
    if t > 5200:
        return (255, 244, 220)
    if t > 4000:
        return (255, 215, 160)
    return (255, 180, 120)


def sky_chart(path):
    scale = 2
    width, height = 1600 * scale, 800 * scale
    # The Milky Way from our own galactic map, as a faint background.
    mw = np.asarray(Image.open(os.path.join(ec.TEXTURES, 'milkyway.jpg')).convert('RGB'),
                    dtype=np.float64)
    ys, xs = np.mgrid[0:height // 4, 0:width // 4]
    ra, dec, inside = inverse_hammer(xs * 4 + 2.0, ys * 4 + 2.0, width, height)
    e = np.stack([np.cos(np.radians(dec)) * np.cos(np.radians(ra)),
                  np.cos(np.radians(dec)) * np.sin(np.radians(ra)), np.sin(np.radians(dec))], -1)
    c, y, p = ec.galactic_axes()
    gx, gy, gz = e @ np.array(c), e @ np.array(y), e @ np.array(p)
    lon = np.degrees(np.arctan2(gy, gx)) % 360.0
    lat = np.degrees(np.arcsin(np.clip(gz, -1, 1)))
    mu = ((((lon - 180.0) % 360.0) / 360.0) * mw.shape[1]).astype(int) % mw.shape[1]
    mv = np.clip(((90.0 - lat) / 180.0 * mw.shape[0]).astype(int), 0, mw.shape[0] - 1)
    back = np.where(inside[..., None], np.array([8, 12, 34]) + 0.8 * mw[mv, mu], 0)
    image = Image.fromarray(np.clip(back, 0, 255).astype(np.uint8), 'RGB').resize(
        (width, height), Image.BILINEAR)
    draw = ImageDraw.Draw(image)

    def line(points, colour, w):
        for (r1, d1), (r2, d2) in zip(points, points[1:]):
            steps = max(2, int(math.hypot(((r2 - r1 + 180) % 360) - 180, d2 - d1)))
            rr = np.linspace(0, 1, steps)
            ras = r1 + (((r2 - r1 + 180) % 360) - 180) * rr
            decs = d1 + (d2 - d1) * rr
            x, yv = hammer(ras, decs, width, height)
            seg = list(zip(x, yv))
            for a, b in zip(seg, seg[1:]):
                if abs(a[0] - b[0]) < width / 3:
                    draw.line([a, b], fill=colour, width=w)

    for dec_line in range(-60, 90, 30):
        line([(ra_, dec_line) for ra_ in range(0, 361, 5)], (40, 60, 100), scale)
    for ra_line in range(0, 360, 30):
        line([(ra_line, d) for d in range(-90, 91, 5)], (40, 60, 100), scale)
    line([(ra_, 0) for ra_ in range(0, 361, 5)], (70, 100, 150), scale)

    stars = read_stars()
    for lines, ring in read_constellations():
        line(ring + ring[:1], (60, 70, 90), scale)
        for poly in lines:
            pts = [stars[h][:2] for h in poly if h in stars]
            line(pts, (95, 140, 190), scale)
    for ra, dec, v, bv in sorted(stars.values(), key=lambda s: -s[2]):
        if v > 6.0:
            continue
        x, yv = hammer(ra, dec, width, height)
        r = scale * max(0.6, 3.2 - 0.5 * v)
        draw.ellipse([x - r, yv - r, x + r, yv + r], fill=star_colour(bv))
    font = ImageFont.truetype(FONT, 13 * scale)
    for ra_h in range(0, 24, 2):
        x, yv = hammer(ra_h * 15.0, 0.0, width, height)
        draw.text((x + 3 * scale, yv + 2 * scale), '%dh' % ra_h, fill=(120, 150, 200), font=font)
    image = image.resize((width // scale, height // scale), Image.LANCZOS)
    image.save(path, 'JPEG', quality=85)


# --- The Galaxy model face-on -------------------------------------------------------------------

def galaxy_face_on(path):
    data = open(os.path.join(ec.DATA, 'ourgalaxy_model.dat'), 'rb').read()
    n = 512 * 512
    bright = np.frombuffer(data, '<f4', n, 8).reshape(512, 512)
    dust = np.frombuffer(data, '<f4', n, 8 + 4 * n + 8).reshape(512, 512)
    bright = np.minimum(0.7 * bright + 0.3, 1.0)
    dust = np.clip(dust, 0, 1)
    size = 1024
    half = 16000.0
    k = math.sqrt(138.5 ** 2 + 68.0 ** 2) / 8000.0
    th = math.atan2(68.0, 138.5)
    cs, sn = k * math.cos(th), k * math.sin(th)
    coords = (np.arange(size) + 0.5) / size * 2 * half - half
    x = coords[None, :] * np.ones((size, 1))
    y = -coords[:, None] * np.ones((1, size))      # galactic y up in the picture
    px = cs * x - sn * y + 256.5
    py = sn * x + cs * y + 295.5
    inside = (px >= 0) & (px < 512) & (py >= 0) & (py < 512)
    ix = np.clip(px.astype(int), 0, 511)
    iy = np.clip(py.astype(int), 0, 511)
    b = np.where(inside, bright[iy, ix], 0.3)
    d = np.where(inside, dust[iy, ix], 0.0)
    r = np.hypot(x, y)
    young = b * np.exp(-r / 3800.0) * 2.0
    old = 0.45 * np.exp(-r / 3800.0) + 2.2 * np.exp(-7.669 * (np.maximum(r, 50) / 2700.0) ** 0.25) * 60
    absorb = np.exp(-1.5 * d * np.exp(-r / 7000.0))
    rgb = (np.stack([0.75 * young + 1.0 * old, 0.85 * young + 0.82 * old, 1.0 * young + 0.55 * old],
                    -1) * absorb[..., None])
    rgb = 255 * np.clip(np.arcsinh(rgb * 3) / np.arcsinh(3 * np.percentile(rgb, 99.8)), 0, 1)
    image = Image.fromarray(rgb.astype(np.uint8), 'RGB')
    draw = ImageDraw.Draw(image)
    sun = (size / 2 + (-8000.0) / (2 * half) * size, size / 2)
    draw.ellipse([sun[0] - 5, sun[1] - 5, sun[0] + 5, sun[1] + 5], outline=(255, 230, 90), width=2)
    font = ImageFont.truetype(FONT, 22)
    draw.text((sun[0] - 22, sun[1] + 10), 'Sun', fill=(255, 230, 90), font=font)
    draw.line([(40, size - 40), (40 + size * 5000 / (2 * half), size - 40)], fill=(200, 200, 200),
              width=3)
    draw.text((40, size - 72), '5 kpc', fill=(200, 200, 200), font=font)
    image.save(path, 'JPEG', quality=85)


# --- Turning Earth ------------------------------------------------------------------------------

def earth_movie(path, size=360, fps=24, seconds=8):
    tex = np.asarray(Image.open(os.path.join(ec.TEXTURES, 'earth.jpg')).convert('RGB'),
                     dtype=np.float64)
    th, tw = tex.shape[:2]
    c = (np.arange(size) + 0.5) / size * 2.2 - 1.1
    x, y = np.meshgrid(c, -c)
    rho2 = x * x + y * y
    disk = rho2 <= 1.0
    z = np.sqrt(np.clip(1 - rho2, 0, 1))
    tilt = math.radians(23.44)
    # rotate the view so that the north pole leans toward the viewer a little
    y2 = y * math.cos(tilt * 0.5) + z * math.sin(tilt * 0.5)
    z2 = -y * math.sin(tilt * 0.5) + z * math.cos(tilt * 0.5)
    lat = np.degrees(np.arcsin(np.clip(y2, -1, 1)))
    light = np.clip(0.25 + 0.85 * (0.6 * x + 0.2 * y + 0.77 * z), 0.08, 1.0)
    frames = fps * seconds
    with tempfile.TemporaryDirectory() as tmp:
        for f in range(frames):
            # the surface moves from west to east: the central meridian falls back over time
            lon = np.degrees(np.arctan2(x, z2)) - 360.0 * f / frames - 180.0
            u = ((lon + 180.0) % 360.0) / 360.0 * tw
            v = (90.0 - lat) / 180.0 * th
            col = tex[np.clip(v.astype(int), 0, th - 1), np.clip(u.astype(int), 0, tw - 1)]
            img = np.where(disk[..., None], col * light[..., None], 0)
            Image.fromarray(np.clip(img, 0, 255).astype(np.uint8), 'RGB').save(
                os.path.join(tmp, 'f%04d.png' % f))
        subprocess.run(['ffmpeg', '-v', 'error', '-y', '-framerate', str(fps), '-i',
                        os.path.join(tmp, 'f%04d.png'), '-c:v', 'libvpx-vp9', '-b:v', '0',
                        '-crf', '40', '-pix_fmt', 'yuv420p', '-threads', '1', '-an', '-map_metadata', '-1',
                        '-fflags', '+bitexact', '-flags:v', '+bitexact',
                        path + '.tmp.webm'], check=True)
    os.replace(path + '.tmp.webm', path)


# --- Sounds -------------------------------------------------------------------------------------

def encode_ogg(samples, rate, path):
    pcm = (np.clip(samples, -1, 1) * 32000).astype('<i2')
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'sound.wav')
        with wave.open(wav, 'wb') as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(pcm.tobytes())
        subprocess.run(['ffmpeg', '-v', 'error', '-y', '-i', wav, '-c:a', 'libvorbis', '-q:a', '3',
                        '-map_metadata', '-1', '-fflags', '+bitexact', path + '.tmp.ogg'],
                       check=True)
    os.replace(path + '.tmp.ogg', path)


def chime(rate=44100, seconds=4.0):
    t = np.arange(int(rate * seconds)) / rate
    out = np.zeros_like(t)
    for start, f0 in ((0.0, 880.0), (0.35, 1318.5), (0.7, 1760.0)):
        tt = np.clip(t - start, 0, None)
        on = t >= start
        for k, a in ((1, 1.0), (2.76, 0.35), (5.4, 0.15)):
            out += on * a * np.sin(2 * math.pi * f0 * k * tt) * np.exp(-tt * (1.6 + k))
    return 0.3 * out / np.max(np.abs(out)) * 3


def drone(rate=44100, seconds=10.0):
    t = np.arange(int(rate * seconds)) / rate
    out = np.zeros_like(t)
    for f0, a in ((110.0, 1.0), (164.81, 0.6), (220.0, 0.45), (329.63, 0.25)):
        out += a * np.sin(2 * math.pi * f0 * t + 0.8 * np.sin(2 * math.pi * 0.11 * t))
    env = np.minimum(1, t / 2.0) * np.minimum(1, (seconds - t) / 2.0)
    return 0.25 * out / np.max(np.abs(out)) * env


def main():
    os.makedirs(ec.MEDIA, exist_ok=True)
    sky_chart(os.path.join(ec.MEDIA, 'allsky_chart.jpg'))
    galaxy_face_on(os.path.join(ec.MEDIA, 'galaxy_model.jpg'))
    earth_movie(os.path.join(ec.MEDIA, 'earth_turning.webm'))
    encode_ogg(chime(), 44100, os.path.join(ec.MEDIA, 'chime.ogg'))
    encode_ogg(drone(), 44100, os.path.join(ec.MEDIA, 'drone.ogg'))

    screen_list('allsky_chart.txt', 'allsky_chart.jpg')
    screen_list('galaxy_model.txt', 'galaxy_model.jpg')
    screen_list('earth_turning.txt', 'earth_turning.webm')
    screen_list('chime.txt', 'chime.ogg')
    screen_list('drone.txt', 'drone.ogg')
    write_text(os.path.join(ec.MEDIA, 'images.dat'),
               'allsky_chart.txt allsky_chart.txt Image AllSkyChart Stars-figures-and-the-Milky-Way\n'
               'galaxy_model.txt galaxy_model.txt Picture OurGalaxy The-Galaxy-model-face-on\n')
    write_text(os.path.join(ec.MEDIA, 'movies.dat'),
               'earth_turning.txt earth_turning.txt Movie TurningEarth One-day-in-eight-seconds\n')
    write_text(os.path.join(ec.MEDIA, 'audio.dat'),
               'chime.txt chime.txt Audio Chime Three-bell-tones\n'
               'drone.txt drone.txt Audio Drone A-quiet-drone\n')
    for name in sorted(os.listdir(ec.MEDIA)):
        print('media/%s: %d bytes' % (name, os.path.getsize(os.path.join(ec.MEDIA, name))))


if __name__ == '__main__':
    main()
