#pragma once
// The start-up splash screen: the compiled-in splash image, the progress messages of the start-up
// (right- and bottom-aligned, white), the version text, and the lines of what the start-up could
// not load (core/host/DataNotices.h), listed in the lower left in orange.

#include <QSplashScreen>
#include <QStringList>

class QKivoraSplashScreen : public QSplashScreen {
    Q_OBJECT
public:
    QKivoraSplashScreen();
    ~QKivoraSplashScreen() override;

    void setVersionText(const QString& text);
    QString versionText() const { return m_versionText; }
    // Adds a line of missing data and shows it at once.
    void addNotice(const QString& text);
    const QStringList& notices() const { return m_notices; }

    // How long the splash stays after the start-up when it lists missing data (a click closes it
    // sooner), ms.
    static constexpr int noticeMilliseconds = 8000;

protected:
    // The base drawing (the message), then the version text with its right end at x 492 and its
    // baseline at y 128 of the image, then the notices from x 8, y 196 down on a dark band, wrapped
    // to the width.
    void drawContents(QPainter* painter) override;

private:
    QString m_versionText;
    QStringList m_notices;
};
