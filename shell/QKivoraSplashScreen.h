#pragma once
// The start-up splash screen: the compiled-in splash image, the progress messages of the start-up
// (right- and bottom-aligned, white) and the version text.

#include <QSplashScreen>

class QKivoraSplashScreen : public QSplashScreen {
    Q_OBJECT
public:
    QKivoraSplashScreen();
    ~QKivoraSplashScreen() override;

    void setVersionText(const QString& text);
    QString versionText() const { return m_versionText; }

protected:
    // The base drawing (the message), then the version text with its right end at x 492 and its
    // baseline at y 128 of the image.
    void drawContents(QPainter* painter) override;

private:
    QString m_versionText;
};
