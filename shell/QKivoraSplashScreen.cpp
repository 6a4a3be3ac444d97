#include <shell/QKivoraSplashScreen.h>

#include <shell/Resources.h>

#include <QFontMetrics>
#include <QPainter>

QKivoraSplashScreen::QKivoraSplashScreen()
{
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
    painter->drawText(492 - width, 128, m_versionText);
    if (!m_notices.isEmpty()) {
        painter->setPen(QColor(255, 176, 96));
        const QRect area(8, 140, pixmap().width() - 16, pixmap().height() - 160);
        painter->drawText(
            area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_notices.join(QLatin1Char('\n')));
    }
    painter->restore();
}
