#pragma once
// Star colours: the table that turns a colour temperature and a brightness into a colour class, a
// colour and a sprite size, and the picture of the star texture, a horizontal strip of one soft
// disc per colour class. Pure computation; the star texture and the sprite display lists are made
// from it by StarSprites.h. Used by the star drawing and the cluster star model.
//
// Temperatures in kelvin; brightness 0..1 (1 = full); colours linear or sRGB-encoded RGB, 0..1.

#include <foundation/Vector3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class Image;

// One colour of a class at one brightness step.
struct GlareRecord {
    Vector3f linear; // linear sRGB, each channel 0..1
    Vector3f encoded; // the sRGB encoding of linear
};

// The steps + 1 records of a class: index 0 black, index steps full brightness.
using GlareClass = std::vector<GlareRecord>;

// The colour and appearance of one star of the cluster star model.
struct StarColor {
    float temperature = 0.0f; // kelvin
    float maxChannel = 0.0f; // largest linear sRGB channel of the blackbody colour (Y = 1)
    float minChannel = 0.0f; // smallest such channel
    int32_t colourClass = 0; // GlareTable class
    int32_t percent = 0; // brightness 0..100
    Vector3f colour; // encoded colour of the class at the brightness
    float size = 1.0f; // sprite size 1..50
    uint8_t pointOnly = 1; // 1 when too small for a sprite (size at most 1)

    // Sets temperature, maxChannel and minChannel from the blackbody colour at `kelvin`.
    void fromTemperature(float kelvin);
};

class GlareTable {
public:
    // Class temperatures evenly spaced in log10 from minTemperature to maxTemperature; class bounds
    // at the log midpoints between neighbours. classCount at least 2, steps at least 1.
    GlareTable(int classCount, int steps, float minTemperature, float maxTemperature);

    int classCount() const { return m_classCount; }
    int steps() const { return m_steps; }
    float classTemperature(int index) const { return m_classTemperatures[index]; }
    // Upper temperature bound of class i, for i < classCount - 1.
    float classBound(int index) const { return m_classBounds[index]; }
    // The hue of class i: blackbodyHue of its temperature (linear, largest channel 1). Encoded
    // with linearToSrgb it is the colour of the core of the class's disc in the star texture.
    const Vector3f& classHue(int index) const { return m_classHues[std::size_t(index)]; }

    // The first class whose bound exceeds the temperature; the last class at or above the last
    // bound (and for NaN).
    int classOf(float temperature) const;
    // Record trunc(steps x b) of the class, b clamped to 0..1 (NaN as 0), the class index to the
    // table.
    const GlareRecord& record(int colourClass, float brightness) const;
    // Its encoded colour.
    const Vector3f& recordAt(int colourClass, float brightness) const
    {
        return record(colourClass, brightness).encoded;
    }

    // Fills colourClass, percent, colour, size and pointOnly of the star from its temperature and
    // maxChannel at brightness b: size = sqrt(b x maxChannel) when that product exceeds 1, else 1,
    // at most 50. Returns pointOnly.
    bool appearance(StarColor& star, float brightness) const;

    // The star texture picture: classCount cells of cell x cell pixels side by side, RGBA, one soft
    // disc per class in the class's colour. With c the class's blackbody hue (linear, largest
    // channel 1, blackbodyHue) each channel has its own disc, of c' = c^gamma: srgbEncode(c) within
    // cell/4 x c' (the core shows the colour the hue formula gives, not white), fading as
    // srgbEncode(c t^falloff) to 0 at cell/2 x c'; alpha = min(1, r + g + b).
    void renderStrip(Image& image, int cell, float gamma, float falloff) const;

private:
    int m_classCount;
    int m_steps;
    float m_minTemperature;
    float m_maxTemperature;
    std::vector<float> m_classTemperatures;
    std::vector<float> m_classBounds;
    std::vector<Vector3f> m_classHues;
    std::vector<GlareClass> m_classes;
};

// One cell of the strip's soft disc in white (every channel's disc alike, so that it shows the
// colour it is drawn in at every size): cell x cell pixels, RGBA.
void renderWhiteSprite(Image& image, int cell, float falloff);
