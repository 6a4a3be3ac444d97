#!/usr/bin/python3
"""Builds data/constellations/<abbreviation>.cab, the line-art illustrations.

Each artwork of the western sky culture (grey figures with dark strokes on
black) is thresholded into its filled figure, traced into outlines with
potrace (polygon mode), simplified (Douglas-Peucker, 0.8 px) and placed on
the sky through the three anchor stars index.json gives per artwork: the
picture's pixels are mapped by the affine map that takes the anchors' pixel
positions onto the gnomonic projections of the anchor stars (J2000) around
the picture centre.

Argo Navis is three constellations and the serpent Ophiuchus holds is the
fourth, Serpens, in two halves; the sky culture has one artwork for each
group (the ship with Carina, Ophiuchus with the serpent). Such an artwork is
placed once and cut along the IAU boundaries of its group (the J2000 loops
that constellations.py writes, in the picture's plane, where the drawn
straight lines are great circles as the boundaries' are): every piece of
outline goes to the constellation whose boundary holds it, a piece outside
all of them to the nearest.  Each part is a file of its own, centred on its
own points, so that it shows and hides with its constellation; Serpens Caput
is serh.cab, Serpens Cauda sert.cab.  Together the parts draw the artwork
unchanged.

File: centre (3 floats, equatorial unit vector), scale, angle (0), nVert,
nVert (x, y) points, nIdx, indices (each outline closed, -1 after it).  The
drawing turns the plane's +z onto the centre by the shortest rotation and
draws the point (x, y) at centre + 2 scale (-x ex + y ey), with ex, ey the
turned x and y axes: x is stored mirrored.
"""
import json
import math
import os
import struct
import subprocess
import tempfile

import numpy as np
from PIL import Image

import skycommon as sc
from constellations import densify, rings_by_constellation

THRESHOLD = 45        # grey fill of the figures against the black background
SIMPLIFY_PX = 0.8

# The constellation whose record carries a shared artwork, and every constellation that takes its
# part of it (the carrier included).
SHARED = {"Car": ("Car", "Pup", "Vel"), "Oph": ("Oph", "Ser")}
# Serpens' two boundary loops, west (Caput) to east (Cauda).
SERPENS_STEMS = ("serh", "sert")


def shortest_rotation(c):
    """Matrix turning +z onto the unit vector c by the shortest rotation."""
    z = np.array([0.0, 0.0, 1.0])
    d = float(np.dot(z, c))
    if d > 0.99999:
        return np.eye(3)
    if d < -0.99999:
        return np.diag([1.0, -1.0, -1.0])  # half turn about x
    axis = np.cross(z, c)
    axis /= np.linalg.norm(axis)
    angle = math.acos(d)
    k = np.array([[0, -axis[2], axis[1]], [axis[2], 0, -axis[0]], [-axis[1], axis[0], 0]])
    return np.eye(3) + math.sin(angle) * k + (1 - math.cos(angle)) * (k @ k)


def simplify(points, tol):
    """Douglas-Peucker on an open polyline (array of shape (n, 2))."""
    if len(points) < 3:
        return points
    keep = np.zeros(len(points), bool)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        a, b = stack.pop()
        if b - a < 2:
            continue
        seg = points[b] - points[a]
        rel = points[a + 1:b] - points[a]
        n = np.hypot(*seg)
        dist = np.abs(seg[0] * rel[:, 1] - seg[1] * rel[:, 0]) / n if n > 0 else np.hypot(rel[:, 0], rel[:, 1])
        i = int(np.argmax(dist))
        if dist[i] > tol:
            keep[a + 1 + i] = True
            stack += [(a, a + 1 + i), (a + 1 + i, b)]
    return points[keep]


def trace(path, size):
    """Outlines of the figure in pixel coordinates (x right, y down)."""
    grey = np.array(Image.open(path).convert("L"))
    h, w = grey.shape
    mask = grey > THRESHOLD
    with tempfile.TemporaryDirectory() as tmp:
        pbm = os.path.join(tmp, "in.pbm")
        Image.fromarray(np.where(mask, 0, 255).astype(np.uint8)).convert("1").save(pbm)
        out = os.path.join(tmp, "out.json")
        turd = max(4, int(20 * (w / 512.0) ** 2))
        subprocess.run(["potrace", "-b", "geojson", "-a", "0", "-t", str(turd), "-o", out, pbm], check=True)
        geo = json.load(open(out))
    rings = []
    for feat in geo["features"]:
        for ring in feat["geometry"]["coordinates"]:
            pts = np.array(ring, dtype=float)
            pts[:, 1] = h - pts[:, 1]  # potrace counts y upward
            pts *= np.array([size[0] / w, size[1] / h])
            closed = np.vstack([pts, pts[:1]]) if not np.allclose(pts[0], pts[-1]) else pts
            s = simplify(closed, SIMPLIFY_PX)
            if len(s) >= 4:
                rings.append(s[:-1])
    return rings


def star_directions():
    feats = json.load(open(os.path.join(sc.D3, "stars.14.json")))["features"]
    return {int(f["id"]): np.array(sc.unit_vector(sc.ra_from_lon(f["geometry"]["coordinates"][0]),
                                                  f["geometry"]["coordinates"][1])) for f in feats}


def plane_of(centre):
    """Unit vectors of the picture plane's x and y axes around the centre."""
    rot = shortest_rotation(centre)
    return rot[:, 0], rot[:, 1]


def gnomonic(directions, centre):
    """Plane coordinates (n, 2) of unit vectors (n, 3) projected around the centre."""
    ex, ey = plane_of(centre)
    d = np.asarray(directions, float)
    cosines = d @ centre
    assert np.all(cosines > 0.05), "a point lies too far from the picture's centre"
    p = d / cosines[:, None] - centre
    return np.stack([p @ ex, p @ ey], 1)


def cab_bytes(centre, polylines):
    """The file of outlines given in the plane around the centre: a list of (points (n, 2),
    closed); the scale makes the points span -0.5 .. 0.5."""
    scale = max(float(np.max(np.abs(line))) for line, _ in polylines)
    points, indices = [], []
    for line, closed in polylines:
        first = len(points)
        for X, Y in line:
            points.append((-X / (2 * scale), Y / (2 * scale)))
        indices += list(range(first, len(points))) + ([first] if closed else []) + [-1]
    data = struct.pack("<3fff", *centre, scale, 0.0)
    data += struct.pack("<i", len(points)) + b"".join(struct.pack("<ff", *p) for p in points)
    data += struct.pack("<i", len(indices)) + struct.pack("<%di" % len(indices), *indices)
    return data, len(points)


def inside(point, polygon):
    """Even-odd test of a plane point against a closed polygon (n, 2)."""
    a = polygon
    b = np.roll(polygon, -1, axis=0)
    crosses = (a[:, 1] > point[1]) != (b[:, 1] > point[1])
    with np.errstate(divide="ignore", invalid="ignore"):
        x = a[:, 0] + (point[1] - a[:, 1]) * (b[:, 0] - a[:, 0]) / (b[:, 1] - a[:, 1])
    return bool(np.count_nonzero(crosses & (point[0] < x)) % 2)


def distance_to(point, polygon):
    """Distance of a plane point from the edges of a closed polygon."""
    a = polygon
    ab = np.roll(polygon, -1, axis=0) - a
    t = np.clip(np.einsum("ij,ij->i", point - a, ab) / np.maximum(np.einsum("ij,ij->i", ab, ab), 1e-30), 0, 1)
    return float(np.min(np.hypot(*(a + t[:, None] * ab - point).T)))


def crossings(p, q, edges):
    """Parameters t in (0, 1) where the segment p-q crosses the edges (a, b arrays), sorted."""
    a, b = edges
    r = q - p
    s = b - a
    denominator = r[0] * s[:, 1] - r[1] * s[:, 0]
    ok = np.abs(denominator) > 1e-18
    ap = a - p
    with np.errstate(divide="ignore", invalid="ignore"):
        t = (ap[:, 0] * s[:, 1] - ap[:, 1] * s[:, 0]) / denominator
        u = (ap[:, 0] * r[1] - ap[:, 1] * r[0]) / denominator
    hit = ok & (t > 0) & (t < 1) & (u >= 0) & (u < 1)
    return sorted(set(t[hit].tolist()))


def split_rings(rings, regions):
    """The closed outlines (plane coordinates) cut along the regions' boundaries: a dict from
    each region's stem to its (points, closed) polylines. regions: (stem, polygon) pairs."""
    edges = (np.vstack([poly for _, poly in regions]),
             np.vstack([np.roll(poly, -1, axis=0) for _, poly in regions]))

    def owner(point):
        for stem, poly in regions:
            if inside(point, poly):
                return stem
        return min(regions, key=lambda r: distance_to(point, r[1]))[0]

    parts = {stem: [] for stem, _ in regions}
    for ring in rings:
        loop = np.vstack([ring, ring[:1]])
        pieces = []  # [stem, [points]] along the outline
        for p, q in zip(loop[:-1], loop[1:]):
            cuts = [0.0] + crossings(p, q, edges) + [1.0]
            for t0, t1 in zip(cuts[:-1], cuts[1:]):
                stem = owner(p + 0.5 * (t0 + t1) * (q - p))
                end = p + t1 * (q - p)
                if pieces and pieces[-1][0] == stem:
                    pieces[-1][1].append(end)
                else:
                    pieces.append([stem, [p + t0 * (q - p), end]])
        if len(pieces) == 1:
            parts[pieces[0][0]].append((ring, True))
            continue
        if pieces[0][0] == pieces[-1][0]:  # the outline's start lies inside one piece
            last = pieces.pop()
            pieces[0][1] = last[1] + pieces[0][1][1:]
        for stem, points in pieces:
            parts[stem].append((np.array(points), False))
    return parts


def regions_of(abbreviations, boundaries, centre):
    """(stem, polygon in the plane around the centre) of each boundary loop of the constellations;
    Serpens' two loops are its two halves, west first."""
    regions = []
    for abbr in abbreviations:
        loops = [densify(loop) for loop in boundaries[abbr]]
        if abbr == "Ser":
            loops.sort(key=lambda loop: np.mean([ra for ra, _ in loop]))
            stems = SERPENS_STEMS
        else:
            assert len(loops) == 1
            stems = (abbr.lower(),)
        for stem, loop in zip(stems, loops):
            regions.append((stem, gnomonic([sc.unit_vector(ra, dec) for ra, dec in loop], centre)))
    return regions


def recentred(polylines, centre):
    """The polylines of the plane around `centre` on the plane around their own mean direction:
    the same points of the sky. Returns the new centre and polylines."""
    ex, ey = plane_of(centre)

    def directions(line):
        d = centre + np.outer(line[:, 0], ex) + np.outer(line[:, 1], ey)
        return d / np.linalg.norm(d, axis=1)[:, None]

    own = sum(directions(line).sum(0) for line, _ in polylines)
    own /= np.linalg.norm(own)
    return own, [(gnomonic(directions(line), own), closed) for line, closed in polylines]


def main():
    sc.ensure_dirs()
    folder = os.path.join(sc.DATA, "constellations")
    os.makedirs(folder, exist_ok=True)
    culture = json.load(open(os.path.join(sc.SOURCES, "skyculture-western", "index.json"), encoding="utf-8"))
    stars = star_directions()
    boundaries = rings_by_constellation()
    by_lower = {a.lower(): a for a in sc.CONSTELLATIONS}
    written = 0
    total_points = 0
    for con in culture["constellations"]:
        if "image" not in con:
            continue
        abbr = by_lower[con["iau"].lower()]
        img = con["image"]
        anchors = img["anchors"]
        dirs = [stars[a["hip"]] for a in anchors]
        centre = sum(dirs)
        centre /= np.linalg.norm(centre)
        plane = gnomonic(dirs, centre)
        pix = np.array([[a["pos"][0], a["pos"][1], 1.0] for a in anchors])
        affine = np.linalg.solve(pix, plane)  # 3 x 2: pixel (u, v, 1) -> (X, Y)

        rings = trace(os.path.join(sc.SOURCES, "skyculture-western", img["file"]), img["size"])
        mapped = [np.hstack([r, np.ones((len(r), 1))]) @ affine for r in rings]
        if abbr in SHARED:
            parts = split_rings(mapped, regions_of(SHARED[abbr], boundaries, centre))
            files = [(stem,) + recentred(lines, centre) for stem, lines in parts.items()]
        else:
            files = [(abbr.lower(), centre, [(m, True) for m in mapped])]
        for stem, own_centre, polylines in files:
            data, points = cab_bytes(own_centre, polylines)
            sc.write_atomic(os.path.join(folder, stem + ".cab"), data)
            written += 1
            total_points += points
    print("constellations/*.cab: %d illustrations, %d points" % (written, total_points))


if __name__ == "__main__":
    main()
