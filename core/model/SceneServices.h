#pragma once
// What the scene state, the inertial navigation and the frame loop need of the parts of the
// program that keep their own state: the star catalogue, the constellations and the NGC/IC
// catalogue, the bodies, the camera target and the navigation commands, the on-screen menu, the
// titles, the media player, the path recorder and the scripting containers. (What they draw goes
// through the draw passes, core/render/DrawPasses.h; what the scene needs of the Qt shell, through
// core/host/ShellServices.h.)
//
// Each group is a small interface whose default does nothing (or keeps the one value it must
// answer for); the part that owns the real thing installs its implementation at start-up with
// setSceneServices (app/SceneAssembly.cpp). Everything runs on the GUI thread.

#include <foundation/Quaternion.h>
#include <foundation/Vector3.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

struct FrameView;
struct RenderContext;

// What the planetarium's star label pass reads of one star: its position (scene frame, parsecs), HIP
// number (the pick key), sprite size of the frame, luminosity (10^(-0.4 M), M the absolute visual
// magnitude) and the two label texts (CP932, empty when none; valid until the labels are rebuilt).
struct StarLabelView {
    Vector3d position;
    int32_t hip = 0;
    float spriteSize = 0.0f;
    float luminosity = 0.0f;
    const char* nameLabel = "";
    const char* designationLabel = "";
    // From labelledStarAt only: the designation as drawn (in brackets after a name) and the
    // measured sizes of both texts (label units).
    const char* designationText = "";
    float nameWidth = 0.0f;
    float nameHeight = 0.0f;
    float designationWidth = 0.0f;
    float designationHeight = 0.0f;
};

// A body of the planetarium sky that is drawn as a star of its apparent magnitude and colour index
// would be (StarServices::drawSkyPoint).
struct SkyPoint {
    Vector3d direction; // unit vector on the sky, in the frame of the current model-view
    float magnitude = 0.0f; // apparent visual magnitude
    float colorIndex = 0.65f; // B-V of its light (the Sun's 0.65 by default)
    double discRadius = 0.0; // radius of the body's own disc drawn there, eye units
    // The disc's radius (pixels) from which it shows alone: the point fades out as the disc grows
    // from half a pixel's radius to this.
    double discResolvedPixels = 4.0;
    // The share of the body's light its point carries while its disc is a point (the rest, and
    // what the point's fade over the disc leaves, the glare carries: drawSkyGlare); 1 its whole
    // light.
    float share = 1.0f;
    int kind = 0; // the target its pick square selects
    int index = 0;
};

// The star catalogue.
class StarServices {
public:
    virtual ~StarServices() = default;
    // Rebuilds the star label texts for these star and constellation display bits.
    virtual void updateLabels(uint8_t starFlags, uint8_t constellationFlags) { }
    virtual float brightness() const { return m_brightness; }
    virtual void setBrightness(float factor) { m_brightness = factor; }
    // Frees the Galaxy model's vertex arrays (made again at the next draw).
    virtual void freeModelBuffers() { }

    // --- Start-up ---
    // After the settings are read: takes [Star] ImagePowIndex, reads the star files, the names (then
    // builds the labels for the scene state's bits) and the exoplanet hosts, handing each step's
    // splash message (untranslated, context "Message") to showMessage first. False when a file is
    // missing or malformed (that part stays empty).
    virtual bool loadCatalog(const std::function<void(const char* message)>& showMessage) { return false; }
    // Graphics set-up with the context current: the sprite display lists, and the star texture
    // (after the splash message "Creating textures of stars...").
    virtual void buildSpriteLists() { }
    virtual void createTexture() { }

    // --- Drawing ---
    // Space view: once a frame before the two passes (scale 1.0).
    virtual void prepareFrame(const RenderContext& ctx, float scale) { }
    // Planetarium view: after the sky transform is stored in the context.
    virtual void prepareFramePlanetarium(const RenderContext& ctx) { }
    // The stars' glare sprites of the pass (far pass or planetarium sky: far set), each dimmed by
    // the sky's light where it stands over a lit sky (ctx.skyLight, core/render/SkyLight.h); returns
    // how many were drawn.
    virtual int draw(const RenderContext& ctx, bool far) { return 0; }
    // The marking overlay of the stars (StarMarking): squares around the marked stars.
    virtual void drawMarking(const RenderContext& ctx) { }
    // Planetarium sky: the glare sprite a star of the point's magnitude and colour index gets (the
    // stars' size and colour rules and their texture) at its direction, with its pick square, never
    // larger than the brightest star's (magnitude -1.5): a brighter body's further light shows as a
    // soft glow in the sprite's hue around it, larger and stronger with the light. Over the body's
    // own disc: whole while the disc is a point, the sprite and its glow fade out as the disc's
    // radius grows from one to four pixels, and the disc shows alone beyond. Returns the sprite's
    // half-size times the strength drawn (where its glare reaches), eye units; 0 when nothing is
    // drawn (a magnitude too faint for a sprite, or the disc alone). Over a lit sky (ctx.skyLight)
    // dimmed by its light there as a star of that magnitude is (draw).
    virtual double drawSkyPoint(const RenderContext& ctx, const SkyPoint& point) { return 0.0; }
    // Planetarium sky: the glare round a body far brighter than the brightest star (the Moon), an
    // effect of the eye, in `colour`: a soft glow with no star's sprite that carries the share of
    // the body's light its point (drawSkyPoint) does not, and never less light than that point
    // carries in its stead, so that the body's light never falls as it moves from point to glare
    // and grows with its magnitude; as large on the screen and as strong as the light of a body of
    // that magnitude makes it (by the stars' size rule: a dimmer body, a smaller and fainter glow),
    // whatever the sky's magnification; reaching as far beyond a magnified disc (point.discRadius)
    // as from a point, and fainter the more the disc outgrows it. Over a lit sky dimmed by its
    // light there as a point is. Nothing for a magnitude too faint for a star's sprite.
    virtual void drawSkyGlare(const RenderContext& ctx, const SkyPoint& point, const Vector3f& colour) { }

    // --- Queries (stars by catalogue index or HIP number; names by index) ---
    virtual int count() const { return 0; }
    // Star i (0 <= i < count()) as the label pass reads it.
    virtual StarLabelView starLabelAt(int index) const { return {}; }
    // The stars with a label text, j < labelledStarCount(); listed and measured again after the
    // labels change (with the label font: GUI thread).
    virtual int labelledStarCount() { return 0; }
    virtual StarLabelView labelledStarAt(int j) { return {}; }
    // Scene frame, parsecs; zero for an index or number not in the catalogue.
    virtual Vector3d positionOf(int index) const { return {}; }
    virtual bool contains(int hip) const { return false; }
    virtual Vector3d positionByHip(int hip) const { return {}; }
    // The name records: the name (of the target "Star." and the name) and HIP number of record i;
    // false, the outputs untouched, outside the list.
    virtual int nameCount() const { return 0; }
    virtual bool nameEntry(int index, std::string& name, int& hip) const { return false; }
    // The name label of the star (a star target's title), empty when none.
    virtual std::string nameLabelByHip(int hip) const { return {}; }
    // The information text of a star target.
    virtual std::string informationText(int hip) const { return {}; }
    // log10 of the brightness, for the debug overlay.
    virtual float logBrightness() const { return 0.0f; }

private:
    float m_brightness = 1.0f;
};

// The solar-system bodies and the scene drawing that keeps body state.
class BodyServices {
public:
    virtual ~BodyServices() = default;
    // Terrain amplification step 0..4.
    virtual void applyTopoAmplification(int step) { }
    virtual void setSpacecraftShown(int index, bool shown) { }
    // planetSpace, sunSpace, planetPlanetarium, sunMoonPlanetarium.
    virtual void setPlanetScale(const std::array<float, 4>& scale) { m_planetScale = scale; }
    virtual std::array<float, 4> planetScale() const { return m_planetScale; }
    virtual void toggleCityLights() { }
    // Moves every body to the time (orientations, then positions); `force` ignores small steps.
    virtual void setSceneTime(double jd, bool force) { }
    // Recomputes the orbit lines: of the satellites only, or of every body.
    virtual void updateOrbitLines(double jd, bool satellitesOnly) { }
    // Releases the atmosphere table at shutdown.
    virtual void releaseAtmosphereTable() { }

private:
    std::array<float, 4> m_planetScale { 1.0f, 1.0f, 1.0f, 1.0f };
};

// The camera target and the navigation commands that move the camera.
class CameraServices {
public:
    virtual ~CameraServices() = default;
    // Makes the dotted target name the target at once; false when it is refused (the camera
    // interpolates, or the name is unknown).
    virtual bool setTarget(const std::string& name) { return false; }
    // A flight to the target with the stored duration when `duration` is negative.
    virtual void flyTo(const std::string& name, double duration) { }
    virtual bool isTargetMoving() const { return false; }
    // Recomputes the target's look position and the viewpoint after the orientation or zoom changed.
    virtual void updateTarget() { }
    virtual double duration() const { return m_duration; }
    virtual void setDuration(double seconds) { m_duration = seconds; }
    virtual int zoomMode() const { return m_zoomMode; }
    virtual void setZoomMode(int mode) { m_zoomMode = mode; }
    // Scene units (parsecs).
    virtual void setFreeTargetPosition(const Vector3f& position) { }
    // The target is a constellation or an "Other" target (rotation is never damped near it).
    virtual bool targetIsSkyRegion() const { return true; }
    // The target's apparent radius, parsecs.
    virtual double targetApparentRadius() const { return 0.0; }
    // Apparent radii of the target that a flight ends at (zoom).
    virtual double targetScale() const { return m_targetScale; }
    virtual void setTargetScale(double scale) { m_targetScale = scale; }
    // Body radii a take-off ends at.
    virtual double takeoffScale() const { return m_takeoffScale; }
    virtual void setTakeoffScale(double scale) { m_takeoffScale = scale; }
    // Seconds of a landing or take-off given a negative duration.
    virtual double modeDuration() const { return m_modeDuration; }
    virtual void setModeDuration(double seconds) { m_modeDuration = seconds; }
    // Re-reads the target's position at the scene time just set (after every time step).
    virtual void refreshTarget() { }
    // The target's part of the frame view (core/render/RenderContext.h): its look position, the centre of
    // its body, whether it is a planet or satellite, its apparent radius, and on the ground the
    // body's view orientation at the landing point. The default leaves the view as it is.
    virtual void describeView(FrameView& view) const { }
    // Navigation commands (each mirrors itself).
    virtual void jumpToHome() { }
    virtual void jumpToTarget() { }
    virtual void takeOff(bool force, double duration) { }
    virtual void landOnBody(bool force, double duration) { }
    // Zooms to the target's framing distance over the duration (seconds).
    virtual void jumpToTargetAnimated(double duration) { }
    // On the ground, turns the view toward the named target at once, or over the duration.
    virtual void lookAtTarget(const std::string& name) { }
    virtual void lookAtTargetAnimated(const std::string& name, double duration) { }

private:
    double m_duration = 3.0;
    int m_zoomMode = 2;
    double m_targetScale = 30.0;
    double m_takeoffScale = 7.5;
    double m_modeDuration = 5.0;
};

// The open levels of the on-screen menu (the tree itself belongs to the scripting containers).
class ScreenMenuServices {
public:
    virtual ~ScreenMenuServices() = default;
    virtual int openLevels() const { return 0; }
    // Empties the stack and opens the root.
    virtual void openRoot() { }
    virtual void popLevel() { }
    virtual void clearLevels() { }
    // Enters the highlighted child: true when a submenu level was pushed (an action is triggered
    // without a push).
    virtual bool enterItem() { return false; }
    // Highlights child n of the front level; false when no level is open or n is not a child.
    virtual bool selectItem(int n) { return false; }
    // The front level's highlighted index and its child count (0 when no level is open).
    virtual int currentIndex() const { return 0; }
    virtual int childCount() const { return 0; }
    // Rebuilds the built-in main menu for a show mode.
    virtual void buildMainMenu(int showMode) { }
    // A slave's side of entering the highlighted item: pushes its submenu when it has one and
    // never triggers an action (no Lua runs on a slave's behalf of the wire).
    virtual void enterSubmenu() { }
};

// The title sequence.
class TitleServices {
public:
    virtual ~TitleServices() = default;
    // Opens the title screen at its first step (the default shows the title screen; it is defined
    // beside the title setters, core/model/MediaTitles.cpp).
    virtual void openTitles();
    // Goes on to the next step of the sequence.
    virtual void nextTitleStep() { }
};

// The three media lists of the core.
enum class MediaList : uint8_t { Movies, Images, Audio };
inline constexpr int kMaxMediaItems = 31;

// The one movie player, the image display and the charts.
class MediaServices {
public:
    virtual ~MediaServices() = default;
    virtual bool isMediaOpen() const { return false; }
    virtual bool isPlaying() const { return false; }
    virtual void close() { }
    virtual void play() { }
    virtual void pause() { }
    // Pauses and seeks to the start or the stop position.
    virtual void toStart() { }
    virtual void toStop() { }
    // Seeks by a fraction of the length (negative: backwards).
    virtual void seekBy(double fraction) { }
    virtual void setFrame(int64_t position) { }
    // Shows image item n; false when n is not in the list or its file does not read.
    virtual bool showImage(int index) { return false; }
    // A picture (not a plain image) is shown.
    virtual bool isPictureShown() const { return false; }
    // The slave's side of the master's media messages: opens a media file, shows image file
    // `index` of the image list, appends an entry (sub-kind 0 image, 1 picture, 2 movie, 3 audio)
    // to a media list. File names and texts are CP932.
    virtual void openMediaFile(const std::string& path) { }
    virtual void showImageFile(int index, const std::string& path) { }
    virtual void addMediaItem(int subKind, const std::string& text1, const std::string& text2) { }

    // --- The media lists and their items (the scripting containers Movies, Images, Audio) ---
    // The lists hold at most 31 entries each (kMaxMediaItems); entry names are the list file's
    // bytes (CP932). The item commands mirror themselves (each slave gets its own screen's file)
    // and are reached through core/model/MediaTitles.h (playMovieItem, playAudioItem, showImageItem).
    virtual int mediaListCount(MediaList list) const { return 0; }
    // The name (first text) of entry `index`; empty outside the list.
    virtual std::string mediaItemName(MediaList list, int index) const { return {}; }
    // Opens entry `index` of the movie or audio list in the player; false (nothing opened, nothing
    // sent) outside the list or when its screen-list file does not read.
    virtual bool playMovieItem(int index) { return false; }
    virtual bool playAudioItem(int index) { return false; }
    // The player's position and the open media's length, 64-bit in 100 ns units; 0 when nothing is
    // open (the length until the player knows it).
    virtual int64_t mediaFrame() const { return 0; }
    virtual int64_t mediaFrameLength() const { return 0; }
    // Reads "movies.dat", "images.dat" and "audio.dat" of the media folder (start-up); a list
    // whose file does not read stays empty.
    virtual void readMediaLists(const std::string& folder) { }
    // While media is open: draws the latest video frame fitted into a width x height view (black
    // around it) and answers true; false draws nothing (no video). GL context current.
    virtual bool drawVideo(int width, int height) { return false; }
    // Frees the texture of a video that was closed (GL context current; each frame without media).
    virtual void releaseClosedVideo() { }
};

// The flight-path recorder.
class PathServices {
public:
    virtual ~PathServices() = default;
    // Frames of the current path segment.
    virtual int segmentFrameCount() const { return 0; }
    virtual void setFrameIndex(int index) { }
    // Moves to the next segment; false when there is none.
    virtual bool nextSegment() { return false; }
    // While a movie is recorded or a path played back, draws this frame of width x height pixels
    // itself (the recorded view at its own time) and answers true; the frame's pending simulation
    // time then waits. False for an ordinary frame.
    virtual bool takeFrame(int width, int height) { return false; }
};

// The scripting containers and the view's on-screen controls. (The frame itself is drawn by the
// draw passes, core/render/DrawPasses.h.)
class FrameServices {
public:
    virtual ~FrameServices() = default;
    // Polls the input bindings once (vln::Input::dispatch). The default applies the on-screen
    // buttons (applyScreenButtons), as the input bindings do; it is defined beside the buttons,
    // core/overlays/ScreenButtons.cpp, so that this header's defaults include nothing above the model.
    virtual void dispatchInput();
    // The renderer settings (antialiasing, smoothing) before a frame.
    virtual void setupRenderer() { }
    // The renderer's point smoothing: drawers that size points by it read it here.
    virtual bool pointSmoothing() const { return false; }
    // The pronunciation (ruby) switch of the System container.
    virtual void setPronunciation(bool on) { }
    virtual bool pronunciation() const { return false; }
    // The orient, zoom and roll speeds of the input bindings.
    virtual float orientSpeed() const { return 1.0f; }
    virtual float zoomSpeed() const { return 1.0f; }
    virtual float rollSpeed() const { return 1.0f; }
    // Milliseconds after the last move of a mouse drag past which its release leaves no inertia.
    virtual int inertiaThreshold() const { return 150; }
    // The keyboard bindings the help overlay lists: their number, and the key text and description
    // of binding i (false, the texts untouched, for a bad index).
    virtual int keyShortcutCount() const { return 0; }
    virtual bool keyShortcut(int index, std::string& key, std::string& description) const { return false; }
};

// The constellations: figure lines, boundaries, names and pictures.
class ConstellationServices {
public:
    virtual ~ConstellationServices() = default;
    // Start-up, after the NGC/IC catalogue: takes [Color] ConstellationNameSize, then reads the
    // constellation file and names ("Loading constellation data...") and the pictures ("Loading
    // constellation illustration..."), handing each splash message (untranslated, context "Message")
    // to showMessage first. False when a file is missing or malformed.
    virtual bool loadCatalog(const std::function<void(const char* message)>& showMessage) { return false; }
    // Each while its ConstellationFlags bit is set, in the current model-view (the sky sphere on the
    // ground).
    virtual void drawLines(const RenderContext& ctx) { }
    virtual void drawBounds(const RenderContext& ctx) { }
    virtual void drawIllusts(const RenderContext& ctx) { }
    virtual void drawLabels(const RenderContext& ctx) { }
    // The display name of constellation i (a constellation target's title); empty out of range.
    virtual std::string displayNameAt(int index) const { return {}; }
};

// The NGC/IC catalogue.
class NgcServices {
public:
    virtual ~NgcServices() = default;
    // Start-up, after the globular clusters: "Loading NGC data..." to showMessage, then
    // "./data/ngc.dat" and "./data/names.dat". False when a file is missing.
    virtual bool loadCatalog(const std::function<void(const char* message)>& showMessage) { return false; }
    // The named NGC objects on the planetarium sky, while the NGC switch is on and the observer is
    // within the Solar System.
    virtual void draw(const RenderContext& ctx) { }
};

struct SceneServices {
    StarServices* stars;
    BodyServices* bodies;
    CameraServices* camera;
    ScreenMenuServices* menu;
    TitleServices* titles;
    MediaServices* media;
    PathServices* path;
    FrameServices* frame;
    ConstellationServices* constellations = nullptr;
    NgcServices* ngc = nullptr;
};

// The installed services; a group never installed is the default one.
const SceneServices& sceneServices();
// Installs the non-null members of `services`; a null member restores that group's default.
void setSceneServices(const SceneServices& services);
