"""Shared paths and helpers of the Solar System data converters.

Debian packages are downloaded with `apt-get download` and unpacked with `dpkg-deb -x` into a
temporary folder (never installed); the staged public sources are read from
/work/shared/data-sources (override with KIVORA_DATA_SOURCES).
"""
import glob
import os
import struct
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..', '..'))
RUNTIME = os.path.join(ROOT, 'runtime')
DATA = os.path.join(RUNTIME, 'data')
TEXTURES = os.path.join(RUNTIME, 'textures')
SPACECRAFT = os.path.join(RUNTIME, 'spacecraft')
SOURCES = os.environ.get('KIVORA_DATA_SOURCES', '/work/shared/data-sources')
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

J2000 = 2451545.0
AU_KM = 149597870.7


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


def cp932(text):
    return text.encode('cp932')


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
