/*
 * Draws the version text at the right of the splash image, and any added notices on a dark band
 * below it. Each setter calls repaint, which paints at once instead of waiting for the event loop.
 */
#include <shell/QKivoraSplashScreen.h>

#include <shell/Resources.h>

#include <QFontMetrics>
#include <QPainter>

QKivoraSplashScreen::QKivoraSplashScreen()
{
    // Registers the resources before the ":/" image is loaded from them.
    initKivoraResources();
    setPixmap(QPixmap(QStringLiteral(":/kivoraQt/res/rurizivoda_splash.png")));
    QFont versionFont = font();
    versionFont.setFamilies({ QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans") });
    versionFont.setPointSize(9);
    versionFont.setFixedPitch(true);
    setFont(versionFont);
}

QKivoraSplashScreen::~QKivoraSplashScreen() = default;

void QKivoraSplashScreen::setVersionText(const QString& text)
{
    m_versionText = text;
    repaint();
}

void QKivoraSplashScreen::addNotice(const QString& text)
{
    m_notices.append(text);
    repaint();
}

void QKivoraSplashScreen::drawContents(QPainter* painter)
{
    QSplashScreen::drawContents(painter);
    painter->save();
    painter->setFont(font());
    painter->setPen(Qt::white);
    const int width = QFontMetrics(font()).horizontalAdvance(m_versionText);
    // The version text's right edge sits at x 492 with its baseline at 128, so a text 60 pixels
    // wide starts at 432.
    painter->drawText(492 - width, 128, m_versionText);
    if (!m_notices.isEmpty()) {
        // Below the galaxy of the image, above the progress message, on a dark band.
        const QRect area(8, 196, pixmap().width() - 16, pixmap().height() - 196 - 22);
        const QString text = m_notices.join(QLatin1Char('\n'));
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        // The band covers only the space the lines use, clipped to the area and widened by 4 by 2
        // pixels, so short notices get a small band.
        const QRect used = painter->boundingRect(area, flags, text).intersected(area);
        painter->fillRect(used.adjusted(-4, -2, 4, 2), QColor(0, 0, 0, 170));
        painter->setPen(QColor(255, 176, 96));
        painter->drawText(area, flags, text);
    }
    painter->restore();
}
