"""Writes the minor bodies and comets from kstars-data's element lists (JPL Small-Body Database):
data/mp.dat (numbered asteroids), data/TNO.dat (numbered trans-Neptunian objects), one orbit file
per dwarf planet and large TNO in data/orbits/asteroids/, data/comets.dat (periodic and great
comets, fixed columns) and one orbit file per well-known comet in data/orbits/comets/."""
import json
import math
import os
import struct

import erfa

import common

K_DEG = 0.985607669          # Gaussian constant in degrees per day, as the readers use it
YEAR_DAYS = 365.2568983

# number: (name, display name, dwarf planet, semi-axes km, B-V). Sizes: IAU/JPL published shapes
# (Ceres, Vesta, Pallas from the element list's extents), mean radii elsewhere.
NAMED = {
    1: ('Ceres', 'Ceres', 1, (482.2, 482.1, 445.9), 0.72),
    2: ('Pallas', 'Pallas', 0, (284.0, 266.0, 224.0), 0.64),
    3: ('Juno', 'Juno', 0, (160.0, 133.0, 100.0), 0.82),
    4: ('Vesta', 'Vesta', 0, (286.3, 278.6, 223.2), 0.78),
    10: ('Hygiea', 'Hygiea', 0, (225.0, 215.0, 210.0), 0.69),
    20000: ('Varuna', 'Varuna', 0, (339.0, 339.0, 339.0), 0.88),
    28978: ('Ixion', 'Ixion', 0, (355.0, 355.0, 355.0), 1.03),
    50000: ('Quaoar', 'Quaoar', 0, (555.0, 555.0, 555.0), 0.94),
    90377: ('Sedna', 'Sedna', 0, (498.0, 498.0, 498.0), 1.24),
    90482: ('Orcus', 'Orcus', 0, (455.0, 455.0, 455.0), 0.68),
    # Pluto is a planet of the definition file; its record only carries its size, no name
    134340: ('', '', 0, (1188.3, 1188.3, 1188.3), 0.87),
    136108: ('Haumea', 'Haumea (2003 EL61)', 1, (1161.0, 852.0, 513.0), 0.64),
    136199: ('Eris', 'Eris', 1, (1163.0, 1163.0, 1163.0), 0.78),
    136472: ('Makemake', 'Makemake (2005 FY9)', 1, (717.0, 717.0, 710.0), 0.83),
    225088: ('Gonggong', 'Gonggong', 0, (615.0, 615.0, 615.0), 1.20),
}

# Comets that get an orbit file with a label: designation in the list -> (name, display name,
# nucleus radius km).
NAMED_COMETS = {
    '1P/Halley': ('Halley', '1P/Halley', 5.5),
    '2P/Encke': ('Encke', '2P/Encke', 2.4),
    '9P/Tempel 1': ('Tempel1', '9P/Tempel 1', 3.0),
    '67P/Churyumov-Gerasimenko': ('Churyumov-Gerasimenko', '67P/Churyumov-Gerasimenko', 2.0),
    '81P/Wild 2': ('Wild2', '81P/Wild 2', 2.0),
    '109P/Swift-Tuttle': ('Swift-Tuttle', '109P/Swift-Tuttle', 13.0),
    '55P/Tempel-Tuttle': ('Tempel-Tuttle', '55P/Tempel-Tuttle', 1.8),
    'C/1995 O1 (Hale-Bopp)': ('Hale-Bopp', 'Hale-Bopp (C/1995 O1)', 30.0),
    'C/1996 B2 (Hyakutake)': ('Hyakutake', 'Hyakutake (C/1996 B2)', 2.1),
    'C/1965 S1-A (Ikeya-Seki)': ('Ikeya-Seki', 'Ikeya-Seki (C/1965 S1-A)', 2.0),
    'C/1975 V1-A (West)': ('West', 'West (C/1975 V1)', 2.0),
    # names of their own: a table comet of the same name (191P/McNaught, 417P/NEOWISE) would
    # otherwise be replaced by the orbit file's comet when the folder is read
    'C/2006 P1 (McNaught)': ('McNaught-2006P1', 'McNaught (C/2006 P1)', 12.5),
    'C/2011 W3 (Lovejoy)': ('Lovejoy', 'Lovejoy (C/2011 W3)', 0.2),
    'C/2020 F3 (NEOWISE)': ('NEOWISE-2020F3', 'NEOWISE (C/2020 F3)', 2.5),
    'C/1910 A1 (Great January comet)': ('GreatJanuaryComet', 'Great January Comet (C/1910 A1)',
                                        2.0),
    'C/1882 R1-A (Great September comet)': ('GreatSeptemberComet',
                                            'Great September Comet (C/1882 R1)', 10.0),
}
# Great comets kept in the comet table besides the periodic ones.
GREAT_COMETS = set(k for k in NAMED_COMETS if k.startswith('C/')) | {
    'C/1811 F1 (Great comet)', 'C/1843 D1 (Great March comet)', 'C/1858 L1 (Donati)',
    'C/1861 J1 (Great comet)', 'C/1927 X1 (Skjellerup-Maristany)', 'C/1947 X1-A (Southern comet)',
    'C/1957 R1 (Mrkos)', 'C/1969 Y1 (Bennett)', 'C/1973 E1 (Kohoutek)', 'C/1983 H1 (IRAS-Araki-Alcock)',
    'C/2013 R1 (Lovejoy)', 'C/2014 Q2 (Lovejoy)', 'C/2022 E3 (ZTF)', 'C/2023 A3 (Tsuchinshan-ATLAS)',
    'C/1680 V1 (Great comet)', 'C/1744 X1 (de Cheseaux)', 'C/1577 V1 (Great comet)',
}


def load(name):
    d = json.load(open(common.package_file('kstars-data', 'usr/share/kstars/' + name)))
    return [dict(zip(d['fields'], row)) for row in d['data']]


def number_of(full_name):
    head = full_name.strip().split(' ', 1)[0]
    return int(head) if head.isdigit() else None


def minor_records():
    asteroids, tnos = [], []
    for row in load('asteroids.dat'):
        number = number_of(row['full_name'])
        if number is None:
            continue
        a, e = float(row['a']), float(row['e'])
        if not (a > 0 and 0 <= e < 1):
            continue
        rec = dict(number=number, epoch=float(row['epoch_mjd']) + 2400000.5, a=a, e=e,
                   i=float(row['i']), node=float(row['om']), w=float(row['w']),
                   M=float(row['ma']), n=K_DEG / a ** 1.5, full=row['full_name'].strip())
        (tnos if row['class'] == 'TNO' else asteroids).append(rec)
    asteroids.sort(key=lambda r: r['number'])
    tnos.sort(key=lambda r: r['number'])
    return asteroids, tnos


def write_binary(path, records):
    with open(path, 'wb') as f:
        for r in records:
            f.write(struct.pack('<idffffff', r['number'], r['epoch'], r['M'], r['w'], r['node'],
                                r['i'], r['e'], r['n']))


PLUTO = 134340


def pluto_mean_elements(record):
    """Pluto's record follows the planet's own J2000 mean elements (the ones behind its series
    positions), so that its point lies on the planet: mean anomaly, argument of perihelion and
    node at J2000, the mean anomaly's rate from the table's rates."""
    import bodies
    a, e, i, node, peri, L = bodies.PLANETS[8]['elements']
    rates = bodies.PLANET_RATES['Pluto']
    r = dict(record)
    r.update(epoch=common.J2000, a=a, e=e, i=i, node=node, w=peri - node,
             M=(L - peri) % 360.0, n=(rates[5] - rates[4]) / 36525.0)
    return r


def write_minor_orbit_files(asteroids, tnos):
    folder = os.path.join(common.DATA, 'orbits', 'asteroids')
    by_number = {r['number']: (r, 'Asteroid') for r in asteroids}
    by_number.update({r['number']: (r, 'TNO') for r in tnos})
    for number, (name, display, dwarf, size, bv) in NAMED.items():
        r, kind = by_number[number]
        if number == PLUTO:
            r = pluto_mean_elements(r)
        lines = []
        if name:
            lines += ['Name: ' + name, 'DisplayName: ' + display]
        lines += ['No: %d' % number, 'Type: ' + kind, 'DwarfPlanet: %d' % dwarf,
                  'Epoch: %.1f' % r['epoch'], 'M0: %.8f' % r['M'], 'w: %.8f' % r['w'],
                  'node: %.8f' % r['node'], 'i: %.8f' % r['i'], 'e: %.10f' % r['e'],
                  'n: %.10g' % r['n'], 'a: %.10g' % r['a'],
                  'Size: %g %g %g' % size, 'B_V: %g' % bv]
        file_name = '%d_%s.dat' % (number, name.lower()) if name else '%d.dat' % number
        common.write_text(os.path.join(folder, file_name.replace('_', '-')),
                          '\n'.join(lines) + '\n')


def perihelion_date(tp):
    y, m, d, frac = erfa.jd2cal(tp, 0.0)
    return int(y), int(m), int(d), float(frac)


def comet_rows():
    keep = []
    for row in load('comets.dat'):
        full = row['full_name'].strip()
        if row['tp'] is None or row['q'] is None or row['e'] is None:
            continue
        periodic = '/' in full and full.split('/', 1)[0][-1:] in ('P', 'D') and \
            not full.startswith('C/')
        if not periodic and full not in GREAT_COMETS:
            continue
        rec = dict(full=full, q=float(row['q']), e=float(row['e']), i=float(row['i']),
                   w=float(row['w']), node=float(row['om']), tp=float(row['tp']))
        if rec['e'] == 1.0:
            rec['e'] = 0.99999999   # a parabola has no defined a in the orbit-file reader
        y, m, d, frac = perihelion_date(rec['tp'])
        if y < 1000 or y > 9999:
            continue
        keep.append(rec)
    return keep


def comet_table_line(r):
    designation = r['full'].replace('.', '')
    if designation.endswith('/'):
        designation += designation[:-1]     # no name: the designation stands in for it
    head = designation[:38].ljust(48)
    numbers = '%10.6f %10.8f %9.5f %9.5f %9.5f' % (r['q'], r['e'], r['i'], r['w'], r['node'])
    y, m, d, frac = perihelion_date(r['tp'])
    fraction = ('%.5f' % frac)[1:] if frac < 0.999995 else '.99999'
    return head + numbers.ljust(52) + '%04d%02d%02d' % (y, m, d) + fraction


def table_name(line):
    """The name the comet-table reader takes from a line: after the first "/" up to column 38,
    blanks removed."""
    return ''.join(line[line.index('/') + 1:39].split())


def write_comets(rows):
    # the comets with an orbit file of their own are left out of the table
    lines = [comet_table_line(r) for r in rows if r['full'] not in NAMED_COMETS]
    # an orbit file whose name is already in the list replaces that comet's record
    clashes = set(name for name, _, _ in NAMED_COMETS.values()) & set(map(table_name, lines))
    if clashes:
        raise SystemExit('orbit-file comet names also in comets.dat: %s' % sorted(clashes))
    common.write_text(os.path.join(common.DATA, 'comets.dat'), '\n'.join(lines) + '\n')
    folder = os.path.join(common.DATA, 'orbits', 'comets')
    written = 0
    for r in rows:
        if r['full'] not in NAMED_COMETS:
            continue
        name, display, radius = NAMED_COMETS[r['full']]
        y, m, d, frac = perihelion_date(r['tp'])
        a = r['q'] / abs(1 - r['e'])
        lines = ['Name: ' + name, 'DisplayName: ' + display,
                 'Tp: %04d%02d%02d%s' % (y, m, d, ('%.6f' % frac)[1:]),
                 'q: %.10f' % r['q'], 'e: %.10f' % r['e'], 'a: %.10f' % a]
        if r['e'] < 1:
            lines.append('P: %.6f' % (a ** 1.5 * YEAR_DAYS))
        lines += ['w: %.8f' % r['w'], 'node: %.8f' % r['node'], 'i: %.8f' % r['i'],
                  'Size: %g' % radius, 'Visible: 1']
        common.write_text(os.path.join(folder, name.lower() + '.dat'), '\n'.join(lines) + '\n')
        written += 1
    return written


def main():
    common.ensure_dirs()
    asteroids, tnos = minor_records()
    write_binary(os.path.join(common.DATA, 'mp.dat'), asteroids)
    write_binary(os.path.join(common.DATA, 'TNO.dat'), tnos)
    write_minor_orbit_files(asteroids, tnos)
    rows = comet_rows()
    named = write_comets(rows)
    missing = set(NAMED_COMETS) - set(r['full'] for r in rows)
    print('mp.dat %d asteroids, TNO.dat %d TNOs, %d orbit files; comets.dat %d comets, %d '
          'orbit files; named comets not in the list: %s' % (
              len(asteroids), len(tnos), len(NAMED), len(rows), named, sorted(missing)))


if __name__ == '__main__':
    main()
