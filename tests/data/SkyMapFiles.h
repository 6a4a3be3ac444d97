#pragma once
// Test-side sampling of the committed sky and landscape pictures through the program's image
// reader (rows bottom first).

#include <foundation/Image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace skymap {

inline std::string texturePath(const std::string& name)
{
    return std::string(KIVORA_RUNTIME_DIR) + "/textures/" + name;
}

inline Image loadTexture(const std::string& name)
{
    Image image;
    EXPECT_TRUE(image.load(texturePath(name))) << name;
    return image;
}

// Mean of the first three channels (or the grey channel) of pixel x, row counted from the top.
inline double brightnessAt(const Image& image, int x, int rowFromTop)
{
    const int y = image.height() - 1 - rowFromTop;
    const int n = std::min(image.channels(), 3) == 2 ? 1 : std::min(image.channels(), 3);
    double sum = 0;
    for (int c = 0; c < n; ++c)
        sum += image.byteAt(x, y, c);
    return sum / n;
}

// Mean brightness of a sky map in a box of +-half degrees of latitude around (lon, lat) and the
// same extent on the sky in longitude. The map's column u shows the longitude 180 + 360 u and its
// top row the latitude +90 (the layout of the program's sky sphere).
inline double skyBoxMean(const Image& map, double lonDeg, double latDeg, double halfDeg)
{
    const int w = map.width(), h = map.height();
    const double u = std::fmod(std::fmod(lonDeg - 180.0, 360.0) + 360.0, 360.0) / 360.0;
    const double cx = u * w, cy = (90.0 - latDeg) / 180.0 * h;
    const double dx = halfDeg / std::cos(latDeg * M_PI / 180.0) / 360.0 * w, dy = halfDeg / 180.0 * h;
    double sum = 0;
    int count = 0;
    for (int row = int(cy - dy); row <= int(cy + dy); ++row)
        for (int col = int(cx - dx); col <= int(cx + dx); ++col) {
            if (row < 0 || row >= h)
                continue;
            sum += brightnessAt(map, ((col % w) + w) % w, row);
            ++count;
        }
    return count ? sum / count : 0.0;
}

} // namespace skymap
