#pragma once
// The drawer of the Oort cloud (OortCloud.h): the points within the view's scale band, drawn
// additively as GL points of one size. The scene-object registry draws it through the cloud's
// look-up (SmallBodyLookups.h), at the Sun's place relative to the eye.

#include <foundation/Vector3.h>
#include <solarsystem/OortCloud.h>

struct RenderContext;

class OortCloudDrawer {
public:
    explicit OortCloudDrawer(const OortCloud& cloud)
        : m_cloud(cloud)
    {
    }
    // position: the Sun relative to the eye in the units of the current model-view.
    void draw(const RenderContext& ctx, const Vector3d& position);

private:
    const OortCloud& m_cloud;
    OortPoints m_drawn; // rebuilt when the width, the colour or the points change
    unsigned m_generation = 0; // of the points m_drawn was built from
};
