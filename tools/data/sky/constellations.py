#!/usr/bin/python3
"""Builds data/constellation_HIP.dat, data/constellation_names.dat and
data/constellation_names_jp.dat.

Figures (HIP polylines) from the western sky culture's index.json; label
points, Latin, English, genitive and Japanese names from d3-celestial's
constellations.json; boundaries from d3-celestial's J2000 polygons (stored
as right ascension in hours and declination in degrees).
"""
import json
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
        ring = parts[0] if len(parts) == 1 else join_rings(parts, rings["Oph"][0])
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
