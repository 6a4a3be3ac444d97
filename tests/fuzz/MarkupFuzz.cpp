// libFuzzer target of the layout markup and the CP932 conversion: the bytes as a marked-up text
// (labels, titles, places), laid out and drawn on a canvas that checks that every saved frame and
// colour is restored, and converted between CP932, UTF-8 and QString.
#include <foundation/Cp932.h>
#include <foundation/TextCanvas.h>
#include <foundation/TextLayout.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Fixed glyph metrics; aborts when a frame or a colour is restored that was not saved, or one
// saved is left.
class CheckingCanvas final : public TextCanvas {
public:
    void measureGlyph(unsigned code, float& width, float& height) override
    {
        width = code < 0x100 ? 0.5f : 1.0f;
        height = 1.0f;
    }
    void glyphInkBox(unsigned char, float& width, float& height) override
    {
        width = 0.4f;
        height = 0.7f;
    }
    void drawGlyph(unsigned) override { ++glyphs; }
    void translate(float, float) override { }
    void scale(float, float, float) override { }
    void pushFrame() override { ++frames; }
    void popFrame() override { pop(frames); }
    void pushColor() override { ++colors; }
    void popColor() override { pop(colors); }
    void setColor(float, float, float, float) override { }
    void fillTriangleFan(const std::vector<CanvasPoint>&) override { }
    void fillTriangleStrip(const std::vector<CanvasPoint>&) override { }

    void checkBalanced() const
    {
        if (frames != 0 || colors != 0)
            std::abort();
    }

    long glyphs = 0;

private:
    static void pop(int& depth)
    {
        if (--depth < 0)
            std::abort();
    }
    int frames = 0;
    int colors = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    TextLayout layout;
    parseMarkup(layout, text); // a text that stops parsing is drawn as far as it was read
    CheckingCanvas canvas;
    layout.draw(canvas);
    layout.drawBoxCentered(20.0f, canvas);
    layout.drawBoxRight(20.0f, canvas);
    layout.drawBoxJustified(20.0f, canvas);
    std::size_t token = 0;
    Vector3f extent;
    layout.measure(token, canvas, extent);
    canvas.checkBalanced();

    // The UTF-8 of a conversion is well formed: it survives a round trip through QString.
    const std::string utf8 = cp932ToUtf8(text);
    if (QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toUtf8() != QByteArray::fromStdString(utf8))
        std::abort();
    const std::string back = qStringToCp932(cp932ToQString(text));
    utf8ToCp932(text);
    utf8ToCp932(utf8);
    (void)back;
    return 0;
}
