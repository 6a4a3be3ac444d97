"""Writes data/cf96.dat: per planet, the span JD 2415020.5 .. 2487980.5 is cut into equal
intervals and each coordinate of the heliocentric J2000 equatorial position (AU) is fitted in
every interval by a polynomial in tau = 2u - 1 (u the fraction of the interval); no Poisson terms
are needed. Coefficients are stored in units of 1e-10 AU.

Prints the worst error of the fit per planet (heliocentric direction in arcseconds and distance in
km, over a dense check grid) and a table of reference positions for the data-set test.
"""
import os
import struct
import sys

import numpy as np
from numpy.polynomial import chebyshev

import common
import ephemeris

T0 = 2415020.5
T1 = 2487980.5
SPAN = T1 - T0
NAMES = ['Mercury', 'Venus', 'Earth', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune', 'Pluto']
# (interval length in days, polynomial degree) per planet; the span is a whole number of intervals.
FITS = [(16, 14), (40, 13), (40, 13), (80, 13), (320, 12), (480, 11), (960, 11), (1520, 11),
        (2432, 9)]
UNIT = 1e10      # file coefficients are in 1e-10 AU
ARCSEC = common.ARCSEC_PER_RAD
REFERENCE_DATES = [2415020.5, 2433282.5, 2451545.0, 2460676.5, 2472000.25, 2487980.5]


def fit_body(body, length, degree):
    count = int(round(SPAN / length))
    assert abs(count * length - SPAN) < 1e-9
    nodes = np.cos(np.pi * (np.arange(2 * degree + 2) + 0.5) / (2 * degree + 2))  # Chebyshev
    starts = T0 + length * np.arange(count)
    times = (starts[:, None] + (nodes[None, :] + 1) / 2 * length).ravel()
    pos = ephemeris.position(body, times).reshape(count, nodes.size, 3)
    coeffs = np.empty((count, 3, degree + 1))
    for k in range(count):
        for c in range(3):
            cheb = chebyshev.chebfit(nodes, pos[k, :, c], degree)
            coeffs[k, c] = chebyshev.cheb2poly(cheb)
    return count, coeffs


def evaluate(length, coeffs, t):
    k = np.clip(np.trunc((t - T0) / length).astype(int), 0, coeffs.shape[0] - 1)
    u = (t - (k * length + T0)) / length
    tau = 2 * u - 1
    out = np.zeros((t.size, 3))
    for p in range(coeffs.shape[2] - 1, -1, -1):
        out = out * tau[:, None] + coeffs[k, :, p]
    return out


def body_block(length, count, coeffs):
    degree = coeffs.shape[2] - 1
    out = [struct.pack('<ddiii', T0, float(length), 0, 0, count), struct.pack('<i', 0)]
    for k in range(count):
        for c in range(3):
            stored = coeffs[k, c] * UNIT
            out.append(struct.pack('<i', degree + 1))
            out.append(struct.pack('<%dd' % (degree + 1), *stored))
            out.append(struct.pack('<ii', 1, 0))   # one group (power 0) without terms
    return b''.join(out)


def main():
    common.ensure_dirs()
    blocks = []
    report = []
    for body, (length, degree) in enumerate(FITS):
        count, coeffs = fit_body(body, length, degree)
        # the file stores the coefficients scaled; check with what the reader will see
        coeffs = (coeffs * UNIT) / UNIT
        check = np.linspace(T0, T1, 200001)
        ref = ephemeris.position(body, check)
        got = evaluate(length, coeffs, check)
        err = np.linalg.norm(got - ref, axis=1)
        angle = (err / np.linalg.norm(ref, axis=1)).max() * ARCSEC
        report.append((NAMES[body], length, degree, count, angle, err.max() * common.AU_KM))
        blocks.append(body_block(length, count, coeffs))
    data = b'CF96' + struct.pack('<i', len(blocks)) + b''.join(blocks)
    with open(os.path.join(common.DATA, 'cf96.dat'), 'wb') as f:
        f.write(data)
    print('cf96.dat: %d bytes' % len(data))
    print('%-8s %6s %4s %6s %12s %12s' % ('body', 'days', 'deg', 'ivals', 'max arcsec',
                                          'max km'))
    for row in report:
        print('%-8s %6d %4d %6d %12.6f %12.3f' % row)
    print('reference positions (body, JD, x, y, z AU):')
    for body in range(9):
        ref = ephemeris.position(body, REFERENCE_DATES)
        for jd, p in zip(REFERENCE_DATES, ref):
            print('    {%d, %.2f, %.12f, %.12f, %.12f},' % (body, jd, p[0], p[1], p[2]))
    sys.stdout.flush()


if __name__ == '__main__':
    main()
