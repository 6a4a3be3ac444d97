#pragma once
// A text canvas with a fixed-width font for layout tests: every single-byte and double-byte glyph
// advances 1 unit and is 1 unit high (single-byte ink box 0.8 x 0.7). Drawing records where each
// glyph and shape lands (origin and scale of the frame) and the colour it is drawn in, and counts
// colour saves so that tests can check the colour stack stays balanced.

#include <foundation/TextCanvas.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace kvtest {

struct PlacedGlyph {
    unsigned code;
    float x;
    float y;
    float scale;
    float red; // red component of the colour it was drawn in
};

struct PlacedShape {
    bool fan; // true: triangle fan, false: triangle strip
    std::vector<CanvasPoint> points; // in absolute units
};

class FakeTextCanvas : public TextCanvas {
public:
    static constexpr float kAdvance = 1.0f;

    void measureGlyph(unsigned, float& width, float& height) override
    {
        width = kAdvance;
        height = 1.0f;
    }
    void glyphInkBox(unsigned char, float& width, float& height) override
    {
        width = 0.8f;
        height = 0.7f;
    }
    void drawGlyph(unsigned code) override
    {
        glyphs.push_back({ code, frame.x, frame.y, frame.sx, color[0] });
        translate(kAdvance, 0.0f);
    }
    void translate(float x, float y) override
    {
        frame.x += x * frame.sx;
        frame.y += y * frame.sy;
    }
    void scale(float sx, float sy, float) override
    {
        frame.sx *= sx;
        frame.sy *= sy;
    }
    void pushFrame() override { frames.push_back(frame); }
    void popFrame() override
    {
        if (frames.empty()) {
            ++frameUnderflows;
            return;
        }
        frame = frames.back();
        frames.pop_back();
    }
    void pushColor() override
    {
        colors.push_back({ color[0], color[1], color[2], color[3] });
        maxColorDepth = std::max(maxColorDepth, int(colors.size()));
    }
    void popColor() override
    {
        if (colors.empty()) {
            ++colorUnderflows;
            return;
        }
        for (int i = 0; i < 4; ++i)
            color[i] = colors.back()[i];
        colors.pop_back();
    }
    void setColor(float r, float g, float b, float a) override
    {
        color[0] = r;
        color[1] = g;
        color[2] = b;
        color[3] = a;
    }
    void fillTriangleFan(const std::vector<CanvasPoint>& points) override { addShape(true, points); }
    void fillTriangleStrip(const std::vector<CanvasPoint>& points) override { addShape(false, points); }

    struct Frame {
        float x = 0.0f;
        float y = 0.0f;
        float sx = 1.0f;
        float sy = 1.0f;
    };
    Frame frame;
    std::vector<Frame> frames;
    std::vector<std::vector<float>> colors;
    float color[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    int maxColorDepth = 0;
    int colorUnderflows = 0;
    int frameUnderflows = 0;
    std::vector<PlacedGlyph> glyphs;
    std::vector<PlacedShape> shapes;

private:
    void addShape(bool fan, const std::vector<CanvasPoint>& points)
    {
        PlacedShape shape { fan, {} };
        for (const auto& p : points)
            shape.points.push_back({ frame.x + p.x * frame.sx, frame.y + p.y * frame.sy });
        shapes.push_back(std::move(shape));
    }
};

// "A(1,0)" per glyph; double-byte glyphs as their hex code, "x0.5" for a scale other than 1.
inline std::string describe(const FakeTextCanvas& canvas)
{
    std::string out;
    for (const auto& g : canvas.glyphs) {
        char buf[64];
        if (!out.empty())
            out += ' ';
        if (g.code >= 0x20 && g.code < 0x7F)
            out += char(g.code);
        else {
            std::snprintf(buf, sizeof buf, "<%x>", g.code);
            out += buf;
        }
        std::snprintf(
            buf, sizeof buf, "(%g,%g)", std::round(g.x * 1000) / 1000, std::round(g.y * 1000) / 1000);
        out += buf;
        if (g.scale != 1.0f) {
            std::snprintf(buf, sizeof buf, "x%g", g.scale);
            out += buf;
        }
    }
    return out;
}

} // namespace kvtest
