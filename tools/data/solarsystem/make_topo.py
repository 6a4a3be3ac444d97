"""Writes data/earth_topo.dat (ETOPO5 from ferret-datasets) and data/mars_topo.dat (MOLA MEGDR
1440 x 720 grid, staged) in the terrain relief layout: a grid of 2 x 2 degree tiles (180 columns
from longitude -180 eastward, 90 rows from latitude 90 southward), each with levels of 1, 2, 4 ...
cells a side; a level of n cells holds (n + 3)^2 int16 heights in metres, rows from the north edge,
with one sample before and two after each edge."""
import os
import struct

import numpy as np
from scipy.io import netcdf_file
from scipy.ndimage import gaussian_filter, map_coordinates

import common

TILE_DEG = 2.0
NX, NY = 180, 90


def etopo5():
    """Heights on a grid of rows from latitude -90 northward and columns from longitude 0 east."""
    path = common.package_file('ferret-datasets', 'usr/share/ferret-vis/data/etopo5.cdf')
    f = netcdf_file(path, 'r', mmap=False)
    grid = np.array(f.variables['ROSE'].data, dtype=np.float64)   # 2161 x 4320, rows -90..90
    f.close()
    step = 1.0 / 12.0
    return grid, -90.0, step, 0.0, step


def mola():
    path = common.source_file('mars-mola', 'megt90n000cb.img')
    grid = np.fromfile(path, dtype='>i2').reshape(720, 1440).astype(np.float64)
    # cell centres: rows from 90 - 0.125 southward; turn into rows from the south
    grid = grid[::-1]
    return grid, -90.0 + 0.125, 0.25, 0.125, 0.25


def sample(grid, lat0, lat_step, lon0, lon_step, lat, lon, smooth_cells):
    g = gaussian_filter(grid, smooth_cells, mode=('nearest', 'wrap')) if smooth_cells > 0.3 else grid
    rows = (np.clip(lat, -90.0, 90.0) - lat0) / lat_step
    cols = ((lon - lon0) % 360.0) / lon_step
    # wrap in longitude by padding one column
    padded = np.concatenate([g, g[:, :1]], axis=1)
    return map_coordinates(padded, [rows.ravel(), cols.ravel()], order=1,
                           mode='nearest').reshape(lat.shape)


def write_relief(path, radius_m, source, levels):
    grid, lat0, lat_step, lon0, lon_step = source
    # per level: samples of every tile, (NY, NX, n + 3, n + 3)
    level_heights = []
    for k in range(levels):
        n = 2 ** k
        spacing = TILE_DEG / n
        offsets = np.arange(-1, n + 2) * spacing
        tile_lon0 = -180.0 + TILE_DEG * np.arange(NX)
        tile_lat0 = 90.0 - TILE_DEG * np.arange(NY)
        lat = tile_lat0[:, None, None, None] - offsets[None, None, :, None]
        lon = tile_lon0[None, :, None, None] + offsets[None, None, None, :]
        lat, lon = np.broadcast_arrays(lat, lon)
        smooth = 0.5 * spacing / lat_step
        h = sample(grid, lat0, lat_step, lon0, lon_step, lat, lon, smooth)
        level_heights.append(np.clip(np.rint(h), -32768, 32767).astype('<i2'))
    with open(path, 'wb') as f:
        f.write(struct.pack('<ifii', 0, radius_m, NX, NY))
        for i in range(NY):
            lat_n = 90.0 - TILE_DEG * i
            for j in range(NX):
                lon_w = -180.0 + TILE_DEG * j
                f.write(struct.pack('<ffffi', lon_w, lon_w + TILE_DEG, lat_n, lat_n - TILE_DEG,
                                    levels - 1))
                for k in range(levels):
                    n = 2 ** k
                    f.write(struct.pack('<iii', 0, n, n))
                    f.write(level_heights[k][i, j].tobytes())
    return os.path.getsize(path)


def main():
    common.ensure_dirs()
    earth = write_relief(os.path.join(common.DATA, 'earth_topo.dat'), 6378140.0, etopo5(), 5)
    mars = write_relief(os.path.join(common.DATA, 'mars_topo.dat'), 3396190.0, mola(), 4)
    print('earth_topo.dat %d bytes, mars_topo.dat %d bytes' % (earth, mars))


if __name__ == '__main__':
    main()
