/*
 * Converts 4:2:0 frames to RGBA in integer arithmetic: the coefficients are scaled by 2^14 and
 * rounded, each channel's sum is shifted back and clamped to 0..255, and rows are written in
 * reverse order.
 */
#include <foundation/YuvFrames.h>

#include <algorithm>
#include <cstddef>

namespace {

// The matrix in fixed point, 14 fractional bits: R = Y' + rv V, G = Y' - gu U - gv V, B = Y' + bu U
// with Y' = ys (Y - y0) and U, V centred on 128.
struct FixedMatrix {
    int y0, ys, rv, gu, gv, bu;
};

constexpr int kShift = 14;
constexpr int fixed(double k)
{
    // For example fixed(1.402) = int(1.402 * 16384 + 0.5) = int(22970.868) = 22970.
    return int(k * (1 << kShift) + 0.5);
}

// Indexed by the YuvMatrix value, so the rows follow the enum's order: limited BT.601, limited
// BT.709, then the two full-range ones.
constexpr FixedMatrix kMatrices[] = {
    { 16, fixed(255.0 / 219.0), fixed(1.596027), fixed(0.391762), fixed(0.812968), fixed(2.017232) },
    { 16, fixed(255.0 / 219.0), fixed(1.792741), fixed(0.213249), fixed(0.532909), fixed(2.112402) },
    { 0, fixed(1.0), fixed(1.402), fixed(0.344136), fixed(0.714136), fixed(1.772) },
    { 0, fixed(1.0), fixed(1.5748), fixed(0.187324), fixed(0.468124), fixed(1.8556) },
};

inline uint8_t clampByte(int value)
{
    return uint8_t(std::clamp(value >> kShift, 0, 255));
}

} // namespace

void yuv420ToRgba(const YuvPlanes& planes, int width, int height, YuvMatrix matrix, uint8_t* out)
{
    if (width < 1 || height < 1 || !planes.y || !planes.u || !planes.v || !out)
        return;
    const FixedMatrix& m = kMatrices[int(matrix)];
    // Adding half of 2^14 to the luma term makes the shift in clampByte round to nearest instead
    // of flooring.
    constexpr int kHalf = 1 << (kShift - 1); // rounding
    const std::size_t rowBytes = std::size_t(width) * 4;
    for (int row = 0; row < height; ++row) {
        const uint8_t* y = planes.y + std::ptrdiff_t(row) * planes.yStride;
        const std::ptrdiff_t chromaRow = std::ptrdiff_t(row / 2) * planes.chromaStride;
        const uint8_t* u = planes.u + chromaRow;
        const uint8_t* v = planes.v + chromaRow;
        // Frame row 0 goes to the last output row, which gives the bottom-first order.
        uint8_t* o = out + std::size_t(height - 1 - row) * rowBytes;
        for (int x = 0; x < width; ++x) {
            // x / 2 lets one chroma sample serve two columns; chromaStep 2 steps over the other
            // channel of an interleaved plane.
            const int c = (x / 2) * planes.chromaStep;
            const int cu = int(u[c]) - 128, cv = int(v[c]) - 128;
            const int luma = (int(y[x]) - m.y0) * m.ys + kHalf;
            o[0] = clampByte(luma + m.rv * cv);
            o[1] = clampByte(luma - m.gu * cu - m.gv * cv);
            o[2] = clampByte(luma + m.bu * cu);
            o[3] = 255;
            o += 4;
        }
    }
}
