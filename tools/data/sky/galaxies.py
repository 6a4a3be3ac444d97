#!/usr/bin/python3
"""Builds data/NBG.dat, data/nearby_galaxy_names.dat (+ _jp) and
textures/galaxy_class.png.

The galaxies within 40 Mpc of the Sun come from the galaxy catalogue of the
celestia staging folder (RA hours, Dec degrees, distance and radius in light
years, absolute magnitude, Hubble type).  Record fields: RA and Dec in degrees,
distance in parsecs, apparent diameter in arc minutes, absolute magnitude
(the unused fifth float), class code, group code (11 for the Virgo cluster
core), catalogue letter ('N' NGC, 'U' UGC, 'P' PGC, '*' other with a running
number) and number.  Names: Messier numbers, the common names of
d3-celestial's deep-sky name list (English and Japanese) and the proper names
of the source catalogue.
"""
import json
import math
import os
import re
import struct

import skycommon as sc

LY_PER_PC = sc.LY_PER_PC
MAX_DISTANCE_PC = 40.0e6
ARCMIN_PER_RAD = 180.0 / math.pi * 60.0
VIRGO_CORE_DEG = 6.0           # around M87
VIRGO_DISTANCE_PC = (12.0e6, 25.0e6)

# Class codes of the nearby-galaxy records and the pictures of galaxy_class.png:
# 0 unknown, 1 elliptical, 2 lenticular, 3 early spiral (Sa, Sb), 4 irregular,
# 5 barred spiral, 6 late spiral (Sc), 7 the Andromeda Galaxy.
CATALOGUE_PREFIX = {"N": "NGC", "U": "UGC", "P": "PGC"}
ABBREVIATED = {"LMC": "Large Magellanic Cloud", "SMC": "Small Magellanic Cloud", "WLM": "Wolf-Lundmark-Melotte"}


def class_code(hubble):
    if hubble.startswith("E"):
        return 1
    if hubble == "S0":
        return 2
    if hubble in ("Sa", "Sb"):
        return 3
    if hubble == "Irr":
        return 4
    if hubble.startswith("SB"):
        return 5
    if hubble == "Sc":
        return 6
    return 0


def read_catalogue():
    text = open(os.path.join(sc.SOURCES, "celestia", "galaxies.dsc"), encoding="utf-8").read()
    for names, body in re.findall(r'Galaxy\s+"([^"]*)"\s*\{([^}]*)\}', text):
        def value(key):
            m = re.search(r"\b%s\s+([-+\d.eE]+)" % key, body)
            return float(m.group(1)) if m else None
        m = re.search(r'Type\s+"([^"]*)"', body)
        yield {"names": [n.strip() for n in names.split(":")], "type": m.group(1) if m else "",
               "ra": value("RA") * 15.0, "dec": value("Dec"), "distance": value("Distance") / LY_PER_PC,
               "radius": value("Radius") / LY_PER_PC, "absmag": value("AbsMag") or 0.0}


def designation(names):
    for prefix, letter in (("NGC", "N"), ("UGC", "U"), ("PGC", "P")):
        for n in names:
            m = re.fullmatch(prefix + r"\s*(\d+)", n)
            if m:
                return letter, int(m.group(1))
    return None


def main():
    sc.ensure_dirs()
    dso = json.load(open(os.path.join(sc.D3, "dsonames.json"), encoding="utf-8"))
    m87 = (187.7059, 12.3911)
    records, names = [], []
    other = 0
    used = set()
    for g in read_catalogue():
        if g["distance"] <= 0 or g["distance"] > MAX_DISTANCE_PC or g["names"][0] == "Milky Way":
            continue
        des = designation(g["names"])
        if des in used:
            continue  # the source lists a few galaxies twice (e.g. DDO 88 = UGC 5889)
        if des is None:
            other += 1
            des = ("*", other)
        used.add(des)
        code = class_code(g["type"])
        messier = next((int(n[1:]) for n in (x.replace(" ", "") for x in g["names"])
                        if re.fullmatch(r"M\d+", n)), 0)
        if des == ("N", 224):
            code = 7
        diameter = 2.0 * g["radius"] / g["distance"] * ARCMIN_PER_RAD
        near_virgo = sep(g["ra"], g["dec"], *m87) < VIRGO_CORE_DEG
        group = 11 if near_virgo and VIRGO_DISTANCE_PC[0] <= g["distance"] <= VIRGO_DISTANCE_PC[1] else 0
        records.append(struct.pack("<fffffBBci", g["ra"], g["dec"], g["distance"], diameter, g["absmag"],
                                   code, group, des[0].encode(), des[1]))

        # names: Messier number, then the common name lists
        key_ngc = next((n for n in g["names"] if re.fullmatch(r"(NGC|IC) \d+", n)), None)
        common = dso.get(key_ngc, {}) if key_ngc else {}
        proper = next((ABBREVIATED.get(n, n) for n in g["names"] if n in ABBREVIATED or re.search(r"[A-Za-z][a-z]{2}", n)
                       and not re.match(r"(UGCA|KKs|KKSG|HIPASSJ|LeG|Mai|Cas|Cam|Arp) ", n)), None)
        display = common.get("name") if "roup" not in common.get("name", "roup") else None
        display = display or proper
        if messier:
            key = "M%d" % messier
        elif proper and g["names"][0] in ABBREVIATED:
            key = g["names"][0]
        elif display and len(sc.ascii_name(display)) <= 20:
            key = sc.ascii_name(display)
        elif display and des[0] in CATALOGUE_PREFIX:
            key = "%s %d" % (CATALOGUE_PREFIX[des[0]], des[1])  # a long name is shown, not typed
        else:
            continue
        display = sc.ascii_name(display) if display else key
        if messier and not display.startswith("M%d" % messier):
            display = "%s (M%d)" % (display, messier) if display != key else key
        ja = common.get("ja")
        names.append((des, key, display, ja))

    sc.write_atomic(os.path.join(sc.DATA, "NBG.dat"), b"".join(records))
    en, jp = ["% letter (0), number (1-7), mark (9), name (10-29), display name (30-90)"], []
    jp.append(en[0].encode())
    # A common name of several galaxies (a pair or a group: "Antennae", "Leo Quartet") names
    # each of them with its catalogue designation, so that every target name is unique.
    counts = {}
    for n in names:
        counts[n[1]] = counts.get(n[1], 0) + 1
    prefix = CATALOGUE_PREFIX
    unique = []
    for (letter, num), key, display, ja in names:
        if counts[key] > 1:
            cat = "%s %d" % (prefix.get(letter, ""), num) if letter in prefix else "%s%d" % (letter, num)
            display = "%s (%s)" % (display, cat)
            ja = "%s (%s)" % (ja, cat) if ja else None
            key = cat
        unique.append(((letter, num), key, display, ja))
    names = unique
    for (letter, num), key, display, ja in names:
        head = "%s%-7d %s%-20s" % (letter, num, "*", key)
        en.append((head + display[:61]).rstrip())
        shown = b""
        for ch in (ja or display):
            b = sc.cp932(ch)
            if len(shown) + len(b) > 61:
                break
            shown += b
        jp.append(head.encode() + shown)
    sc.write_atomic(os.path.join(sc.DATA, "nearby_galaxy_names.dat"), ("\n".join(en) + "\n").encode("ascii"))
    sc.write_atomic(os.path.join(sc.DATA, "nearby_galaxy_names_jp.dat"), b"\n".join(jp) + b"\n")
    print("NBG.dat: %d galaxies within %.0f Mpc (%d Virgo core); names: %d (%d Japanese)"
          % (len(records), MAX_DISTANCE_PC / 1e6, sum(1 for r in records if r[21] == 11),
             len(names), sum(1 for n in names if n[3])))
    draw_class_strip()


def sep(ra1, dec1, ra2, dec2):
    a1, d1, a2, d2 = map(math.radians, (ra1, dec1, ra2, dec2))
    c = math.sin(d1) * math.sin(d2) + math.cos(d1) * math.cos(d2) * math.cos(a1 - a2)
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def draw_class_strip():
    """Eight 128 x 128 class pictures side by side (RGB, black background,
    drawn additively): a faint blob, an elliptical, a lenticular, an early
    spiral, an irregular, a barred spiral, a late spiral and a large tilted
    spiral for the Andromeda Galaxy."""
    import numpy as np
    from PIL import Image
    size = 128
    y, x = np.mgrid[0:size, 0:size].astype(np.float64)
    x = (x + 0.5) / size * 2 - 1
    y = (y + 0.5) / size * 2 - 1
    rng = np.random.default_rng(8)
    pictures = []

    def edge(r):
        return np.clip((0.98 - r) / 0.3, 0, 1) ** 2

    def disc(tilt, rot):
        c, s = math.cos(rot), math.sin(rot)
        u = c * x + s * y
        v = (-s * x + c * y) / tilt
        return u, v

    def spiral(arms, pitch, tilt, rot, bar=0.0, armwidth=0.35, core=0.18):
        u, v = disc(tilt, rot)
        r = np.hypot(u, v) + 1e-6
        phi = np.arctan2(v, u)
        phase = arms * (phi - np.log(r / 0.2) / math.tan(math.radians(pitch)))
        arm = np.clip(np.cos(phase), 0, 1) ** (1.0 / armwidth)
        inner = np.clip((r - (bar if bar else 0.1)) / 0.15, 0, 1)
        light = 0.7 * arm * np.exp(-r / 0.35) * inner + np.exp(-(r / core) ** 2)
        if bar:
            light += 0.8 * np.exp(-(u / bar) ** 2 - (v / 0.07) ** 2)
        noise = 1 + 0.25 * rng.standard_normal(r.shape)
        return np.clip(light * noise, 0, None) * edge(r)

    def colourise(light, warm):
        core = np.exp(-(np.hypot(x, y) / 0.3) ** 2)
        r = light * (0.85 + 0.15 * warm)
        g = light * (0.8 + 0.1 * warm * core)
        b = light * (1.0 - 0.35 * warm * core)
        return np.stack([r, g, b], -1)

    blob = np.exp(-(np.hypot(x, y) / 0.35) ** 2)
    pictures.append(colourise(0.6 * blob, 0.5))
    u, v = disc(0.7, 0.5)
    pictures.append(colourise(np.exp(-np.hypot(u, v) ** 0.5 * 4.0) * 2.2 * edge(np.hypot(u, v)), 1.0))
    u, v = disc(0.45, -0.3)
    rr = np.hypot(u, v)
    pictures.append(colourise((np.exp(-rr ** 0.5 * 4.5) * 2.2 + 0.25 * np.exp(-rr / 0.4)) * edge(rr), 0.9))
    pictures.append(colourise(spiral(2, 14, 0.8, 0.3, core=0.22), 0.7))
    clumps = np.zeros_like(x)
    for _ in range(14):
        cx, cy, w = rng.uniform(-0.5, 0.5), rng.uniform(-0.4, 0.4), rng.uniform(0.05, 0.18)
        clumps += rng.uniform(0.3, 1.0) * np.exp(-((x - cx) ** 2 + (y - cy) ** 2) / w ** 2)
    pictures.append(colourise(0.8 * clumps * (np.hypot(x, y) < 0.98), 0.1))
    pictures.append(colourise(spiral(2, 18, 0.85, 1.0, bar=0.35, core=0.12), 0.6))
    pictures.append(colourise(spiral(2, 25, 0.9, 2.0, armwidth=0.6, core=0.1), 0.3))
    pictures.append(colourise(spiral(2, 12, 0.32, 0.6, core=0.2), 0.8))
    strip = np.concatenate(pictures, axis=1)
    strip = np.clip(strip / max(strip.max(), 1e-6) * 1.2, 0, 1) ** 0.8
    Image.fromarray((strip * 255).astype(np.uint8), "RGB").save(os.path.join(sc.TEXTURES, "galaxy_class.png"), optimize=True)


if __name__ == "__main__":
    main()
