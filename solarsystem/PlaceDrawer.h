#pragma once
// The drawer of the places store (PlaceList.h): the place labels on a body, the landing-point
// marker and the landscape panorama around an observer on the ground with its compass labels. It
// reads the store as const and holds what only the drawing needs: the panorama's texture, the
// summary of its alpha, and the frames since it was last drawn.

#include <foundation/ProcessMemory.h>

#include <cstdint>
#include <memory>
#include <string>

struct Landscape;
class PlaceList;
class PlaceRelief;
class TextCanvas;

class PlaceDrawer {
public:
    explicit PlaceDrawer(const PlaceList& places);
    ~PlaceDrawer();
    PlaceDrawer(const PlaceDrawer&) = delete;
    PlaceDrawer& operator=(const PlaceDrawer&) = delete;

    // The place labels of one body, in the body frame scaled by its radius (the current model-view),
    // in one batch of the font: those of places on the hemisphere turned to the eye whose labels
    // reach into the view volume, without depth test.
    void drawLabels(int bodyKind, int bodyIndex, const PlaceRelief* relief, float screenWidth,
        float screenDistance, TextCanvas& font, float textScale) const;
    // The landing-point cross with its coordinates.
    void drawLandingMarker(float screenWidth, float screenDistance, TextCanvas& font, float longitude,
        float latitude, float textScale) const;
    void drawLandingMarkerOnRelief(const PlaceRelief* relief, float screenWidth, float screenDistance,
        TextCanvas& font, float longitude, float latitude, float textScale) const;

    // The landscape the store chooses now (PlaceList::chooseLandscape) around the observer, in the
    // horizon frame, with the compass labels; the panorama's colours are times `light` (1 by day,
    // less at night). A panorama that does not load leaves the lower half black.
    void drawLandscape(float light = 1.0f);
    // Starts reading the panorama drawLandscape would load now on the texture cache's worker
    // (TextureCache::prefetch), so that its drawing only uploads it. The next drawLandscape still
    // draws the plain ground: the panorama is taken from the frame after it, so that the first
    // frame after the start-up neither waits for the reading nor holds the upload.
    void prefetchLandscape();
    // Frames without a drawLandscape after which the panorama's texture (some 11 MB) is given back.
    static constexpr unsigned kLandscapeIdleFrames = kIdleReleaseFrames;
    // Once a frame, GUI thread: releases the panorama's texture when no landscape was drawn in the
    // last kLandscapeIdleFrames frames (in free flight); drawLandscape reads it again when it is
    // next drawn. True in the frame it did.
    bool releaseIdleLandscape();
    // The panorama's texture name now held: 0 none, kTextureFailed when its image did not load.
    uint32_t landscapeTexture() const;
    static constexpr uint32_t kTextureFailed = 0xFFFFFFFFu;

private:
    struct Panorama;
    // The panorama of the landscape, read when it is not the one held (another entry, another
    // file, or the entry added again); the one held before is given back.
    void holdPanorama(const Landscape* landscape);

    const PlaceList& m_places;
    std::unique_ptr<Panorama> m_panorama;
    bool m_prefetchedLandscapeWaits = false;
    unsigned m_landscapeIdleFrames = 0; // frames since the last drawLandscape
};
