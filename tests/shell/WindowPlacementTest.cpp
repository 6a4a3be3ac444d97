// Where a tool window opens: wholly on the screen that shows the main window, frame and title bar
// included, moved the least; a window larger than the screen at its edge, shrunk when it can be.
#include <shell/ToolWindows.h>

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, TheFrameLiesWhollyOnTheScreen)
{
    const QRect small(0, 0, 1280, 800);
    const QRect wide(0, 0, 1920, 1080);
    const QRect right(1920, 56, 1280, 1024); // a second screen right of the first, lower down
    const QRect aboveLeft(-1280, -200, 1280, 1024); // one left of the first and higher up
    const QMargins titled(4, 28, 4, 4); // a title bar of 28 pixels and 4-pixel borders
    const QMargins none;
    struct Case {
        const char* name;
        QRect screen;
        QMargins frame;
        QPoint pos;
        QSize size, minimum;
        QPoint placedPos;
        QSize placedSize;
    } cases[] = {
        { "on the screen: stays", small, titled, { 100, 100 }, { 400, 300 }, { 100, 100 }, { 100, 100 },
            { 400, 300 } },
        { "touching every edge: stays", small, titled, { 0, 0 }, { 1272, 768 }, { 100, 100 }, { 0, 0 },
            { 1272, 768 } },
        { "the place window's default on 1280 x 800: off the right and bottom", small, titled, { 864, 488 },
            { 485, 328 }, { 485, 328 }, { 787, 440 }, { 485, 328 } },
        { "off the left", small, titled, { -50, 100 }, { 400, 300 }, { 100, 100 }, { 0, 100 }, { 400, 300 } },
        { "title bar above the top", small, titled, { 100, -20 }, { 400, 300 }, { 100, 100 }, { 100, 0 },
            { 400, 300 } },
        { "off the right by its border only", wide, titled, { 1600, 100 }, { 320, 240 }, { 100, 100 },
            { 1592, 100 }, { 320, 240 } },
        { "off the bottom", wide, titled, { 100, 1000 }, { 320, 240 }, { 100, 100 }, { 100, 808 },
            { 320, 240 } },
        { "wholly beyond the right of 1920 x 1080", wide, titled, { 2500, 300 }, { 320, 600 }, { 100, 100 },
            { 1592, 300 }, { 320, 600 } },
        { "larger than the screen: its top-left, sized to fit", small, titled, { 200, 150 }, { 1400, 900 },
            { 300, 200 }, { 0, 0 }, { 1272, 768 } },
        { "larger than the screen, fixed size: its top-left, size kept", small, titled, { 200, 150 },
            { 1400, 900 }, { 1400, 900 }, { 0, 0 }, { 1400, 900 } },
        { "too tall, shrunk down to its minimum", small, titled, { -30, 20 }, { 400, 900 }, { 400, 780 },
            { 0, 0 }, { 400, 780 } },
        { "without a frame (not yet framed)", small, none, { 1000, 700 }, { 320, 240 }, { 100, 100 },
            { 960, 560 }, { 320, 240 } },
        { "second screen: a place of the first moves onto it", right, titled, { 100, 100 }, { 320, 240 },
            { 100, 100 }, { 1920, 100 }, { 320, 240 } },
        { "second screen: off its right and bottom", right, titled, { 3100, 1000 }, { 320, 240 },
            { 100, 100 }, { 2872, 808 }, { 320, 240 } },
        { "second screen: above its top", right, titled, { 2000, 20 }, { 320, 240 }, { 100, 100 },
            { 2000, 56 }, { 320, 240 } },
        { "screen at negative coordinates: off its right", aboveLeft, titled, { 0, 0 }, { 320, 240 },
            { 100, 100 }, { -328, 0 }, { 320, 240 } },
        { "screen at negative coordinates: larger, sized to fit", aboveLeft, titled, { -900, 500 },
            { 2000, 1200 }, { 100, 100 }, { -1280, -200 }, { 1272, 992 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlace placed = placeOnScreen(c.pos, c.size, c.minimum, c.frame, c.screen);
        EXPECT_EQ(placed.pos, c.placedPos);
        EXPECT_EQ(placed.size, c.placedSize);
        // Whenever the frame fits, it lies on the screen.
        const QRect frame(placed.pos, placed.size.grownBy(c.frame));
        if (frame.width() <= c.screen.width() && frame.height() <= c.screen.height())
            EXPECT_TRUE(c.screen.contains(frame)) << frame.x() << ", " << frame.y();
    }
}

} // namespace
