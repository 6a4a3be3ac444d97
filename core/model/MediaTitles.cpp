/*
 * Carries out the title-screen and media commands on the GUI thread and mirrors them to the slaves
 * through the sync sender. setScreenMode is the single point where the title screen borrows and
 * returns display settings. Those settings are kept in titleState().lent, whose held flag pairs
 * each lend with exactly one give-back. The media commands forward to sceneServices().media and
 * mirror the same command or position.
 */
#include <core/model/MediaTitles.h>

#include <core/model/DisplayOptions.h>
#include <core/model/Fades.h>
#include <core/model/SceneRedraw.h>
#include <core/model/SceneServices.h>
#include <core/model/ScreenModes.h>
#include <core/model/SimulationClock.h>
#include <core/model/SyncSender.h>

// The default of the title service: shows the title screen.
void TitleServices::openTitles()
{
    setTitlesVisible(true);
}

namespace {

void lendDisplaySettings()
{
    LentDisplaySettings& lent = titleState().lent;
    // A second lend before the give-back would overwrite the originals with the titles' own
    // settings.
    if (lent.held)
        return; // the originals are kept until they are given back
    const DisplayOptions& options = displayOptions();
    lent.held = true;
    lent.subtitlesVisible = titleState().subtitlesVisible;
    lent.dateLine = timeStepState().infoVisible;
    lent.planetFlags = options.displayFlags[DISPLAY_CLASS_PLANETS];
    lent.starFlags = options.starFlags;
    lent.constellationFlags = options.constellationFlags;
}

void giveBackDisplaySettings()
{
    LentDisplaySettings& lent = titleState().lent;
    if (!lent.held)
        return;
    lent.held = false;
    // Restoring through the setters mirrors each value, which is how a slave, having lent nothing,
    // gets the master's originals back.
    setSubtitlesVisible(lent.subtitlesVisible);
    setTimeInfoVisible(lent.dateLine);
    setDisplayFlags(DISPLAY_CLASS_PLANETS, lent.planetFlags);
    setStarFlags(lent.starFlags);
    setConstellationFlags(lent.constellationFlags);
    requestSceneRedraw();
}

} // namespace

void setScreenMode(uint8_t mode)
{
    uint8_t& current = screenModes().screenMode;
    // On a slave, held stays false, so its give-back does nothing.
    if (mode == SCREEN_TITLE && current != SCREEN_TITLE && !isNetworkSlave())
        lendDisplaySettings();
    current = mode;
    // Every mode other than the title screen gives the settings back, the image screen included;
    // the call does nothing when nothing is held.
    if (mode != SCREEN_TITLE)
        giveBackDisplaySettings();
}

void setTitlesVisible(bool on)
{
    // The screen's message first: a slave hears that the titles closed, then the settings they give back.
    mirrorByteOption(SyncOption::TitlesVisible, on);
    setScreenMode(on ? SCREEN_TITLE : SCREEN_SCENE);
}

void setTitleKind(uint8_t kind)
{
    storeAndMirrorByte(titleState().titleKind, kind, SyncOption::TitleKind);
}

void setSubtitlesVisible(bool on)
{
    storeAndMirrorByte(titleState().subtitlesVisible, on, SyncOption::Subtitles);
}

void setSubtitleIndex(int index)
{
    titleState().subtitleIndex = index;
    mirrorIntOption(SyncOption::SubtitleIndex, index);
}

void setMediaFrame(int64_t position)
{
    sceneServices().media->setFrame(position);
    // The 64-bit position goes out as an Int64 option, and only when a sender exists.
    if (SyncSender* s = mirrorSender())
        s->sendInt64Option(SyncOption::MediaFrame, position);
}

void closeMedia()
{
    mirrorCommand(SyncCommand::CloseMedia);
    // The media fade is stored without mirroring, while setSceneFade(0) is mirrored and starts the
    // scene fade-in from 0.
    setMediaFadeValue(1.0f);
    sceneServices().media->close();
    // The scene fades in again.
    setSceneFade(0.0f);
}

void playMedia()
{
    sceneServices().media->play();
    mirrorCommand(SyncCommand::PlayMedia);
}

void mediaToStart()
{
    sceneServices().media->toStart();
    mirrorCommand(SyncCommand::MediaToStart);
}

void mediaToStop()
{
    sceneServices().media->toStop();
    mirrorCommand(SyncCommand::MediaToStop);
}

bool showImageItem(int index)
{
    if (!sceneServices().media->showImage(index))
        return false;
    enterImageScreen();
    return true;
}

void enterImageScreen()
{
    // A second image keeps the mode recorded by the first, so closing returns past both images.
    if (screenModes().screenMode != SCREEN_IMAGE)
        screenModes().imageReturnMode = screenModes().screenMode;
    setScreenMode(SCREEN_IMAGE);
}

void closeImage()
{
    mirrorCommand(SyncCommand::CloseImage);
    // Returning to SCREEN_TITLE goes through setScreenMode, which lends the display settings
    // again.
    setScreenMode(screenModes().imageReturnMode);
}

int64_t mediaFrame()
{
    return sceneServices().media->mediaFrame();
}

int64_t mediaFrameLength()
{
    return sceneServices().media->mediaFrameLength();
}

void pauseMedia()
{
    MediaServices& media = *sceneServices().media;
    media.pause();
    if (SyncSender* s = mirrorSender())
        s->sendInt64Option(SyncOption::MediaFrame, media.mediaFrame());
}

bool playMovieItem(int index)
{
    return sceneServices().media->playMovieItem(index);
}

bool playAudioItem(int index)
{
    return sceneServices().media->playAudioItem(index);
}
