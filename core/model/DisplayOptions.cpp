/*
 * Each setter for the scene's display options writes its field of displayOptions(), runs any side
 * effect the change needs and then passes the applied value to the mirroring calls. Star label
 * texts are rebuilt only when a bit they depend on changes or when the display language changes.
 * The rebuild reads both the star byte and the constellation byte, so each setter stores its byte
 * before it asks for the rebuild. Float options hand their domain and a store-and-send lambda to
 * storeChecked. The display bytes of the body classes share one check of the class index.
 */
#include <core/model/DisplayOptions.h>

#include <core/model/SceneServices.h>
#include <core/model/SyncSender.h>
#include <core/model/ValueDomains.h>
#include <core/model/ViewParameters.h>
#include <foundation/DisplayLanguageSetting.h>

#include <cmath>

namespace {

// Star label texts depend on these bits of the star and constellation bytes.
constexpr uint8_t kStarLabelBits = 2 | 4 | 8 | 16 | 32;
// In the constellation byte, only the boundaries bit affects the star label texts.
constexpr uint8_t kConstellationLabelBits = 8;

bool validClass(int displayClass)
{
    return displayClass >= 0 && displayClass < DISPLAY_CLASS_COUNT;
}

// Reads both bytes from displayOptions(), so a caller must store its new byte before calling this.
void rebuildStarLabels()
{
    sceneServices().stars->updateLabels(displayOptions().starFlags, displayOptions().constellationFlags);
}

} // namespace

void configureDisplayOptions(const Settings& settings)
{
    setFontScale(settings.font.size);
}

// --- Byte options ---

void setStereoType(uint8_t type)
{
    storeAndMirrorByte(displayOptions().stereoOutputType, type, SyncOption::StereoType);
}

void setShadowFlags(uint8_t flags)
{
    storeAndMirrorByte(displayOptions().shadowFlags, flags, SyncOption::ShadowFlags);
}

void setStarFlags(uint8_t flags)
{
    // XOR keeps only the bits that changed. Going from 7 to 3 gives 4, a label bit, so the labels
    // are rebuilt; going from 7 to 6 gives 1, the visible bit, so they are not.
    const uint8_t old = displayOptions().starFlags;
    displayOptions().starFlags = flags;
    if ((old ^ flags) & kStarLabelBits)
        rebuildStarLabels();
    mirrorByteOption(SyncOption::StarFlags, flags);
}

void setConstellationFlags(uint8_t flags)
{
    const uint8_t old = displayOptions().constellationFlags;
    displayOptions().constellationFlags = flags;
    // Setting or clearing bit 8 triggers the rebuild, while changes to the other bits are stored
    // and sent without it.
    if ((old ^ flags) & kConstellationLabelBits)
        rebuildStarLabels();
    mirrorByteOption(SyncOption::ConstellationFlags, flags);
}

void setGalaxyFlags(uint8_t flags)
{
    storeAndMirrorByte(displayOptions().galaxyFlags, flags, SyncOption::GalaxyFlags);
}

void setStarMarkingType(uint8_t marking)
{
    storeAndMirrorByte(displayOptions().starMarking, marking, SyncOption::StarMarking);
}

void setAtmosphereMode(uint8_t mode)
{
    storeAndMirrorByte(displayOptions().atmosphereMode, mode, SyncOption::AtmosphereMode);
}

bool setTopoAmplification(int step)
{
    // The step is checked before anything is stored, so a refused step leaves the field, the
    // bodies and the mirror untouched.
    if (step < 0 || step > 4)
        return false;
    displayOptions().topoAmplificationStep = uint8_t(step);
    // The bodies receive the step after the field is written and before the step is sent.
    sceneServices().bodies->applyTopoAmplification(step);
    mirrorByteOption(SyncOption::TopoAmplification, uint8_t(step));
    return true;
}

void setOortCloudVisible(bool on)
{
    storeAndMirrorByte(displayOptions().oortCloudVisible, on, SyncOption::OortCloud);
}

void setVirgoClusterMark(bool on)
{
    storeAndMirrorByte(displayOptions().virgoClusterMark, on, SyncOption::VirgoClusterMark);
}

void setMilkyWayType(uint8_t type)
{
    // An unchanged type returns early, so repeated calls neither store nor send anything.
    if (displayOptions().milkyWayType == type)
        return;
    displayOptions().milkyWayType = type;
    mirrorByteOption(SyncOption::MilkyWayType, type);
}

void setEquatorialGrid(bool on)
{
    storeAndMirrorByte(displayOptions().equatorialGrid, on, SyncOption::EquatorialGrid);
}

void setEclipticGrid(bool on)
{
    storeAndMirrorByte(displayOptions().eclipticGrid, on, SyncOption::EclipticGrid);
}

void setHorizontalGrid(bool on)
{
    storeAndMirrorByte(displayOptions().horizontalGrid, on, SyncOption::HorizontalGrid);
}

void setGalacticGrid(bool on)
{
    storeAndMirrorByte(displayOptions().galacticGrid, on, SyncOption::GalacticGrid);
}

void setScaleGrids(uint8_t bits)
{
    storeAndMirrorByte(displayOptions().scaleGrids, bits, SyncOption::ScaleGrids);
}

void setNgcVisible(bool on)
{
    storeAndMirrorByte(displayOptions().ngcVisible, on, SyncOption::NgcVisible);
}

void setHeadLight(bool on)
{
    storeAndMirrorByte(displayOptions().headLight, on, SyncOption::HeadLight);
}

void setPlacePointer(bool on)
{
    storeAndMirrorByte(displayOptions().placePointerVisible, on, SyncOption::PlacePointer);
}

bool changeDisplayLanguage(int language)
{
    // A language that setDisplayLanguage refuses leaves the labels and the mirror untouched. An
    // accepted language is already in place before the rebuild, so the new texts use it.
    if (!setDisplayLanguage(language))
        return false;
    rebuildStarLabels();
    mirrorByteOption(SyncOption::DisplayLanguage, uint8_t(language));
    return true;
}

void setApplicationInfoVisible(bool on)
{
    storeAndMirrorByte(displayOptions().applicationInfoVisible, on, SyncOption::ApplicationInfo);
}

void setVersionInfoVisible(bool on)
{
    storeAndMirrorByte(displayOptions().versionInfoVisible, on, SyncOption::VersionInfo);
}

void setDebugInfoVisible(bool on)
{
    storeAndMirrorByte(displayOptions().debugInfoVisible, on, SyncOption::DebugInfo);
}

void setViewInfoVisible(bool on)
{
    storeAndMirrorByte(displayOptions().viewInfoVisible, on, SyncOption::ViewInfo);
}

void setHelpInfoVisible(bool on)
{
    storeAndMirrorByte(displayOptions().helpInfoVisible, on, SyncOption::HelpInfo);
}

// --- Display flags ---

void initDisplayFlags()
{
    // shown is 1 | 2 | 4 = 7. Planets add 32 and 64 to make 103, and the other classes add 8 to
    // make 15, which are the values the struct starts with.
    constexpr uint8_t shown = DISPLAY_VISIBLE | DISPLAY_LABELS | DISPLAY_ORBITS;
    displayOptions().displayFlags[0] = shown | DISPLAY_CLOUDS | DISPLAY_CITY_LIGHTS;
    for (int c = 1; c < DISPLAY_CLASS_COUNT; ++c)
        displayOptions().displayFlags[c] = shown | DISPLAY_SELECTED_ONLY;
}

bool setDisplayFlags(int displayClass, uint8_t flags)
{
    if (!validClass(displayClass))
        return false;
    displayOptions().displayFlags[displayClass] = flags;
    // The class and the whole byte are sent, not just the single bit that changed.
    if (SyncSender* s = mirrorSender())
        s->sendFlagBits(0, uint8_t(displayClass), flags);
    return true;
}

bool setDisplayFlag(int displayClass, uint8_t bit, bool on)
{
    // The index is checked here as well, because the old byte is read from the array before
    // setDisplayFlags would check it.
    if (!validClass(displayClass))
        return false;
    const uint8_t old = displayOptions().displayFlags[displayClass];
    // For example, an old byte of 15 with bit 8 and on false gives 15 & ~8 = 7.
    return setDisplayFlags(displayClass, on ? uint8_t(old | bit) : uint8_t(old & ~bit));
}

bool toggleDisplayFlag(int displayClass, uint8_t bit)
{
    if (!validClass(displayClass))
        return false;
    // XOR flips only the given bits; for example, 15 ^ 2 = 13.
    return setDisplayFlags(displayClass, uint8_t(displayOptions().displayFlags[displayClass] ^ bit));
}

bool testDisplayFlag(int displayClass, uint8_t bit)
{
    // For an invalid class, every bit reads as clear.
    return validClass(displayClass) && (displayOptions().displayFlags[displayClass] & bit) != 0;
}

// --- Float options ---

bool setStarBrightness(double factor)
{
    return storeChecked<float>(domains::starBrightness, factor, [](float value) {
        // The value sent is read back from the stars after setBrightness, so it is whatever they
        // report rather than the argument.
        StarServices& stars = *sceneServices().stars;
        stars.setBrightness(value);
        mirrorFloatOption(SyncOption::StarBrightness, stars.brightness());
    });
}

bool scaleStarBrightness(double factor)
{
    // For example, a brightness of 2 and a factor of 0.5 ask for 1, which still passes through the
    // domain check of setStarBrightness.
    return setStarBrightness(double(sceneServices().stars->brightness()) * factor);
}

bool setFontScale(double scale)
{
    return storeChecked<float>(domains::fontScale, scale, [](float value) {
        // The field is written before mirroring, so the value sent matches the value stored.
        displayOptions().screenFontScale = value;
        mirrorFloatOption(SyncOption::FontScale, value);
    });
}

// --- Raw options of the bodies ---

void setSpacecraftShown(int index, bool shown)
{
    // The change is applied to the bodies first, for any index; the range check below only limits
    // what is sent.
    sceneServices().bodies->setSpacecraftShown(index, shown);
    // The message carries the index in one byte: a spacecraft beyond it is not sent at all
    // rather than as another one.
    if (index < 0 || index > 255)
        return;
    if (SyncSender* s = mirrorSender()) {
        const uint8_t raw[2] = { uint8_t(index), uint8_t(shown) };
        s->sendRawOption(SyncOption::SpacecraftShown, raw, sizeof raw);
    }
}
