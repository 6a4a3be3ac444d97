#pragma once
// A generated topography file: 4 x 2 tiles of 90 x 90 degrees, each with a level of 2 x 2 cells and
// one of 4 x 4, heights h = 4 |lon| + 4 lat + offset at every sample (border included), so that the
// relief is linear inside each tile, whole at every sample and the same at -180 and 180.
#include "BinaryFixture.h"

#include <cmath>
#include <functional>

namespace sstest {

inline double fixtureHeight(double lon, double lat, double offset = 1000.0)
{
    return 4.0 * std::fabs(lon) + 4.0 * lat + offset;
}

struct TerrainFixtureOptions {
    int levels = 2; // level k has 2^(k+1) cells a side
    int firstCells = 2;
    float radius = 6378140.0f;
    double offset = 1000.0;
};

inline ByteWriter terrainFixture(const TerrainFixtureOptions& options = {})
{
    ByteWriter w;
    w.i32(0).f32(options.radius).i32(4).i32(2);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j) {
            const float lon0 = -180.0f + 90.0f * j, lon1 = lon0 + 90.0f;
            const float lat0 = 90.0f - 90.0f * i, lat1 = lat0 - 90.0f;
            w.f32(lon0).f32(lon1).f32(lat0).f32(lat1).i32(options.levels - 1);
            for (int k = 0; k < options.levels; ++k) {
                const int cells = options.firstCells << k;
                w.i32(0).i32(cells).i32(cells);
                for (int r = -1; r <= cells + 1; ++r)
                    for (int c = -1; c <= cells + 1; ++c) {
                        const double lon = lon0 + c * (lon1 - lon0) / cells;
                        const double lat = lat0 + r * (lat1 - lat0) / cells;
                        w.i16(int16_t(std::lround(fixtureHeight(lon, lat, options.offset))));
                    }
            }
        }
    return w;
}

} // namespace sstest
