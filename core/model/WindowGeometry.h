#pragma once
// The window geometry record: the primary screen's size, the window's origin, last pixel and size,
// and the margin area around it with the window's offsets inside it. Filled at start-up from the
// [Window] settings; the view's size follows each resize.

struct ScreenMetrics {
    int width = 1280; // primary screen, pixels
    int height = 1024;
    int frameWidth = 0; // horizontal window frame
    int captionHeight = 0;
    int menuHeight = 0;
};

struct WindowGeometry {
    int screenWidth = 0;
    int screenHeight = 0;
    int x0 = 0, y0 = 0; // window origin
    int x1 = 0, y1 = 0; // last pixel
    int width = 0, height = 0;
    int marginX0 = 0, marginY0 = 0;
    int marginWidth = 0, marginHeight = 0;
    int offsetLeft = 0, offsetTop = 0, offsetRight = 0, offsetBottom = 0;
    int viewWidth = 0, viewHeight = 0; // the view's drawing size after the last resize

    bool operator==(const WindowGeometry&) const = default;
};

// The record for a requested window (x, y, width, height) and margins on a screen: the size is
// first enlarged by the window frame unless network mode is on; the window is clipped to the
// screen; negative margins count as 0.
WindowGeometry windowGeometryFromScreen(int x, int y, int width, int height, int marginWidth,
    int marginHeight, const ScreenMetrics& screen, bool networkMode);

// The process-wide record and the screen metrics it is computed from (the shell sets the metrics of
// the primary screen before start-up).
WindowGeometry& windowGeometry();
ScreenMetrics& screenMetrics();
// windowGeometry() = windowGeometryFromScreen(.., screenMetrics(), network mode of the settings).
void windowGeometryFromScreen(int x, int y, int width, int height, int marginWidth, int marginHeight);
