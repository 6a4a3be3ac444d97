/*
 * Draws a marker at a longitude and latitude on the label's picture and turns presses and drags
 * into positions. A pick moves the marker and emits positionChanged, so the marker follows the
 * mouse before anyone listening reacts.
 */
#include <gui/QMapWidget.h>

#include <QMouseEvent>
#include <QPainter>

QMapWidget::QMapWidget(QWidget* parent)
    : QLabel(parent)
{
}

void QMapWidget::setMarkerPosition(double longitude, double latitude)
{
    m_longitude = longitude;
    m_latitude = latitude;
    update();
}

void QMapWidget::setMarkerShown(bool shown)
{
    m_markerShown = shown;
    update();
}

QRect QMapWidget::markerRect() const
{
    // For a 360 x 180 widget at longitude 0 and latitude 0, x = 180 - 3 = 177 and y = 90 - 3 = 87,
    // so the box spans 177 to 182 by 87 to 182 - 95... that is, 87 to 92: a 6 x 6 box around the
    // point.
    const int x = int(width() * (m_longitude + 180.0) / 360.0 - 3.0);
    const int y = int((90.0 - m_latitude) * height() / 180.0 - 3.0);
    return QRect(QPoint(x, y), QPoint(x + 5, y + 5));
}

void QMapWidget::pick(const QPointF& at)
{
    const double w = width();
    const double h = height();
    const double longitude = at.x() / w * 360.0 - 180.0;
    // Positions off the widget are not clamped. For example, x = 100 on a widget 400 wide gives
    // longitude -90.
    const double latitude = (h - at.y()) / h * 180.0 - 90.0;
    setMarkerPosition(longitude, latitude);
    emit positionChanged(longitude, latitude);
}

void QMapWidget::mousePressEvent(QMouseEvent* event)
{
    pick(event->position());
}

void QMapWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Drags pick only while a button is held.
    if (event->buttons() != Qt::NoButton)
        pick(event->position());
}

void QMapWidget::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!m_markerShown)
        return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // drawEllipse(QRect) fills the rectangle's inclusive box.
    const QRect box = markerRect();
    // The box of 177 to 182 becomes QRectF(177.5, 87.5, 5, 5), so the outline's pixels stay within
    // the 6 x 6 box.
    painter.drawEllipse(QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1.0, box.height() - 1.0));
}
