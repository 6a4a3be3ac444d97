#pragma once
// The star catalogue: every star of the HIP-numbered catalogue with a usable parallax, placed in
// three dimensions around the Sun, with its names, label texts, selection marks and exoplanet-host
// marks, and the per-frame update for the space and planetarium views; StarDrawer.h draws it.
//
// The program's catalogue is DeepSkyModel::stars (DeepSkyModel.h), filled once at start-up by
// loadStarCatalog (StarCatalogServices.h); tests make their own. GUI thread only.
//
// The scene frame is heliocentric and ecliptic J2000 (x towards the March equinox, z towards the
// north ecliptic pole); positions are in parsecs. Names and labels are CP932.

#include <core/render/GroundHorizon.h>
#include <deepsky/StarLabelTable.h>
#include <deepsky/StarRecord.h>
#include <foundation/Frustum.h>
#include <foundation/Matrix.h>

#include <cstdint>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct RenderContext;

class StarCatalog {
public:
    // HIP 107259 is kept whatever its parallax error (a positive parallax is still needed).
    static constexpr int32_t kAlwaysKeptHip = 107259;
    static constexpr int kHipRecordSize = 45;
    // Largest star file read (bytes); a larger one is refused as malformed.
    static constexpr std::size_t kMaxHipFileSize = std::size_t(64) << 20;

    StarCatalog() = default;
    StarCatalog(const StarCatalog&) = delete;
    StarCatalog& operator=(const StarCatalog&) = delete;
    StarCatalog(StarCatalog&&) = default;
    StarCatalog& operator=(StarCatalog&&) = default;

    // Everything back to the empty start (GL names given up, not deleted).
    void clear() { *this = StarCatalog(); }

    // --- Loading (StarCatalogFiles.cpp) ---
    // The binary star file of 45-byte little-endian records, read whole, field by field: stars
    // whose parallax passes the filter, placed in the scene frame, with the HIP index rebuilt (the
    // first star of a HIP number keeps it). A short last record is dropped and a record with a
    // non-finite field skipped, with one console line. False, the catalogue unchanged, when the file
    // does not open or is too large.
    bool load(const std::string& path);
    // Starts reading the star file on a worker thread; a later load of the same path takes what
    // it read (any other path is read by the load itself). A read of the same path under way is
    // not started again.
    void prefetch(const std::string& path);
    // The star name file (columns: HIP 0-5, mark 6, name 7-26, display name 28-62; '%' lines are
    // comments), linked to the stars: a later name of a star replaces an earlier one. Names of stars
    // not in the catalogue stay in the list. False, the names unchanged, when the file does not open.
    bool loadNames(const std::string& path);
    // The exoplanet host list: a HIP number read at column 15 of each line. False, the set
    // unchanged, when the file does not open.
    bool loadExoplanetHosts(const std::string& path);

    // --- By catalogue index (an index outside the list gives an empty record, position zero) ---
    int count() const { return int(m_stars.size()); }
    const StarRecord& starAt(int index) const;
    Vector3d positionOf(int index) const;
    int nameCount() const { return int(m_names.size()); }
    const StarNameRecord& nameRecordAt(int index) const;
    // The name and HIP number of name record i; false, the outputs untouched, outside the list.
    bool nameEntry(int index, std::string& name, int32_t& hip) const;
    // The name record of a star, null when it has none.
    const StarNameRecord* nameOf(const StarRecord& star) const;
    // The label texts of star i as the last label rebuild made them (both empty for a star without
    // labels or an index outside the list); valid until the next rebuild or load.
    StarLabelTexts labelsOf(int index) const { return m_labels.find(index); }

    // --- By HIP number (a number not in the catalogue: false, -1, zero, a record with that number;
    // the index never changes) ---
    bool contains(int32_t hip) const { return indexByHip(hip) >= 0; }
    int indexByHip(int32_t hip) const;
    StarRecord starByHip(int32_t hip) const;
    Vector3d positionByHip(int32_t hip) const;
    float spriteSizeByHip(int32_t hip) const;
    bool isExoplanetHost(int32_t hip) const { return m_exoplanetHosts.count(hip) != 0; }
    std::size_t exoplanetHostCount() const { return m_exoplanetHosts.size(); }

    // --- Settings ---
    // The reference luminosity apparent brightness is divided by (1 at start).
    float brightness() const { return m_brightness; }
    // A factor that is not finite and positive is ignored.
    void setBrightness(float factor);
    float logBrightness() const { return m_logBrightness; }
    float imagePowIndex() const { return m_imagePowIndex; }
    // [Star] ImagePowIndex: the exponent of the sprite size (0.38 at start).
    void setImagePowIndex(float exponent) { m_imagePowIndex = exponent; }

    // --- Per frame (StarCatalog.cpp) ---
    // Space view, once a frame before the two passes: every star's eye offset, brightness, sprite
    // size and draw state for the context's eye, view width and view volume. `scale` divides the
    // brightness (1.0 from the space scene). A second call for the same view (the other eye of a
    // stereo pair: only the volume differs) redoes only the draw states, or nothing.
    void prepareFrame(const RenderContext& ctx, float scale);
    // Planetarium view, after the sky transform is stored in ctx.modelview: every star as a
    // direction from the observer. Nothing is redone for the same sky transform, input, view
    // volume and ground as the last call.
    void prepareFramePlanetarium(const RenderContext& ctx);
    // The view the last prepare was for.
    bool preparedForPlanetarium() const { return m_planetarium; }
    // The sprite size a star of apparent visual magnitude m gets on the planetarium sky at the
    // current brightness (at most 1: no sprite).
    float planetariumSpriteSizeOf(float apparentMagnitude) const;

    // --- What the drawers read (StarDrawer.h) ---
    // The catalogue indices of the stars the last prepare left drawn (near or far), in catalogue
    // order.
    const std::vector<int32_t>& shownStars() const { return m_shownStars; }
    // Catalogue indices of the exoplanet hosts, in catalogue order.
    const std::vector<int32_t>& hostStars() const { return m_hostStars; }
    const std::vector<StarRecord>& stars() const { return m_stars; }

    // A star with a label, as the label drawers read it: the catalogue index, where its texts are
    // in the label table (labelsOf), the designation as drawn (in brackets after a name) and the
    // measured sizes of both texts (label units).
    struct LabelEntry {
        int32_t index = 0;
        int32_t label = 0;
        std::string designation;
        float nameWidth = 0.0f;
        float nameHeight = 0.0f;
        float designationWidth = 0.0f;
        float designationHeight = 0.0f;
    };
    // The stars with a label, listed and measured again at the first call after the texts change
    // (measuring needs the label font: GUI thread; StarDrawer.cpp).
    const std::vector<LabelEntry>& labelEntries() const;
    // The label texts of an entry of the current labelEntries().
    StarLabelTexts labelsOf(const LabelEntry& entry) const
    {
        return m_labels.textsAt(std::size_t(entry.label));
    }

    // --- Labels, selection, information (StarLabels.cpp) ---
    // Rebuilds the label texts of every star and keeps the bits for later rebuilds.
    void updateLabels(uint8_t starBits, uint8_t constellationBits);
    uint8_t labelStarBits() const { return m_labelStarBits; }
    // Blank-separated pieces: "All" marks every name record, a HIP number every name record of
    // that star; other pieces change nothing. The name labels follow at once.
    void select(std::string_view text);
    void deselect(std::string_view text);
    // Whether the first name record of the HIP number in the text is selected.
    bool isSelectedText(std::string_view text) const;
    bool isSelected(int32_t hip) const;
    bool anySelected() const;
    // Lua statements that restore the selection marks, the shorter way.
    std::string selectionScript() const;
    // The information text of the star with the HIP number (only the number and the type line
    // when it is not in the catalogue).
    std::string informationText(int32_t hip) const;

    // --- Graphics (StarSprites.h) ---
    uint32_t textureId() const { return m_textureId; }
    uint32_t glowTextureId() const { return m_glowTextureId; }
    // The white sprite a body's point is drawn with in its colour (renderWhiteSprite).
    uint32_t pointTextureId() const { return m_pointTextureId; }
    uint32_t spriteListBase() const { return m_spriteListBase; }
    void setTextureId(uint32_t id) { m_textureId = id; }
    void setGlowTextureId(uint32_t id) { m_glowTextureId = id; }
    void setPointTextureId(uint32_t id) { m_pointTextureId = id; }
    void setSpriteListBase(uint32_t base) { m_spriteListBase = base; }

private:
    void linkNames();
    void linkHosts();
    void setMarks(std::string_view text, char mark);
    // The planetarium's apparent brightness per luminosity / squared distance.
    float planetariumBrightnessScale() const { return 100000.0f / m_brightness; }

    // A read started by prefetch: the stars, or nothing when the file did not open or read.
    std::string m_prefetchPath;
    std::future<std::optional<std::vector<StarRecord>>> m_prefetched;

    std::vector<StarRecord> m_stars;
    StarLabelTable m_labels; // the label texts of the stars that have any
    std::vector<std::pair<int32_t, int32_t>> m_hipIndex; // (HIP, catalogue index), sorted, one per number
    std::vector<StarNameRecord> m_names;
    std::set<int32_t> m_exoplanetHosts;
    std::vector<int32_t> m_hostStars; // catalogue indices of the exoplanet hosts, in catalogue order
    float m_brightness = 1.0f;
    float m_logBrightness = 0.0f;
    float m_imagePowIndex = 0.38f;
    uint32_t m_spriteListBase = 0;
    uint32_t m_textureId = 0;
    uint32_t m_glowTextureId = 0;
    uint32_t m_pointTextureId = 0;
    uint8_t m_labelStarBits = 0;
    uint8_t m_labelConstellationBits = 0;
    bool m_planetarium = false;
    // What the last space update was for (valid only while m_spaceKeyValid).
    struct SpaceKey {
        Matrix3d viewMatrix;
        Vector3d viewTranslation;
        StarFrameInput in;
        Frustum frustum;
    };
    SpaceKey m_spaceKey;
    bool m_spaceKeyValid = false;
    // What the last planetarium update was for (valid only while m_skyKeyValid).
    struct SkyKey {
        double modelview[16] {};
        StarFrameInput in;
        Frustum frustum;
        GroundHorizon ground;
    };
    SkyKey m_skyKey;
    bool m_skyKeyValid = false;
    // The stars of the last full space update nearer than NearZ or beyond the volume's top or
    // bottom are hidden whatever its left and right sides: an update for another volume with the
    // same top, bottom and near plane (m_bandFrustum) redoes only the others (m_bandStars).
    std::vector<int32_t> m_bandStars;
    Frustum m_bandFrustum;
    // The catalogue indices of the stars the last prepare left drawn (near or far), in
    // catalogue order: what the sprite passes go through.
    std::vector<int32_t> m_shownStars;
    // The label listing, a cache of the label texts and the font's measures.
    mutable std::vector<LabelEntry> m_labelEntries;
    mutable bool m_labelListStale = true;
};
