"""Shared helpers of the star and deep-sky converters.

Every converter reads public catalogues from the staged source folder and the
fetched package folder, and writes little-endian binary or fixed-column text
files under runtime/.
"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import datacommon  # noqa: E402
from datacommon import (DATA, GALACTIC_CENTER_AXIS, GALACTIC_POLE_AXIS, GALACTIC_Y_AXIS, J2000,  # noqa: E402,F401
                        LY_PER_PC, RUNTIME, SCENE_OBLIQUITY, TEXTURES, cp932, write_atomic)

# Staged public sources and the folder the packages were unpacked into
# (see regenerate.sh).
SOURCES = os.environ.get("KIVORA_SKY_SOURCES", datacommon.DEFAULT_SOURCES)
FETCH = os.environ.get("KIVORA_SKY_FETCH", "/tmp/skydata-fetch")
D3 = os.path.join(FETCH, "package", "data")
STELLARIUM = os.path.join(FETCH, "st", "usr", "share", "stellarium")

# Constellation numbering of the star catalogue: this order, not alphabetical.
CONSTELLATIONS = (
    "And Mon Sgr Del Ind Psc Lep Boo Hya Eri Tau CMa Lup UMa Vir Ari Ori Pic "
    "Cas Dor Cnc Com Cha Crv CrB Tuc Aur Cam Pav Cet Cep Cen Mic CMi Equ Vul "
    "UMi LMi Crt Lyr Cir Ara Sco Tri Leo Nor Sct Cae Scl Gru Men Lib Lac Hor "
    "Vol Pup Mus Cyg Oct Col Aps Gem Peg Ser Oph Her Per Vel Tel Phe Ant Aqr "
    "Hyi Cru PsA CrA TrA Sge Cap Lyn Pyx Dra Car CVn Ret For Sex Aql").split()
assert len(CONSTELLATIONS) == 88
CONSTELLATION_INDEX = {a: i for i, a in enumerate(CONSTELLATIONS)}

# Lower-case Greek letters alpha..omega (final sigma left out): 24 letters.
GREEK = "αβγδεζηθικλμνξοπρστυφχψω"


def ensure_dirs():
    os.makedirs(DATA, exist_ok=True)
    os.makedirs(TEXTURES, exist_ok=True)


def unit_vector(ra_deg, dec_deg):
    a = math.radians(ra_deg)
    d = math.radians(dec_deg)
    return (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))


def ra_from_lon(lon):
    """d3 longitudes run -180..180; right ascension is 0..360."""
    return lon + 360.0 if lon < 0 else lon


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def sexagesimal_ra(text):
    h, m, s = text.split(":")
    return (float(h) + float(m) / 60 + float(s) / 3600) * 15.0


def sexagesimal_dec(text):
    sign = -1.0 if text.strip().startswith("-") else 1.0
    d, m, s = text.strip().lstrip("+-").split(":")
    return sign * (float(d) + float(m) / 60 + float(s) / 3600)


class Lcg:
    """Small deterministic generator (64-bit LCG + xorshift output) so that
    the synthetic files do not depend on the Python or numpy version."""

    def __init__(self, seed):
        self.state = (seed * 6364136223846793005 + 1442695040888963407) & (2**64 - 1)
        self.spare = None

    def uniform(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & (2**64 - 1)
        x = self.state ^ (self.state >> 29)
        return ((x >> 11) + 0.5) / float(1 << 53)

    def range(self, a, b):
        return a + (b - a) * self.uniform()

    def normal(self):
        if self.spare is not None:
            v, self.spare = self.spare, None
            return v
        u1 = self.uniform()
        u2 = self.uniform()
        r = math.sqrt(-2.0 * math.log(u1))
        self.spare = r * math.sin(2 * math.pi * u2)
        return r * math.cos(2 * math.pi * u2)

    def exponential(self):
        return -math.log(self.uniform())


def ascii_name(text):
    """Latin name without accents (the key columns of the name files are ASCII)."""
    import unicodedata
    text = unicodedata.normalize("NFKD", text).replace("\u2019", "'")
    return "".join(c for c in text if not unicodedata.combining(c)).encode("ascii", "ignore").decode()
