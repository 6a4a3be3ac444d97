#pragma once
// The point cloud shared by the minor bodies and the comets: every body is a small camera-facing
// quad, brightened by its phase and faded by its distance from the Sun relative to the view width.
// The quads are built here without OpenGL from the current model-view matrix; the drawers hand the
// arrays to one glDrawArrays call.
//
// Scene units are parsecs; body positions are heliocentric ecliptic J2000.

#include <foundation/Vector3.h>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

struct RenderContext;

// The fade of the whole cloud for a view width (parsecs): with v = AU / viewWidth, -1 (nothing
// drawn) when 100 v < 0.002 or 4 v >= 1; otherwise 1 - (4v - 0.2) x 1.25 when 4v > 0.2, else 1.
float pointCloudFade(float viewWidth);

// What every quad of one draw shares.
struct CloudFrame {
    double modelview[16] {}; // column-major; maps scene points (relative to the Sun) to eye space
    Vector3d eye; // eye position, scene units
    float viewWidth = 1.0f; // parsecs
    float baseAlpha = 1.0f; // A0 = fade x min(1, pointSize / (pixelSize x 1000))
    float quadFactor = 0.0f; // k: half-size of a quad per unit of eye distance
    Vector3f right; // first row of the model-view rotation, normalised
    Vector3f up; // second row, normalised

    // The frame for a model-view matrix (after the translation by minus the eye) and the context:
    // k = ScreenW x viewWidth x 600 x 6.944444444444445e-7 / (pixelSize x 1000 x ScreenZ x
    // viewportHeight).
    static CloudFrame make(const RenderContext& ctx, const double modelview[16], float pointSize, float fade,
        float screenW, float screenZ);
};

// Vertex (x, y, z) and colour (r, g, b, a) floats, four corners a quad; grown, never shrunk.
class PointCloudArrays {
public:
    // Empties the arrays for a new draw and makes room for `bodies` quads.
    void begin(std::size_t bodies);
    // Appends the quad of a body at p (scene units). False (nothing appended) when its distance
    // from the Sun over the view width is below 0.01 or above 4, or its alpha is below 0.05.
    bool append(const CloudFrame& frame, const Vector3d& p);
    int quadCount() const { return m_quads; }
    const float* vertices() const { return m_vertices.data(); }
    const float* colors() const { return m_colors.data(); }
    // Draws the quads as GL_QUADS from the arrays (client arrays enabled and disabled around it).
    void draw() const;

private:
    std::vector<float> m_vertices;
    std::vector<float> m_colors;
    int m_quads = 0;
};

// Alpha of a cloud body at r = distance from the Sun / view width: 0 outside [0.01, 4]; rising
// from 0 at 0.01 to a0 at 0.04; a0 to 1; falling towards 0 at 4.
float cloudBodyAlpha(float r, float a0);

// The fades of a small body's label and orbit line: the size fade of its orbit (semi-major axis,
// scene units) seen from the eye, times the fade of the view width against classScale (scene
// units). Within 10,000 km of the camera target the label is not faded by the width, and the
// orbit line fades against 1,000,000 km instead.
float smallBodyLabelFade(
    const RenderContext& ctx, const Vector3d& p, double semiMajorAxis, double classScale);
float smallBodyOrbitFade(
    const RenderContext& ctx, const Vector3d& p, double semiMajorAxis, double classScale);

// A labelled body on the planetarium sky or in the depth-sorted pass, as the minor bodies and the
// comets draw it.
struct SkyBody {
    Vector3d position; // scene units
    float radiusKm[3] = { 0.0f, 0.0f, 0.0f }; // semi-axes; 0 in the first: no globe
    int pickKind = 0;
    int pickKey = 0;
};

// The planetarium drawing of one body: placed on the sky sphere at 1.0023 in its direction, a
// globe when it spans at least a pixel (lit, then coloured and drawn by applyMaterial) and, when
// `labels`, the label at 45 degrees in the Selected colour or NameObject, alpha 0.8. The caller has
// set the material defaults; the frame is the sky frame (unit sphere = sky).
void drawPlanetariumSkyBody(const RenderContext& ctx, const SkyBody& body, bool labels,
    std::string_view label, const std::function<void()>& applyMaterial);

// The registry drawing of one body at (x, y, z) from the eye (GL units), scale GL units per scene
// unit: a lit ellipsoid of the three semi-axes when its first radius spans at least a pixel.
void drawRegistrySkyBody(const RenderContext& ctx, const SkyBody& body, double x, double y, double z,
    double scale, const std::function<void()>& applyMaterial);

// Light 0 for a body at p (scene units): the head light when it is on, else the Sun's light.
void lightSmallBody(const RenderContext& ctx, const Vector3d& p);
