"""What every data converter under tools/data/ shares: the folders of the data set and the
astronomical constants, each defined once here with its unit and sign.

The folder modules (sky/skycommon.py, solarsystem/common.py) import this module and add what only
their converters use; a converter imports its folder module, never a constant of its own.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
RUNTIME = os.path.join(ROOT, "runtime")
DATA = os.path.join(RUNTIME, "data")
TEXTURES = os.path.join(RUNTIME, "textures")
SPACECRAFT = os.path.join(RUNTIME, "spacecraft")

# Staged public sources (see /work/shared/data-sources/README.md).
DEFAULT_SOURCES = "/work/shared/data-sources"

# --- Constants -------------------------------------------------------------------------------

# Julian Day of the epoch J2000.0 (2000 January 1, 12h TT).
J2000 = 2451545.0

# The astronomical unit of the program (foundation/Units.h AU_M), metres and kilometres.
AU_M = 149597870690.98932
AU_KM = AU_M * 0.001

# Light years per parsec, as the nearby-galaxy converter turns the source's light years into
# parsecs (the program's own ratio, PC_M / LY_M, agrees to ten digits).
LY_PER_PC = 3.261563777

# Arcseconds per radian.
ARCSEC_PER_RAD = 206264.80624709636

# The obliquity of the scene frame, radians, POSITIVE: the angle by which the program's ecliptic
# frame is turned from the J2000 equator about +x (23.43870583 degrees). foundation/Units.h stores
# the same angle with a NEGATIVE sign (OBLIQUITY = -0.4090825891398904); equatorial to scene is
# x' = x, y' = cos e y + sin e z, z' = -sin e y + cos e z with this positive e.
SCENE_OBLIQUITY = 0.4090825891398904

# The IAU 1976 mean obliquity of J2000, radians, POSITIVE (84381.448 arcseconds, 23.439291111
# degrees): the ecliptic of the published planetary mean elements, and the frame in which the
# spacecraft trajectory is written.
MEAN_OBLIQUITY_J2000 = math.radians(84381.448 / 3600.0)

# The program's galactic axes in the equatorial frame (foundation/Units.h): x toward the galactic
# centre, z toward the north galactic pole, y = z x x; floats as the program stores them.
GALACTIC_CENTER_AXIS = (-0.0546571501, -0.8728441, -0.484928638)
GALACTIC_POLE_AXIS = (-0.86765945, -0.197923899, 0.456062734)
GALACTIC_Y_AXIS = (0.494050652, -0.445679992, 0.746513486)


# --- Helpers ---------------------------------------------------------------------------------

def cp932(text):
    """Encodes a name for a CP932 data file; fails loudly on unmappable text."""
    return text.encode("cp932")


def write_atomic(path, data):
    """Writes bytes through a temporary file and a rename, so a failed run leaves the old file."""
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
