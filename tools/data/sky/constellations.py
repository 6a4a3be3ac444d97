#!/usr/bin/python3
"""Builds data/constellation_HIP.dat, data/constellation_names.dat and
data/constellation_names_jp.dat.

Figures (HIP polylines) from the western sky culture's index.json; label
points, Latin, English, genitive and Japanese names from d3-celestial's
constellations.json; boundaries from d3-celestial's J2000 polygons (stored
as right ascension in hours and declination in degrees).

The boundaries run along the parallels and hour circles of B1875. The drawing joins
consecutive points by straight lines, which follow great circles: right for the hour
circles, but up to 2.4 degrees off a long parallel near a pole. Every parallel edge is
therefore split into steps of at most one degree along its small circle round the B1875
pole, so the drawn lines keep to the boundary and meet the neighbours' lines.
"""
import json
import math
import os
import struct

import skycommon as sc


def lp_string(text):
    b = sc.cp932(text)
    assert len(b) < 256
    return struct.pack("<B", len(b)) + b


def rings_by_constellation():
    bounds = json.load(open(os.path.join(sc.D3, "constellations.bounds.json")))
    rings = {}
    for feat in bounds["features"]:
        geom = feat["geometry"]
        polys = [geom["coordinates"]] if geom["type"] == "Polygon" else geom["coordinates"]
        for poly in polys:
            ring = [(sc.ra_from_lon(lon), dec) for lon, dec in poly[0]]
            if ring[0] == ring[-1]:
                ring.pop()
            rings.setdefault(feat["id"], []).append(ring)
    return rings


def same_point(a, b):
    dra = abs(a[0] - b[0])
    dra = min(dra, 360 - dra)
    return dra < 1e-3 and abs(a[1] - b[1]) < 1e-3


def join_rings(parts, neighbour):
    """One closed loop through several rings of one constellation (Serpens):
    the loop walks from one ring to the next along the boundary of the
    neighbour that touches both, and back the same way, so the connecting
    segments lie on boundary lines that are drawn anyway."""
    first, second = parts
    for oi, op in enumerate(neighbour):
        ia = next((i for i, p in enumerate(first) if same_point(p, op)), None)
        if ia is None:
            continue
        for oj, oq in enumerate(neighbour):
            jb = next((j for j, p in enumerate(second) if same_point(p, oq)), None)
            if jb is None or oj == oi:
                continue
            n = len(neighbour)
            fwd = [neighbour[(oi + k) % n] for k in range(1, (oj - oi) % n)]
            bwd = [neighbour[(oi - k) % n] for k in range(1, (oi - oj) % n)]
            path = fwd if len(fwd) <= len(bwd) else bwd
            ring1 = first[ia:] + first[:ia] + [first[ia]]
            ring2 = second[jb:] + second[:jb] + [second[jb]]
            return ring1 + path + ring2 + path[::-1]
    raise SystemExit("no shared boundary vertex for the joined constellation")


def b1875_pole():
    """J2000 unit vector of the north pole of B1875 (IAU 1976 precession, Lieske 1977)."""
    t = (2405889.258550475 - sc.J2000) / 36525.0  # B1875.0 in Julian centuries from J2000
    arcsec = math.pi / (180 * 3600)
    zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t ** 3) * arcsec
    theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t ** 3) * arcsec
    # the third row of the precession matrix Rz(-z) Ry(theta) Rz(-zeta) (z drops out)
    return (math.sin(theta) * math.cos(zeta), -math.sin(theta) * math.sin(zeta), math.cos(theta))


POLE_1875 = b1875_pole()
MAX_STEP_DEG = 1.0


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def ra_dec(v):
    return math.degrees(math.atan2(v[1], v[0])) % 360.0, math.degrees(math.asin(max(-1.0, min(1.0, v[2]))))


def densify(ring):
    """The loop with every edge along a B1875 parallel split into steps of at most
    MAX_STEP_DEG degrees of arc on that parallel."""
    out = []
    p = POLE_1875
    for i, a in enumerate(ring):
        b = ring[(i + 1) % len(ring)]
        out.append(a)
        va, vb = sc.unit_vector(*a), sc.unit_vector(*b)
        ha, hb = dot(va, p), dot(vb, p)  # sines of the B1875 declinations
        if abs(math.degrees(math.asin(ha) - math.asin(hb))) > 2e-3:
            continue  # an hour circle: a great circle already
        # azimuths about the pole, from the components perpendicular to it
        ua = tuple(x - ha * y for x, y in zip(va, p))
        ub = tuple(x - hb * y for x, y in zip(vb, p))
        turn = math.atan2(dot(cross(ua, ub), p), dot(ua, ub))
        steps = math.ceil(abs(math.degrees(turn)) * math.sqrt(max(0.0, 1 - ha * ha)) / MAX_STEP_DEG)
        for k in range(1, steps):
            ang = turn * k / steps
            c, s_ = math.cos(ang), math.sin(ang)
            pxv = cross(p, va)
            v = tuple(x * c + y * s_ + z * dot(p, va) * (1 - c) for x, y, z in zip(va, pxv, p))
            out.append(ra_dec(v))
    return out


def main():
    sc.ensure_dirs()
    culture = json.load(open(os.path.join(sc.SOURCES, "skyculture-western", "index.json"), encoding="utf-8"))
    # the sky culture spells TrA "Tra": match abbreviations without case
    by_lower = {a.lower(): a for a in sc.CONSTELLATIONS}
    figures = {by_lower[c["iau"].lower()]: [[x for x in line if isinstance(x, int)] for line in c["lines"]]
               for c in culture["constellations"]}
    info = {}
    for feat in json.load(open(os.path.join(sc.D3, "constellations.json"), encoding="utf-8"))["features"]:
        info.setdefault(feat["id"], feat)
    rings = rings_by_constellation()

    out = bytearray()
    en_lines, jp_lines = [], []
    for abbr in sc.CONSTELLATIONS:
        p = info[abbr]["properties"]
        lon, dec = info[abbr]["geometry"]["coordinates"]
        out += lp_string(abbr)
        out += lp_string(abbr.upper())
        out += lp_string(sc.ascii_name(p["gen"]))
        name = sc.ascii_name(p["name"])
        assert len(name) <= 29
        out += lp_string(name)
        out += lp_string(sc.ascii_name(p["en"]))
        out += lp_string("")
        out += struct.pack("<ff", sc.ra_from_lon(lon), dec)
        lines = [l for l in figures[abbr] if l]
        assert len(lines) < 256
        out += struct.pack("<B", len(lines))
        for line in lines:
            assert len(line) < 256
            out += struct.pack("<B", len(line)) + struct.pack("<%di" % len(line), *line)
        parts = rings[abbr]
        ring = densify(parts[0] if len(parts) == 1 else join_rings(parts, rings["Oph"][0]))
        assert len(ring) < 32768
        out += struct.pack("<h", len(ring))
        for ra, d in ring:
            out += struct.pack("<ff", ra / 15.0, d)
        en_lines.append(b"%s %s" % (abbr.encode(), name.encode()))
        jp_lines.append(abbr.encode() + b" " + sc.cp932(p["ja"]))
    sc.write_atomic(os.path.join(sc.DATA, "constellation_HIP.dat"), bytes(out))
    sc.write_atomic(os.path.join(sc.DATA, "constellation_names.dat"), b"\n".join(en_lines) + b"\n")
    sc.write_atomic(os.path.join(sc.DATA, "constellation_names_jp.dat"), b"\n".join(jp_lines) + b"\n")
    print("constellation_HIP.dat: 88 constellations, %d bytes" % len(out))


if __name__ == "__main__":
    main()
