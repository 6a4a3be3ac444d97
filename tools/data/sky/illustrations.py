#!/usr/bin/python3
"""Builds data/constellations/<abbreviation>.cab, the line-art illustrations.

Each artwork of the western sky culture (grey figures with dark strokes on
black) is thresholded into its filled figure, traced into outlines with
potrace (polygon mode), simplified (Douglas-Peucker, 0.8 px) and placed on
the sky through the three anchor stars index.json gives per artwork: the
picture's pixels are mapped by the affine map that takes the anchors' pixel
positions onto the gnomonic projections of the anchor stars (J2000) around
the picture centre.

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

THRESHOLD = 45        # grey fill of the figures against the black background
SIMPLIFY_PX = 0.8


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


def main():
    sc.ensure_dirs()
    folder = os.path.join(sc.DATA, "constellations")
    os.makedirs(folder, exist_ok=True)
    culture = json.load(open(os.path.join(sc.SOURCES, "skyculture-western", "index.json"), encoding="utf-8"))
    stars = star_directions()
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
        rot = shortest_rotation(centre)
        ex, ey = rot[:, 0], rot[:, 1]
        plane = []
        for s in dirs:
            p = s / np.dot(s, centre) - centre
            plane.append((np.dot(p, ex), np.dot(p, ey)))
        pix = np.array([[a["pos"][0], a["pos"][1], 1.0] for a in anchors])
        affine = np.linalg.solve(pix, np.array(plane))  # 3 x 2: pixel (u, v, 1) -> (X, Y)

        rings = trace(os.path.join(sc.SOURCES, "skyculture-western", img["file"]), img["size"])
        mapped = [np.hstack([r, np.ones((len(r), 1))]) @ affine for r in rings]
        extent = max(float(np.max(np.abs(m))) for m in mapped)
        scale = extent  # points then lie within -0.5 .. 0.5
        points, indices = [], []
        for m in mapped:
            first = len(points)
            for X, Y in m:
                points.append((-X / (2 * scale), Y / (2 * scale)))
            indices += list(range(first, len(points))) + [first, -1]
        data = struct.pack("<3fff", *centre, scale, 0.0)
        data += struct.pack("<i", len(points)) + b"".join(struct.pack("<ff", *p) for p in points)
        data += struct.pack("<i", len(indices)) + struct.pack("<%di" % len(indices), *indices)
        sc.write_atomic(os.path.join(folder, abbr.lower() + ".cab"), data)
        written += 1
        total_points += len(points)
    print("constellations/*.cab: %d illustrations, %d points" % (written, total_points))


if __name__ == "__main__":
    main()
