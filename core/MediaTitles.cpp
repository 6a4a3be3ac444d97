/*
 * Each function applies a title, subtitle, media or image action locally and, in most cases,
 * mirrors it to the slaves through the sync helpers. Playback goes through the media service of
 * sceneServices(), and the screen mode lives in screenModes(). Image display remembers which mode
 * to return to.
 */
#include <core/MediaTitles.h>

#include <core/Fades.h>
#include <core/SceneServices.h>
#include <core/ScreenModes.h>
#include <core/SyncSender.h>

void setTitlesVisible(bool on)
{
    // Overwrites the screen mode directly, whatever it was before, image mode included.
    screenModes().screenMode = on ? SCREEN_TITLE : SCREEN_SCENE;
    mirrorByteOption(SyncOption::TitlesVisible, on);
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
    // The frame is sent as a 64-bit option, and only when a mirror sender is installed.
    if (SyncSender* s = mirrorSender())
        s->sendInt64Option(SyncOption::MediaFrame, position);
}

void closeMedia()
{
    // The close is mirrored first; resetting the media fade to 1 and the scene fade to 0 lets
    // stepFades bring the scene back in.
    mirrorCommand(SyncCommand::CloseMedia);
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
    // The return mode is saved only when leaving a non-image mode, so a second image in a row
    // keeps the first return mode; a failed show changes nothing and nothing is mirrored.
    if (screenModes().screenMode != SCREEN_IMAGE)
        screenModes().imageReturnMode = screenModes().screenMode;
    screenModes().screenMode = SCREEN_IMAGE;
    return true;
}

void closeImage()
{
    screenModes().screenMode = screenModes().imageReturnMode;
    mirrorCommand(SyncCommand::CloseImage);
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
    // Sends the frame where playback stopped, so the slaves align with the paused position.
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
