// YUV 4:2:0 frames to RGBA: the four matrices on known colours, the row order, odd sizes whose last
// column and row share their pair's chroma, and the interleaved layout.
#include <foundation/YuvFrames.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Rgba = std::array<int, 4>;

// A frame of one colour (every sample alike), converted; the pixel at (x, y), y counted from the
// bottom row.
struct Frame {
    int width, height;
    std::vector<uint8_t> y, u, v, out;
    Frame(int w, int h)
        : width(w)
        , height(h)
        , y(size_t(w) * h)
        , u(size_t((w + 1) / 2) * ((h + 1) / 2))
        , v(u.size())
        , out(size_t(w) * h * 4, 0)
    {
    }
    YuvPlanes planes() const
    {
        YuvPlanes p;
        p.y = y.data();
        p.yStride = width;
        p.u = u.data();
        p.v = v.data();
        p.chromaStride = (width + 1) / 2;
        return p;
    }
    Rgba at(int x, int row) const
    {
        const uint8_t* p = &out[(size_t(row) * width + x) * 4];
        return { p[0], p[1], p[2], p[3] };
    }
};

void expectNear(const Rgba& got, const Rgba& want, const char* what)
{
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(got[c], want[c], 1) << what << " channel " << c;
}

} // namespace

TEST(YuvFrames, MatricesGiveTheKnownColours)
{
    struct Case {
        const char* what;
        YuvMatrix matrix;
        uint8_t y, u, v;
        Rgba rgba;
    };
    const Case cases[] = {
        { "limited black", YuvMatrix::Bt601, 16, 128, 128, { 0, 0, 0, 255 } },
        { "limited white", YuvMatrix::Bt709, 235, 128, 128, { 255, 255, 255, 255 } },
        { "below black clamps", YuvMatrix::Bt601, 0, 128, 128, { 0, 0, 0, 255 } },
        { "601 limited red", YuvMatrix::Bt601, 81, 90, 240, { 255, 0, 0, 255 } },
        { "709 limited red", YuvMatrix::Bt709, 63, 102, 240, { 255, 0, 0, 255 } },
        { "full grey", YuvMatrix::FullRangeBt601, 120, 128, 128, { 120, 120, 120, 255 } },
        { "full 601 blue", YuvMatrix::FullRangeBt601, 29, 255, 107, { 0, 0, 254, 255 } },
        { "full 709 green", YuvMatrix::FullRangeBt709, 182, 30, 12, { 0, 255, 1, 255 } },
    };
    for (const Case& c : cases) {
        Frame f(2, 2);
        std::fill(f.y.begin(), f.y.end(), c.y);
        f.u[0] = c.u;
        f.v[0] = c.v;
        yuv420ToRgba(f.planes(), 2, 2, c.matrix, f.out.data());
        expectNear(f.at(1, 1), c.rgba, c.what);
    }
}

TEST(YuvFrames, RowsBottomFirstOddSizesAndInterleavedChroma)
{
    // 3 x 3: luma rises along each row and down the rows; the chroma of the right column and the
    // bottom row is that of its pair (the second sample of each chroma row and the second row).
    Frame f(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < 3; ++x)
            f.y[size_t(r) * 3 + x] = uint8_t(10 * r + x);
    f.u = { 128, 200, 128, 60 };
    f.v = { 128, 128, 128, 128 };
    yuv420ToRgba(f.planes(), 3, 3, YuvMatrix::FullRangeBt601, f.out.data());
    EXPECT_EQ(f.at(0, 2)[1], 0) << "the frame's top row comes last";
    EXPECT_EQ(f.at(0, 0)[1], 20) << "and its bottom row first";
    EXPECT_EQ(f.at(1, 2)[2], 1) << "neutral chroma at the top left pair";
    EXPECT_GT(f.at(2, 2)[2], 100) << "the odd last column takes its pair's chroma (u = 200)";
    EXPECT_EQ(f.at(2, 0)[2], 0) << "the odd last row takes the second chroma row (u = 60)";

    // The same frame with u and v interleaved in one plane (v first: the swapped layout).
    std::vector<uint8_t> vu;
    for (size_t i = 0; i < f.u.size(); ++i) {
        vu.push_back(f.v[i]);
        vu.push_back(f.u[i]);
    }
    YuvPlanes p = f.planes();
    p.v = vu.data();
    p.u = vu.data() + 1;
    p.chromaStride = 4;
    p.chromaStep = 2;
    std::vector<uint8_t> interleaved(f.out.size());
    yuv420ToRgba(p, 3, 3, YuvMatrix::FullRangeBt601, interleaved.data());
    EXPECT_EQ(interleaved, f.out);

    std::vector<uint8_t> untouched(16, 7);
    yuv420ToRgba(f.planes(), 0, 2, YuvMatrix::Bt601, untouched.data());
    EXPECT_EQ(untouched, std::vector<uint8_t>(16, 7)) << "an empty size writes nothing";
}
