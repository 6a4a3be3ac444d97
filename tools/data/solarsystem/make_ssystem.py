"""Writes data/ssystem.dat, data/ssystem_jp.dat, the planet and satellite orbit files and the
body textures."""
import math
import os

from PIL import Image

import bodies
import common
from common import DATA, TEXTURES, J2000

PLANET_ORBITS = './data/orbits/planets/'
SATELLITE_ORBITS = './data/orbits/satellites/'

# The reader adds this many degrees to the node of every satellite of Mars.
MARS_NODE_OFFSET = 43.0


def orbit_path(folder, name):
    return folder + name.lower() + '.dat'


def runtime_path(relative):
    return os.path.join(common.RUNTIME, relative[2:] if relative.startswith('./') else relative)


def write_planet_orbit(planet):
    a, e, i, node, peri, L = planet['elements']
    lines = ['Epoch: %.1f' % J2000, 'a: %.8f' % a, 'e: %.8f' % e, 'i: %.8f' % i,
             'node: %.8f' % node, 'omg: %.8f' % peri, 'L: %.8f' % L]
    path = orbit_path(PLANET_ORBITS, planet['name'])
    common.write_text(runtime_path(path), '\n'.join(lines) + '\n')
    return path


def signed_node_period(pnode, inclination):
    """JPL lists the period of the node's motion unsigned; the node regresses on a prograde orbit
    and advances on a retrograde one. The reader wants the signed period."""
    if pnode == 0:
        return 0.0
    return -pnode if math.cos(math.radians(inclination)) > 0 else pnode


def longitude_rate(n, inclination, node_period):
    """The reader advances M at n - w' - node', taking n as the rate of node + w + M. On a
    prograde orbit that is the published (sidereal) mean motion. On a retrograde orbit the
    satellite's angle about the reference pole is node - (w + M), which would then turn at
    2 node' - n: the file holds n + 2 node' so that the satellite keeps its sidereal rate."""
    if node_period == 0 or math.cos(math.radians(inclination)) > 0:
        return n
    return n + 2.0 * 360.0 / (365.25 * node_period)


def write_satellite_orbit(sat):
    a, e, w, M, i, node, n, P, Pw, Pnode, plane, ra, dec = sat['orbit']
    if sat['parent'] in bodies.CLOCKWISE_LAPLACE_POLE:
        ra, dec, node = (ra + 180.0) % 360.0, -dec, (node + 180.0) % 360.0
    if sat['parent'] == 'Mars':
        node -= MARS_NODE_OFFSET
    Pnode = signed_node_period(Pnode, i)
    # %.10g: every entered digit is kept (%g would round 1221865 km to 1.22186e+06)
    epoch = bodies.SATELLITE_EPOCHS[sat['parent']]
    lines = ['Epoch: %.1f' % epoch] + ['%s: %.10g' % kv for kv in (
        ('a', a), ('e', e), ('w', w), ('M0', M), ('i', i), ('node', node),
        ('n', longitude_rate(n, i, Pnode)), ('P', P), ('Pw', Pw), ('Pnode', Pnode))]
    lines.append('RefPlane: %s' % plane)
    if plane == bodies.LAPLACE:
        lines += ['RA: %.10g' % ra, 'Decl: %.10g' % dec]
    path = orbit_path(SATELLITE_ORBITS, sat['name'])
    common.write_text(runtime_path(path), '\n'.join(lines) + '\n')
    return path


def name_line(name, jp, japanese):
    return 'Name: ' + name + ((' ' + jp) if japanese else '')


def definition_text(japanese):
    out = ['# The Sun, the planets (in the fixed order Mercury .. Pluto) and their satellites.',
           '# Radii in km with the polar/equatorial ratio; orbit files hold mean elements at '
           'their Epoch.',
           'Sun', '{',
           name_line(bodies.SUN['name'], bodies.SUN['jp'], japanese),
           'Radius: %g %g' % (bodies.SUN['radius'], bodies.SUN['polar'])]
    for planet in bodies.PLANETS:
        out += ['Planet', '{', name_line(planet['name'], planet['jp'], japanese),
                'Radius: %g %g' % (planet['radius'], planet['polar']),
                'Magnitude: %g' % planet['mag'],
                'Color: %g %g %g' % planet['color'],
                'Texture: ' + planet['texture']]
        if 'ring' in planet:
            out += ['Ring: %.6f %.6f' % planet['ring'], 'RingTexture: ' + planet['ring_texture']]
        out.append('Orbit: ' + orbit_path(PLANET_ORBITS, planet['name']))
        for sat in bodies.SATELLITES:
            if sat['parent'] != planet['name']:
                continue
            out += ['Satellite', '{', name_line(sat['name'], sat['jp'], japanese),
                    'Radius: %g %g' % (sat['radius'], sat['polar']),
                    'Magnitude: %g' % sat['mag'],
                    'Color: %g %g %g' % sat['color']]
            if sat['texture']:
                out.append('Texture: ' + sat['texture'])
            out += ['Visible: 1', 'Orbit: ' + orbit_path(SATELLITE_ORBITS, sat['name']), '}']
        out.append('}')
    out.append('}')
    return '\n'.join(out) + '\n'


def save_jpeg(image, name, width=2048, quality=88):
    image = image.convert('RGB')
    if image.width > width:
        image = image.resize((width, width * image.height // image.width), Image.LANCZOS)
    image.save(os.path.join(TEXTURES, name), quality=quality, optimize=True)


def make_textures():
    staged = common.source_file('textures-cosmoscout')
    names = [p['texture'] for p in bodies.PLANETS if p['name'] != 'Jupiter']
    names += [s['texture'] for s in bodies.SATELLITES if s['texture']]
    names.append('sun.jpg')
    for name in names:
        image = Image.open(os.path.join(staged, name))
        if name == 'mars.jpg':
            # the Mars relief places longitude 0 at the left edge of the map (the staged map
            # starts at -180)
            image = image.convert('RGB')
            half = image.width // 2
            rolled = Image.new('RGB', image.size)
            rolled.paste(image.crop((half, 0, image.width, image.height)), (0, 0))
            rolled.paste(image.crop((0, 0, half, image.height)), (image.width - half, 0))
            image = rolled
        save_jpeg(image, name)
    for source, target in (('saturn-rings.png', 'saturn_ring.png'),
                           ('uranus-rings.png', 'uranus_ring.png')):
        Image.open(os.path.join(staged, source)).save(os.path.join(TEXTURES, target),
                                                      optimize=True)
    save_jpeg(Image.open(common.package_file('stellarium-data',
                                             'usr/share/stellarium/textures/jupiter.png')),
              'jupiter.jpg')
    clouds = Image.open(common.package_file('stellarium-data',
                                            'usr/share/stellarium/textures/earth-clouds.png'))
    save_jpeg(cloud_cover(clouds, Image.open(os.path.join(staged, 'earth.jpg'))),
              'earth_cloud.jpg')
    lights = Image.open(common.package_file(
        'marble-qt-data', 'usr/share/marble/data/maps/earth/citylights/citylights.jpg'))
    save_jpeg(lights, 'earth_lights.jpg')
    save_jpeg(ocean_mask(), 'earth_specular.jpg')
    make_earth_detail_textures(Image.open(os.path.join(staged, 'earth.jpg')).convert('RGB'))


def cloud_cover(clouds, surface):
    """The cloud layer is added to the lit globe, so it must be black where the sky is clear.
    The source picture shows its clouds over a dim rendering of the ground (oceans at about 0.15,
    deserts up to 0.65): that background is estimated from the brightness of the day map and
    taken out, c' = (c - b) / (1 - b)."""
    import numpy as np
    c = np.asarray(clouds.convert('L'), dtype=float) / 255.0
    s = np.asarray(surface.convert('L').resize(clouds.size, Image.LANCZOS), dtype=float) / 255.0
    b = np.clip(0.15 + 0.9 * (s - 0.05), 0.15, 0.9)
    cover = np.clip((c - b) / (1.0 - b), 0.0, 1.0)
    return Image.fromarray((cover * 255.0 + 0.5).astype(np.uint8))


def ocean_mask():
    """White where ETOPO5 lies below sea level (oceans, seas and the Caspian), black on land; left
    edge at longitude -180, north at the top."""
    import numpy as np
    from scipy.io import netcdf_file
    f = netcdf_file(common.package_file('ferret-datasets', 'usr/share/ferret-vis/data/etopo5.cdf'),
                    'r', mmap=False)
    rose = np.array(f.variables['ROSE'].data)[:-1]      # 2160 rows from -90, 4320 columns from 0E
    f.close()
    water = (rose < 0).astype(np.uint8) * 255
    water = np.roll(water[::-1], water.shape[1] // 2, axis=1)
    return Image.fromarray(water, 'L').resize((2048, 1024), Image.BOX)


# Regions of a global 8192 x 4096 Earth image (x0, y0, width, height) that the renderer maps on
# the Earth relief tiles; each is cut from the staged day map and scaled to its size.
EARTH_DETAIL = {
    'earth_japan.png': (6735, 773, 1024, 1024),
    'earth_hawaii.png': (409, 1501, 256, 128),
    'earth_chile.png': (2412, 2321, 256, 512),
}


def make_earth_detail_textures(day):
    k = day.width / 8192.0
    for name, (x0, y0, w, h) in EARTH_DETAIL.items():
        box = (x0 * k, y0 * k, (x0 + w) * k, (y0 + h) * k)
        piece = day.resize((w, h), Image.LANCZOS, box=box)
        piece.save(os.path.join(TEXTURES, name), optimize=True)


def main():
    common.ensure_dirs()
    for folder in (PLANET_ORBITS, SATELLITE_ORBITS):
        os.makedirs(runtime_path(folder), exist_ok=True)
    for planet in bodies.PLANETS:
        write_planet_orbit(planet)
    for sat in bodies.SATELLITES:
        write_satellite_orbit(sat)
    common.write_text(os.path.join(DATA, 'ssystem.dat'), definition_text(False))
    common.write_text(os.path.join(DATA, 'ssystem_jp.dat'), definition_text(True), 'cp932')
    make_textures()


if __name__ == '__main__':
    main()
