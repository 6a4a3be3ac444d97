"""Shared paths and helpers of the Solar System data converters.

Debian packages are downloaded with `apt-get download` and unpacked with `dpkg-deb -x` into a
temporary folder (never installed); the staged public sources are read from
/work/shared/data-sources (override with KIVORA_DATA_SOURCES).
"""
import glob
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import datacommon  # noqa: E402
from datacommon import (ARCSEC_PER_RAD, AU_KM, DATA, J2000, MEAN_OBLIQUITY_J2000,  # noqa: E402,F401
                        RUNTIME, SPACECRAFT, TEXTURES, cp932)

SOURCES = os.environ.get('KIVORA_DATA_SOURCES', datacommon.DEFAULT_SOURCES)
WORK = os.environ.get('KIVORA_DATA_WORK', '/tmp/kivora-ssdata')

# Debian packages and the files taken from them.
PACKAGES = {
    'kstars-data': ['usr/share/kstars/asteroids.dat', 'usr/share/kstars/comets.dat',
                    'usr/share/kstars/*.vsop'],
    'stellarium-data': ['usr/share/stellarium/textures/jupiter.png',
                        'usr/share/stellarium/textures/earth-clouds.png'],
    'ferret-datasets': ['usr/share/ferret-vis/data/etopo5.cdf',
                        'usr/share/ferret-vis/data/etopo20.cdf'],
    'marble-qt-data': ['usr/share/marble/data/maps/earth/citylights/citylights.jpg'],
}


def package_root(name):
    """Unpacks a Debian package into the work folder (once) and returns its root folder."""
    root = os.path.join(WORK, 'pkg-' + name)
    if os.path.isdir(root) and os.listdir(root):
        return root
    os.makedirs(root, exist_ok=True)
    debs = glob.glob(os.path.join(WORK, name + '_*.deb'))
    if not debs:
        subprocess.run(['apt-get', 'download', name], cwd=WORK, check=True)
        debs = glob.glob(os.path.join(WORK, name + '_*.deb'))
    subprocess.run(['dpkg-deb', '-x', debs[0], root], check=True)
    return root


def package_file(name, relative):
    path = os.path.join(package_root(name), relative)
    if not os.path.exists(path):
        raise FileNotFoundError(path)
    return path


def source_file(*parts):
    return os.path.join(SOURCES, *parts)


def ensure_dirs():
    for d in (WORK, DATA, TEXTURES, SPACECRAFT,
              os.path.join(DATA, 'orbits'), os.path.join(DATA, 'orbits', 'asteroids'),
              os.path.join(DATA, 'orbits', 'comets')):
        os.makedirs(d, exist_ok=True)


def write_text(path, text, encoding='ascii'):
    """Writes a text file with LF line ends."""
    with open(path, 'wb') as f:
        f.write(text.encode(encoding))


def fnum(x, digits=9):
    """A number as short text that reads back as the same single-precision value."""
    s = '%.*g' % (digits, x)
    return s


def pack_le(fmt, *values):
    return struct.pack('<' + fmt, *values)
