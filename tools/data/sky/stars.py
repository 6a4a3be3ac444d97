#!/usr/bin/python3
"""Builds data/hip.dat, data/star_names.dat, data/star_names_jp.dat and
data/exoplanets_list.dat.

Positions (J2000), V and B-V come from d3-celestial's HIP star list; the
parallaxes of stellarium-data's star files (0.01 mas; Hipparcos 2007 values merged
with more precise later ones, errors below 0.2 mas for about 90 % of the stars) and
their errors are joined on the HIP number.  Designations come from d3-celestial's
star names, completed from stellarium-data's designation list.
"""
import csv
import json
import os
import re
import struct
import subprocess

import skycommon as sc

STAR_DIR = os.path.join(sc.STELLARIUM, "stars", "default")
LCONVERT = "/usr/lib/qt6/bin/lconvert"
KEEP_ALWAYS = 107259  # kept by the reader whatever its parallax error

# Proper names shown at start-up (mark '*'): the stars brighter than this V,
# plus a few famous fainter ones.
SHOWPIECE_V = 1.6
SHOWPIECE_EXTRA = {11767, 65378, 65477, 14576, 10826, 68756, 8903, 9884,
                   113368, 60718, 62434, 3179, 746, 15863, 100453, 102098,
                   17702, 113881, 57632, 26727, 26311, 25930, 2081}


def read_hip_cat(path):
    """HIP records of a star file: {hip: (parallax mas, component index)}."""
    out = {}
    with open(path, "rb") as f:
        data = f.read()
    magic, ftype, major, minor, level = struct.unpack_from("<I4i", data, 0)
    assert magic == 0x835F040A and ftype == 0, path
    zones = 20 * 4 ** level
    counts = struct.unpack_from("<%dI" % zones, data, 32)
    pos = 32 + 4 * zones
    for _ in range(sum(counts)):
        hc, x0, x1, bv, mag, sp, dx0, dx1, plx = struct.unpack_from("<IiiBBHiii", data, pos)
        pos += 28
        hip = hc & 0xFFFFFF
        comp = hc >> 24
        if hip not in out:
            out[hip] = (plx * 0.01, comp)
    assert pos == len(data), path
    return out


def read_components():
    with open(os.path.join(STAR_DIR, "stars_hip_cids_0v0_0.cat"), "rb") as f:
        return f.read().decode("ascii").split("\n")


def read_plx_errors():
    out = {}
    with open(os.path.join(STAR_DIR, "hip_plx_err.dat")) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            hip, err = line.split()
            out[int(hip)] = float(err)
    return out


def read_wds():
    out = set()
    with open(os.path.join(STAR_DIR, "wds_hip_part.dat")) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            out.add(int(line.split()[0]))
    return out


def parse_bayer(text):
    """'α1' -> (0, 1); 'β' -> (1, -1); anything else (255, -1)."""
    m = re.fullmatch(r"([%s])(\d)?" % sc.GREEK, text or "")
    if not m:
        return 255, -1
    return sc.GREEK.index(m.group(1)), int(m.group(2)) if m.group(2) else -1


def read_designations():
    """{hip: [constellation, bayer, superscript, flamsteed]}."""
    des = {}
    names = json.load(open(os.path.join(sc.D3, "starnames.json"), encoding="utf-8"))
    for key, v in names.items():
        c = sc.CONSTELLATION_INDEX.get(v.get("c", ""), 255)
        bayer, sup = parse_bayer(v.get("bayer", ""))
        flam = int(v["flam"]) if v.get("flam", "").isdigit() else -1
        if flam > 140:  # Gould numbers in the southern constellations, not Flamsteed's
            flam = -1
        if c == 255:
            bayer, sup, flam = 255, -1, -1
        des[int(key)] = [c, bayer, sup, flam]
    # stellarium-data's list completes what d3-celestial lacks ("α_And",
    # "γ1_And", "22_And" and the Latin-letter and variable designations).
    with open(os.path.join(STAR_DIR, "name.fab"), encoding="utf-8") as f:
        for line in f:
            if "|" not in line or line.startswith("#"):
                continue
            hip_text, name = line.strip().split("|", 1)
            hip = int(hip_text)
            if "_" not in name:
                continue
            des_text, con = name.rsplit("_", 1)
            c = sc.CONSTELLATION_INDEX.get(con, 255)
            if c == 255:
                continue
            entry = des.setdefault(hip, [c, 255, -1, -1])
            if entry[0] != c:
                continue
            bayer, sup = parse_bayer(des_text)
            if bayer != 255 and entry[1] == 255:
                entry[1], entry[2] = bayer, sup
            elif des_text.isdigit() and entry[3] == -1 and int(des_text) <= 140:
                entry[3] = int(des_text)
    return des, names


def read_japanese_translations():
    """English star name -> Japanese, from stellarium-data's Japanese sky
    culture catalogue (a Qt .qm file, turned into .po text by Qt's lconvert)."""
    qm = os.path.join(sc.STELLARIUM, "translations", "stellarium-skycultures", "ja.qm")
    text = subprocess.run([LCONVERT, "-i", qm, "-of", "po", "-o", "-"], check=True,
                          capture_output=True).stdout.decode("utf-8")
    out = {}
    for m in re.finditer(r'^msgid "(.+)"\nmsgstr "(.+)"$', text, re.M):
        out.setdefault(m.group(1), m.group(2))
    return out


def read_proper_names(d3names):
    """{hip: (english, japanese or None)}: d3-celestial first, then the
    western sky culture names of stellarium-data; Japanese from d3-celestial,
    else from stellarium-data's translation of the English name."""
    ja = read_japanese_translations()
    out = {}
    for key, v in d3names.items():
        if v.get("name"):
            name = v["name"].strip()
            out[int(key)] = (sc.ascii_name(name), v.get("ja") or ja.get(name))
    fab = os.path.join(sc.STELLARIUM, "skycultures", "western", "star_names.fab")
    with open(fab, encoding="utf-8") as f:
        for line in f:
            m = re.match(r'\s*(\d+)\|_\("([^"]+)"\)', line)
            if m and int(m.group(1)) not in out:
                out[int(m.group(1))] = (sc.ascii_name(m.group(2)), ja.get(m.group(2)))
    return out


def encodable(text):
    try:
        sc.cp932(text)
        return True
    except UnicodeEncodeError:
        return False


def main():
    sc.ensure_dirs()
    plx = {}
    for n in range(3):
        for hip, val in read_hip_cat(os.path.join(STAR_DIR, "stars_%d_0v0_8.cat" % n)).items():
            plx.setdefault(hip, val)
    comps = read_components()
    errors = read_plx_errors()
    wds = read_wds()
    des, d3names = read_designations()
    stars = json.load(open(os.path.join(sc.D3, "stars.14.json")))["features"]

    records = []
    dropped_filter = dropped_nodata = 0
    vmag = {}
    for feat in stars:
        hip = int(feat["id"])
        if hip not in plx or hip not in errors:
            dropped_nodata += 1
            continue
        p, comp = plx[hip]
        err = errors[hip]
        if sc.f32(0.575 * sc.f32(p)) < abs(sc.f32(err)) and hip != KEEP_ALWAYS:
            dropped_filter += 1
            continue
        lon, dec = feat["geometry"]["coordinates"]
        ra = sc.ra_from_lon(lon)
        v = float(feat["properties"]["mag"])
        bv_text = feat["properties"].get("bv", "")
        bv = float(bv_text) if bv_text not in ("", None) else 0.65
        c, bayer, sup, flam = des.get(hip, [255, 255, -1, -1])
        binary = 1 if (comp != 0 or hip in wds) else 0
        letter = comps[comp] if 0 < comp < len(comps) and comps[comp] else " "
        records.append(struct.pack("<i8fBBBhBbBc", hip, ra, dec, p, err, 0.0, 0.0, v, bv,
                                   0, 0, binary, flam, bayer, sup, c, letter.encode("ascii")))
        vmag[hip] = v
    data = b"".join(records)
    assert len(data) == 45 * len(records)
    sc.write_atomic(os.path.join(sc.DATA, "hip.dat"), data)
    print("hip.dat: %d stars (%d dropped by the parallax filter, %d without parallax)"
          % (len(records), dropped_filter, dropped_nodata))

    names = read_proper_names(d3names)
    en_lines = ["% HIP (0-5), mark (6), name (7-26), display name (28-62)"]
    jp_lines = [en_lines[0]]
    shown = 0
    # Target names ("Star." + name column) must be unique. A name longer than the 20 columns is
    # cut after its last whole word that fits (not after a joining word such as "and"). Whole
    # names are given out first, then the cut ones, each time the brighter star first; a star whose
    # name is already taken is keyed by its HIP number. The display columns keep the full name.
    def short_key(name):
        if len(name) <= 20:
            return name
        words = name[:21].split(" ")[:-1] or [name[:20]]
        while len(words) > 1 and words[-1].lower() in ("and", "al", "of", "the"):
            words.pop()
        return " ".join(words)

    keys, used = {}, set()
    for hip in sorted(names, key=lambda h: (len(names[h][0]) > 20, vmag.get(h, 99.0), h)):
        key = short_key(names[hip][0])
        if key in used:
            key = "HIP %d" % hip
        used.add(key)
        keys[hip] = key
    for hip in sorted(names):
        en, ja = names[hip]
        key = keys[hip]
        mark = "*" if hip in vmag and (vmag[hip] < SHOWPIECE_V or hip in SHOWPIECE_EXTRA) else " "
        shown += mark == "*"
        disp_en = en if key != en else ""
        en_lines.append(("%6d%s%-20s %s" % (hip, mark, key, disp_en[:35])).rstrip())
        disp_jp = ja if ja and encodable(ja) else en
        # the display columns hold 35 bytes: keep whole double-byte characters
        enc = b""
        for ch in disp_jp:
            b = sc.cp932(ch)
            if len(enc) + len(b) > 35:
                break
            enc += b
        jp_lines.append(("%6d%s%-20s " % (hip, mark, key)).encode("ascii") + enc)
    sc.write_atomic(os.path.join(sc.DATA, "star_names.dat"),
                    ("\n".join(en_lines) + "\n").encode("ascii"))
    sc.write_atomic(os.path.join(sc.DATA, "star_names_jp.dat"),
                    b"\n".join(l if isinstance(l, bytes) else l.encode("ascii") for l in jp_lines) + b"\n")
    print("star_names.dat: %d names (%d marked), %d Japanese"
          % (len(names), shown, sum(1 for v in names.values() if v[1] and encodable(v[1]))))

    hosts = []
    with open(os.path.join(sc.SOURCES, "exoplanet-hosts", "hip_hosts.csv"), encoding="utf-8") as f:
        for row in csv.DictReader(f):
            if int(row["planets"]) > 0:
                hosts.append((int(row["hip"]), row["star_name"]))
    lines = ["%-14.14s %d" % (name.encode("ascii", "replace").decode(), hip)
             for hip, name in sorted(set(hosts))]
    sc.write_atomic(os.path.join(sc.DATA, "exoplanets_list.dat"), ("\n".join(lines) + "\n").encode("ascii"))
    print("exoplanets_list.dat: %d hosts" % len(lines))


if __name__ == "__main__":
    main()
