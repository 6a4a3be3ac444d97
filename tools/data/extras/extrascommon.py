"""Shared paths and helpers of the converters of the pictures, landscapes, media, titles, icons
and translations of the default data set.

Debian packages are downloaded with `apt-get download` into a scratch folder
(KIVORA_EXTRAS_WORK, default /tmp/kivora-extras) and unpacked there with `dpkg-deb -x`; they are
never installed. Outputs are written under runtime/ and res/ of the source tree.
"""
import glob
import math
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..', '..'))
RUNTIME = os.path.join(ROOT, 'runtime')
DATA = os.path.join(RUNTIME, 'data')
TEXTURES = os.path.join(RUNTIME, 'textures')
MEDIA = os.path.join(RUNTIME, 'media')
TITLE = os.path.join(RUNTIME, 'title')
RES = os.path.join(ROOT, 'res')
WORK = os.environ.get('KIVORA_EXTRAS_WORK', '/tmp/kivora-extras')

# Package versions the committed files were made from (Debian 12).
VERSIONS = {
    'stellarium-data': '0.22.2-1',
    'tango-icon-theme': '0.8.90-11',
    'qt6-translations-l10n': '6.4.2-1',
}

# Galactic axes in the equatorial frame (J2000), as the program defines them: the galactic centre
# at RA 266.4168396 deg, Dec -29 0 28.069, the north galactic pole at RA 192.85, Dec +27 8 0; the
# y axis is pole x centre. Column u of a sky map shows galactic longitude 180 + 360 u, row v
# (from the top) latitude 90 - 180 v.
GC_RA, GC_DEC = 266.4168396, -(29 + 0 / 60 + 28.069 / 3600)
NGP_RA, NGP_DEC = 192.85, 27 + 8 / 60


def unit(ra_deg, dec_deg):
    a, d = math.radians(ra_deg), math.radians(dec_deg)
    return (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def galactic_axes():
    """The galactic x (centre), y and z (pole) axes as equatorial unit vectors."""
    c = unit(GC_RA, GC_DEC)
    p = unit(NGP_RA, NGP_DEC)
    return c, cross(p, c), p


def package_root(name):
    """Downloads (once) and unpacks (once) a Debian package; returns the unpacked root."""
    os.makedirs(WORK, exist_ok=True)
    root = os.path.join(WORK, 'pkg-' + name)
    if os.path.isdir(root) and os.listdir(root):
        return root
    version = VERSIONS[name]
    debs = glob.glob(os.path.join(WORK, '%s_%s_*.deb' % (name, version.split(':')[-1])))
    if not debs:
        subprocess.run(['apt-get', 'download', '%s=%s' % (name, version)], cwd=WORK, check=True,
                       stdout=subprocess.DEVNULL)
        debs = glob.glob(os.path.join(WORK, name + '_*.deb'))
    os.makedirs(root, exist_ok=True)
    subprocess.run(['dpkg-deb', '-x', debs[0], root], check=True)
    return root


def package_file(name, relative):
    path = os.path.join(package_root(name), relative)
    if not os.path.exists(path):
        raise FileNotFoundError(path)
    return path


def stellarium(relative):
    return package_file('stellarium-data', os.path.join('usr/share/stellarium', relative))


def write_atomic(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)
