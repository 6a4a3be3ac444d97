#!/usr/bin/python3
"""Draws a few illustrations over their stars and figure lines, placed the way
the program places them (centre, shortest rotation, scale, angle, mirrored
x), into PNG files for a person to look at:
  check_illustrations.py [output folder] [pictures...]
A picture is a file stem (an abbreviation, or serh and sert for Serpens) or
several joined by "+", drawn together in different colours with their
boundaries: "car+pup+vel" shows the ship cut into its three parts.
"""
import math
import os
import struct
import sys

import numpy as np
from PIL import Image, ImageDraw

import skycommon as sc
from illustrations import shortest_rotation


def read_cab(path):
    d = open(path, "rb").read()
    cx, cy, cz, scale, angle, n = struct.unpack_from("<5fi", d, 0)
    pts = np.frombuffer(d, "<f4", 2 * n, 24).reshape(-1, 2)
    m = struct.unpack_from("<i", d, 24 + 8 * n)[0]
    idx = np.frombuffer(d, "<i4", m, 28 + 8 * n)
    lines, cur = [], []
    for k in idx:
        if k < 0:
            lines.append(cur)
            cur = []
        else:
            cur.append(k)
    if cur:
        lines.append(cur)
    return np.array([cx, cy, cz]), scale, angle, pts, lines


def read_stars():
    d = open(os.path.join(sc.DATA, "hip.dat"), "rb").read()
    out = {}
    for i in range(0, len(d), 45):
        hip, ra, dec = struct.unpack_from("<iff", d, i)
        v = struct.unpack_from("<f", d, i + 28)[0]
        out[hip] = (np.array(sc.unit_vector(ra, dec)), v)
    return out


def read_figures():
    """Figure lines and boundary points (unit vectors) by abbreviation."""
    d = open(os.path.join(sc.DATA, "constellation_HIP.dat"), "rb").read()
    pos, out, bounds = 0, {}, {}
    while pos < len(d):
        strings = []
        for _ in range(6):
            n = d[pos]
            strings.append(d[pos + 1:pos + 1 + n].decode("cp932"))
            pos += 1 + n
        pos += 8
        lines = []
        nl = d[pos]
        pos += 1
        for _ in range(nl):
            c = d[pos]
            pos += 1
            lines.append(struct.unpack_from("<%di" % c, d, pos))
            pos += 4 * c
        nb = struct.unpack_from("<h", d, pos)[0]
        ring = np.frombuffer(d, "<f4", 2 * nb, pos + 2).reshape(-1, 2)
        pos += 2 + 8 * nb
        out[strings[0]] = lines
        bounds[strings[0]] = [np.array(sc.unit_vector(15.0 * ra, dec)) for ra, dec in ring]
    return out, bounds


MARKED = {27989, 32349, 91262, 65378}  # Betelgeuse, Sirius, Vega, Mizar in red
COLOURS = [(40, 110, 160), (200, 90, 200), (60, 190, 120), (220, 140, 40)]


def placed(stem):
    """The file's points on the sky (unit vectors), its polylines, centre and scale."""
    centre, scale, angle, pts, lines = read_cab(os.path.join(sc.DATA, "constellations", stem + ".cab"))
    c = centre / np.linalg.norm(centre)
    rot = shortest_rotation(c)
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    local = np.stack([-pts[:, 0], pts[:, 1]], 1)
    turned = np.stack([ca * local[:, 0] - sa * local[:, 1], sa * local[:, 0] + ca * local[:, 1],
                       np.zeros(len(local))], 1)
    return c + 2 * scale * (turned @ rot.T), lines, c, scale


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else sc.FETCH
    names = sys.argv[2:] or ["Ori", "UMa", "Car", "Sco", "Cyg", "Leo"]
    stars = read_stars()
    figures, bounds = read_figures()
    by_lower = {a.lower(): a for a in figures}
    for name in names:
        stems = [s.lower() for s in name.split("+")]
        files = [placed(stem) for stem in stems]
        abbrs = [by_lower["ser" if stem in ("serh", "sert") else stem] for stem in stems]
        # the first file's centre and the size of them all
        c = files[0][2]
        # view: gnomonic projection around the centre, east to the left (as seen from inside)
        east = np.cross([0.0, 0.0, 1.0], c)
        east /= np.linalg.norm(east)
        north = np.cross(c, east)

        def project(v):  # north up, east to the left
            v = v / np.dot(v, c)
            return np.array([-np.dot(v, east), np.dot(v, north)])

        img = Image.new("RGB", (700, 700))
        draw = ImageDraw.Draw(img)
        span = 1.2 * max(float(np.max(np.abs([project(v) for v in world]))) for world, _, _, _ in files)

        def px(p):
            return (350 + p[0] / span * 330, 350 - p[1] / span * 330)

        if len(files) > 1:
            for abbr in dict.fromkeys(abbrs):
                ring = [px(project(v)) for v in bounds[abbr] if np.dot(v, c) > 0.2]
                draw.line(ring + ring[:1], fill=(90, 90, 90))
        for (world, lines, _, _), colour in zip(files, COLOURS):
            for line in lines:
                if len(line) > 1:
                    draw.line([px(project(world[k])) for k in line], fill=colour)
        for abbr in dict.fromkeys(abbrs):
            for line in figures.get(abbr, []):
                seg = [px(project(stars[h][0])) for h in line if h in stars and np.dot(stars[h][0], c) > 0.2]
                if len(seg) > 1:
                    draw.line(seg, fill=(200, 200, 60))
        for hip, (v, mag) in stars.items():
            if mag < 5.0 and np.dot(v, c) > 0.5:
                x, y = px(project(v))
                r = max(1.0, 4.5 - mag)
                draw.ellipse([x - r, y - r, x + r, y + r], fill=(255, 80, 80) if hip in MARKED else (255, 255, 255))
        img.save(os.path.join(outdir, "illustration_%s.png" % name))
    print("wrote", ", ".join("illustration_%s.png" % a for a in names), "to", outdir)


if __name__ == "__main__":
    main()
