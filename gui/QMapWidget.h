#pragma once
// The map of a body in the place window: the body's picture scaled to the widget, a marker at a
// longitude and latitude, and picking: a press or a drag at (x, y) of a w x h widget gives
// longitude x / w x 360 - 180 and latitude (h - y) / h x 180 - 90, not clamped.

#include <QLabel>

class QMapWidget : public QLabel {
    Q_OBJECT
public:
    explicit QMapWidget(QWidget* parent = nullptr);

    // Moves the marker (degrees) and repaints.
    void setMarkerPosition(double longitude, double latitude);
    void setMarkerShown(bool shown);
    bool isMarkerShown() const { return m_markerShown; }
    double markerLongitude() const { return m_longitude; }
    double markerLatitude() const { return m_latitude; }
    // The marker's 6 x 6 box for the widget's size.
    QRect markerRect() const;

signals:
    void positionChanged(double longitude, double latitude);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void pick(const QPointF& at);

    bool m_markerShown = true;
    double m_longitude = 0.0;
    double m_latitude = 0.0;
};
