/*
 * Turns a requested window rectangle and margins into the window geometry record, clipped to the
 * primary screen's metrics. The eight-argument overload is a pure calculation. The six-argument
 * overload feeds it the process-wide screen metrics and the network-mode setting, then stores the
 * result in the process-wide record.
 */
#include <core/model/WindowGeometry.h>

#include <core/model/Settings.h>

#include <algorithm>

WindowGeometry windowGeometryFromScreen(
    int x, int y, int w, int h, int mw, int mh, const ScreenMetrics& screen, bool networkMode)
{
    // Outside network mode the requested size is the client area, so the frame, caption and menu
    // are added to reach the outer size.
    if (!networkMode) {
        w += 2 * screen.frameWidth;
        h += screen.captionHeight + screen.menuHeight + 2 * screen.frameWidth;
    }
    WindowGeometry g;
    g.screenWidth = screen.width;
    g.screenHeight = screen.height;
    const int lastX = screen.width - 1;
    const int lastY = screen.height - 1;
    g.x0 = std::max(x, 0);
    g.y0 = std::max(y, 0);
    // A non-positive size counts as one pixel. The last pixel comes from the unclamped origin, so
    // x = -50, w = 100 gives x0 = 0, x1 = 49 and width 50. On a 1280-wide screen, x = 1200, w =
    // 200 gives x1 = 1279 and width 80.
    g.x1 = std::min(x + std::max(w, 1) - 1, lastX);
    g.y1 = std::min(y + std::max(h, 1) - 1, lastY);
    g.width = g.x1 - g.x0 + 1;
    g.height = g.y1 - g.y0 + 1;

    mw = std::max(mw, 0);
    mh = std::max(mh, 0);
    g.marginX0 = std::max(g.x0 - mw, 0);
    g.marginY0 = std::max(g.y0 - mh, 0);
    const int marginX1 = std::min(g.x1 + mw, lastX);
    const int marginY1 = std::min(g.y1 + mh, lastY);
    g.marginWidth = marginX1 - g.marginX0 + 1;
    g.marginHeight = marginY1 - g.marginY0 + 1;
    g.offsetLeft = g.x0 - g.marginX0;
    g.offsetTop = g.y0 - g.marginY0;
    g.offsetRight = marginX1 - g.x1;
    g.offsetBottom = marginY1 - g.y1;
    return g;
}

WindowGeometry& windowGeometry()
{
    static WindowGeometry geometry;
    return geometry;
}

ScreenMetrics& screenMetrics()
{
    static ScreenMetrics metrics;
    return metrics;
}

void windowGeometryFromScreen(int x, int y, int width, int height, int marginWidth, int marginHeight)
{
    // The view size follows resizes rather than the request, so it is carried over from the
    // previous record.
    const WindowGeometry previous = windowGeometry();
    windowGeometry() = windowGeometryFromScreen(
        x, y, width, height, marginWidth, marginHeight, screenMetrics(), settings().network.networkMode);
    windowGeometry().viewWidth = previous.viewWidth;
    windowGeometry().viewHeight = previous.viewHeight;
}
