/*
 * Draws the player's latest decoded video frame as a textured quad, and draws the image screen,
 * which shows either a picture item or the title picture with the item's second text line.
 * drawVideo uploads a frame only when m_frameSerial differs from m_uploadedSerial, then draws
 * whatever the texture last received. m_textureWidth/m_textureHeight hold the texture's allocated
 * size and m_videoWidth/m_videoHeight the picture's size inside it. releaseClosedVideo and
 * releaseResources zero these fields with the texture, so the next upload allocates a new texture.
 */
#include <core/media/MediaPlayer.h>

#include <core/model/Fades.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <core/model/WindowGeometry.h>
#include <core/overlays/ScreenMenu.h>
#include <core/render/LabelFont.h>
#include <core/render/TextLine.h>
#include <foundation/ProcessMemory.h>
#include <foundation/gl/GlHelpers.h>
#include <foundation/gl/GlScopes.h>

#include <GL/gl.h>

bool MediaPlayer::drawVideo(int width, int height)
{
    // False means no video was drawn; the same answer comes further down while no frame has ever
    // been uploaded.
    if (!m_open || !m_backend)
        return false;
    const Image& frame = m_backend->latestFrame();
    // An empty frame leaves m_uploadedSerial unchanged, so the next draw retries the same serial;
    // an unchanged serial redraws the texture as it is.
    if (m_frameSerial != m_uploadedSerial && !frame.empty()) {
        m_uploadedSerial = m_frameSerial;
        // The frame's own size where the context takes any size (a 1280 x 720 frame then needs
        // 3.7 MB instead of 8.4), the next powers of two otherwise.
        static const bool anySize = glExtensionAvailable("GL_ARB_texture_non_power_of_two");
        // Without the extension a 1280 x 720 frame gets a 2048 x 1024 texture, and the frame fills
        // only its lower left corner.
        const int tw = anySize ? frame.width() : nextPowerOfTwo(frame.width());
        const int th = anySize ? frame.height() : nextPowerOfTwo(frame.height());
        // The two scopes save and restore the texture and pixel-store state around the upload, so
        // the unpack settings below stay local to it.
        GlAttribScope texture(GL_TEXTURE_BIT);
        GlClientAttribScope pixels(GL_CLIENT_PIXEL_STORE_BIT);
        // Alignment 1 reads rows of any byte width without padding (for example 3-channel rows of
        // odd width); row length 0 takes rows as exactly frame.width() pixels apart.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // The texture is recreated only when missing or when the needed size changes; each later
        // frame of the same size only overwrites the texture's contents.
        if (!m_videoTexture || tw != m_textureWidth || th != m_textureHeight) {
            m_videoTexture = GlTexture::create();
            glBindTexture(GL_TEXTURE_2D, m_videoTexture.id());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // A null data pointer allocates the storage without filling it; glTexSubImage2D below
            // fills the frame's corner, and the rest stays undefined.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            m_textureWidth = tw;
            m_textureHeight = th;
        }
        glBindTexture(GL_TEXTURE_2D, m_videoTexture.id());
        // The internal format stays RGBA whatever the frame's channel count; only the source
        // format follows frame.channels().
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width(), frame.height(),
            glFormatForChannels(frame.channels()), GL_UNSIGNED_BYTE, frame.data());
        m_videoWidth = frame.width();
        m_videoHeight = frame.height();
    }
    if (m_videoWidth <= 0 || !m_videoTexture)
        return false;

    const VideoRect rect = fitVideo(m_videoWidth, m_videoHeight, width, height);
    // Half a texel in from the frame's edges: linear filtering never reaches the unused texels.
    const float s0 = 0.5f / float(m_textureWidth), t0 = 0.5f / float(m_textureHeight);
    // For a 1280-pixel frame in a 2048-wide texture: s0 = 0.5 / 2048 ≈ 0.00024 and s = 1279.5 /
    // 2048 ≈ 0.6248.
    const float s = (float(m_videoWidth) - 0.5f) / float(m_textureWidth);
    const float t = (float(m_videoHeight) - 0.5f) / float(m_textureHeight);
    // [Movie] Mode 1 fades the video in with the movie fade; Mode 0 draws it opaque.
    const bool fading = settings().movie.mode;
    GlAttribScope attribs(
        GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT);
    glViewport(0, 0, width, height);
    Overlay2DScope overlay;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_videoTexture.id());
    // GL_MODULATE multiplies each texel by the current colour, so white keeps the picture's
    // colours and the alpha set below scales its opacity when blending is on.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (fading) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glColor4f(1.0f, 1.0f, 1.0f, fading ? mediaFadeValue() : 1.0f);
    // The frame's rows are stored bottom first: its last row is the top of the picture.
    const float x0 = float(rect.left), x1 = float(rect.left + rect.width);
    const float y0 = float(rect.top), y1 = float(rect.top + rect.height);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2f(x0, y1);
    glTexCoord2f(s, t0);
    glVertex2f(x1, y1);
    glTexCoord2f(s, t);
    glVertex2f(x1, y0);
    glTexCoord2f(s0, t);
    glVertex2f(x0, y0);
    glEnd();
    return true;
}

void MediaPlayer::releaseClosedVideo()
{
    // This runs only after the player closed, and only once: the reset texture makes later calls
    // return early.
    if (m_open || !m_videoTexture)
        return;
    m_videoTexture.reset();
    m_textureWidth = m_textureHeight = 0;
    m_videoWidth = m_videoHeight = 0;
    // The texture's storage, and what the player's teardown freed after its own trim, go back.
    releaseFreedMemory();
}

void MediaPlayer::releaseResources()
{
    // Unlike releaseClosedVideo, this drops the texture even while a video is open, and also
    // releases the image picture.
    m_videoTexture.reset();
    m_textureWidth = m_textureHeight = 0;
    m_videoWidth = m_videoHeight = 0;
    m_uploadedSerial = m_frameSerial - 1; // the latest frame is uploaded again at the next draw
    releasePicture(m_imagePicture);
}

void drawImageScreen(MediaPlayer& player)
{
    const MediaItem* item = player.shownImage();
    const float screenW = screenConfig().geometry().screenW;
    // k scales 180 units to the screen width, and h is half the screen width.
    const float k = screenW / 180.0f;
    const float h = screenW / 2.0f;
    const WindowGeometry& window = windowGeometry();
    GlAttribScope attribs(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    GlMatrixScope matrix(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
    // A picture item is drawn alone in the overlay frame, at 85% of half the screen width, scaled
    // by k and moved down by h in those units.
    if (item && item->kind == MEDIA_PICTURE) {
        overlayTransform();
        glTranslatef(0.0f, 0.5f * screenW, 0.0f);
        glScalef(k, k, k);
        glTranslatef(0.0f, -h, 0.0f);
        glScalef(0.85f, 0.85f, 0.85f);
        glScalef(h, h, h);
        drawPicture(player.imagePicture(), float(window.width), float(window.height));
        return;
    }
    // Any other item, or none, shows the title picture on the menu surface, in its own matrix
    // scope so the label below starts again from the panel frame.
    menuPanelTransform(0.0f);
    {
        GlMatrixScope picture(GL_MODELVIEW);
        glScalef(k, k, k);
        glTranslatef(0.0f, -13.0f, 0.0f);
        glScalef(h, h, h);
        drawPicture(player.imagePicture(), float(window.width) * settings().configuration.titleWidthRatio,
            float(window.height));
    }
    // With no item only the title picture is drawn.
    if (!item)
        return;
    // The label is drawn untextured with depth testing on, 90 units up and 0.1 forward, at 17
    // units, in grey.
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glScalef(k, k, k);
    glTranslatef(0.0f, 90.0f, 0.1f);
    glScalef(17.0f, 17.0f, 17.0f);
    glColor3f(0.7f, 0.7f, 0.7f);
    drawCenteredLabel(item->text2);
}
