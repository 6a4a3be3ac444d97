#!/usr/bin/python3
"""Builds data/globular_cluster.dat from the Harris catalogue (2010 edition)
and data/GC_model.dat, a star-by-star model of M13.

globular_cluster.dat, 40 bytes a cluster: name (12 bytes, NUL padded), RA and
Dec (J2000, degrees), distance (pc), integrated absolute magnitude M_V,t (the
first unused float), size = half-light radius in parsecs, intrinsic integrated B-V (B-V minus E(B-V);
0.65 when the catalogue has no colour), metallicity [Fe/H] (the
second unused float).

GC_model.dat: a Plummer sphere (scale radius = the cluster's half-light
radius, the unit of the positions) of stars drawn from a schematic
colour-magnitude diagram of a metal-poor old cluster at M13's distance
modulus ((m-M)V 14.33): main sequence, subgiants, red giants, a blue
horizontal branch and asymptotic giants; fixed seed.
"""
import math
import os
import struct

import skycommon as sc

MODEL_STARS = 60000
MODEL_SEED = 13
M13_MODULUS = 14.33
M13_REDDENING = 0.02


def parts():
    lines = open(os.path.join(sc.SOURCES, "harris-mwgc", "mwgc.dat"), encoding="latin-1").read().split("\n")
    starts = [i for i, l in enumerate(lines) if l.strip().startswith("ID ")]
    tables = []
    for s in starts:
        header = lines[s]
        rows = []
        for l in lines[s + 1:]:
            if l.startswith("____"):
                break
            if l.strip():
                rows.append(l)
        tables.append((header, rows))
    return tables


def columns(template):
    """Column spans taken from a row that has every value (NGC 104): each value
    is right-aligned and ends where that row's value ends."""
    spans, start = [], 12
    for i in range(12, len(template)):
        if template[i] != " " and (i + 1 == len(template) or template[i + 1] == " "):
            spans.append((start, i + 1))
            start = i + 1
    return spans


def values(row, spans):
    out = []
    for a, b in spans:
        try:
            out.append(float(row[a:b].strip()))
        except ValueError:
            out.append(None)
    return out


def main():
    sc.ensure_dirs()
    (h1, rows1), (h2, rows2), (h3, rows3) = parts()
    spans2 = columns(rows2[0])
    spans3 = columns(rows3[0])
    colour = {r[:12].strip(): values(r, spans2) for r in rows2}
    structure = {r[:12].strip(): values(r, spans3) for r in rows3}
    out = bytearray()
    names = []
    for r in rows1:
        name = r[:12].strip()
        tok = r[25:].split()
        ra = (int(tok[0]) + int(tok[1]) / 60 + float(tok[2]) / 3600) * 15
        sign = -1 if tok[3].startswith("-") else 1
        dec = sign * (abs(int(tok[3])) + int(tok[4]) / 60 + float(tok[5]) / 3600)
        dist = float(tok[8]) * 1000.0
        # part II: [Fe/H] wt E(B-V) V_HB (m-M)V V_t M_V,t U-B B-V V-R V-I spt ellip
        feh, _, ebv, _, _, _, mv, _, bv = colour[name][:9]
        # part III: v_r +/- v_LSR sig_v +/- c r_c r_h ...
        rh = structure[name][7]
        # intrinsic colour: the program reddens the clusters with its own dust model
        bv = bv - (ebv or 0.0) if bv is not None else 0.65
        size = (rh or 1.0) * dist * math.pi / (180 * 60)
        encoded = name.encode("ascii")
        assert len(encoded) < 12, name
        out += encoded.ljust(12, b"\0") + struct.pack("<7f", ra, dec, dist, mv or 0.0, size, bv, feh or 0.0)
        names.append(name)
    sc.write_atomic(os.path.join(sc.DATA, "globular_cluster.dat"), bytes(out))
    print("globular_cluster.dat: %d clusters" % len(names))
    write_model()


def sample_star(rng):
    """(V, B-V) of one star of the schematic colour-magnitude diagram."""
    u = rng.uniform()
    m = M13_MODULUS
    e = M13_REDDENING
    if u < 0.70:    # main sequence, M_V 4.2 .. 8.7, more stars towards the faint end
        t = rng.uniform() ** 0.7
        mv = 4.2 + 4.5 * t
        bv = 0.40 + 0.20 * (mv - 4.2) + 0.03 * rng.normal()
    elif u < 0.78:  # subgiants
        t = rng.uniform()
        mv = 4.2 - 1.0 * t
        bv = 0.42 + 0.25 * t + 0.02 * rng.normal()
    elif u < 0.955:  # red giants, M_V 3.2 .. -2.4, fewer towards the tip
        t = 1 - rng.uniform() ** 0.35
        mv = 3.2 - 5.6 * t
        bv = 0.67 + 0.85 * t ** 1.6 + 0.03 * rng.normal()
    elif u < 0.99:  # blue horizontal branch
        mv = 0.55 + 0.9 * rng.uniform() ** 2
        bv = -0.15 + 0.3 * rng.uniform()
    else:            # asymptotic giants
        t = rng.uniform()
        mv = 0.3 - 1.8 * t
        bv = 0.75 + 0.5 * t + 0.03 * rng.normal()
    return mv + m, bv + e


def write_model():
    rng = sc.Lcg(MODEL_SEED)
    out = bytearray(struct.pack("<i", MODEL_STARS))
    for _ in range(MODEL_STARS):
        while True:  # Plummer radius (scale 1), cut at 15 scale radii
            r = 1.0 / math.sqrt(rng.uniform() ** (-2.0 / 3.0) - 1.0)
            if r < 15.0:
                break
        z = rng.range(-1.0, 1.0)
        phi = rng.range(0.0, 2 * math.pi)
        s = math.sqrt(1 - z * z)
        v, bv = sample_star(rng)
        out += struct.pack("<5f", r * s * math.cos(phi), r * s * math.sin(phi), r * z, v, bv)
    sc.write_atomic(os.path.join(sc.DATA, "GC_model.dat"), bytes(out))
    print("GC_model.dat: %d stars" % MODEL_STARS)


if __name__ == "__main__":
    main()
