#pragma once
// A picture from an image file drawn on a quad: the image screen's picture and the title
// pictures. The file is read and its texture made at the first draw after the name changed; a
// file that does not read stays not loaded, draws nothing and is reported once. GUI thread; the
// texture is made and deleted with the view's context current.

#include <foundation/Vector3.h>
#include <foundation/gl/GlObjects.h>

#include <string>
#include <string_view>

struct Picture {
    bool loaded = false; // the texture holds the current file
    bool failed = false; // the current file did not read (not tried again until the name changes)
    std::string fileName; // relative to the working folder, or absolute
    int width = 0;
    int height = 0;
    GlTexture texture;
};

// Whether two file names are the same but for the case of ASCII letters (double-byte characters
// compared whole, byte for byte).
bool sameFileNameIgnoringCase(std::string_view a, std::string_view b);

// A loaded picture keeps its texture for the same name in another case; otherwise the name is
// stored and the picture marked not loaded.
void setPictureFile(Picture& picture, std::string_view name);
// Reads the file and makes its texture (once per name); true when the picture is loaded.
bool loadPicture(Picture& picture);
// Lets the texture go (the view's context current); the picture reloads at its next draw.
void releasePicture(Picture& picture);

// The scale of the unit quad (-1..1) that fills a box of boxWidth x boxHeight (its height spanning
// two units) as far as a width x height picture's aspect allows.
Vector3f pictureScale(int width, int height, float boxWidth, float boxHeight);
// Draws the picture centred on the current point in the current colour (texturing on during the
// draw); nothing without a name or when the file does not read.
void drawPicture(Picture& picture, float boxWidth, float boxHeight);
