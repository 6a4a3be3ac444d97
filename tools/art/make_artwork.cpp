// Draws the program's own splash image and window icons into res/, and (with the second argument
// "store-icons", alone) the script editor's 16 x 16 icons storestate.png and storecamera.png.
// Build and run from the project root:
//   g++ -std=c++20 -fPIC tools/art/make_artwork.cpp -o /tmp/make_artwork $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make_artwork res
//   QT_QPA_PLATFORM=offscreen /tmp/make_artwork res store-icons
// The drawing is deterministic (fixed random seed), so the committed images can be rebuilt.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// Scatters count dots uniformly over the image. Cubing a uniform draw makes most stars faint and
// small: u = 0.5 gives b = 0.125, a radius of 0.575 and alpha near 0.43, while only u near 1
// reaches radius 1.8 and full alpha. t moves the tint from bluish white toward warm. Each star
// takes four draws from rng, so changing count shifts every later draw, including the galaxy's.
void drawStars(QPainter& p, int width, int height, int count, std::mt19937& rng)
{
    std::uniform_real_distribution<double> x(0, width), y(0, height), u(0, 1);
    for (int i = 0; i < count; ++i) {
        const double b = std::pow(u(rng), 3.0);
        const double r = 0.4 + 1.4 * b;
        const double t = u(rng);
        QColor c = QColor::fromRgbF(0.8 + 0.2 * t, 0.85 + 0.1 * b, 1.0 - 0.25 * t, 0.35 + 0.65 * b);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(x(rng), y(rng)), r, r);
    }
}

// A two-armed spiral galaxy seen at an angle, made of many soft dots.
void drawGalaxy(QPainter& p, QPointF centre, double radius, double tilt, std::mt19937& rng)
{
    std::normal_distribution<double> n(0, 1);
    std::uniform_real_distribution<double> u(0, 1);
    p.save();
    // QPainter applies these in reverse to drawn points: y is squashed by tilt first, then the
    // flattened disc is turned 18 degrees and moved to centre.
    p.translate(centre);
    p.rotate(-18);
    p.scale(1.0, tilt);
    // The core glow fades to fully transparent at 0.45 of the radius, so it blends into the arms
    // without an edge.
    QRadialGradient core(QPointF(0, 0), radius * 0.45);
    core.setColorAt(0, QColor(255, 240, 210, 230));
    core.setColorAt(0.4, QColor(255, 210, 160, 90));
    core.setColorAt(1, QColor(120, 140, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(core);
    p.drawEllipse(QPointF(0, 0), radius * 0.45, radius * 0.45);
    for (int arm = 0; arm < 2; ++arm) {
        for (int i = 0; i < 2600; ++i) {
            const double s = u(rng);
            // s sweeps each arm through 3.4 pi (1.7 turns); the second arm starts pi later, so the
            // two arms are point-symmetric about the centre.
            const double angle = arm * M_PI + s * 3.4 * M_PI;
            // The radius grows linearly with the angle from 0.08 to 1 times radius, giving an
            // evenly wound spiral.
            const double r = radius * (0.08 + 0.92 * s);
            // The Gaussian scatter widens outward, from 0.024 times radius at s = 0 to 0.084 at s
            // = 1.
            const double spread = radius * 0.06 * (0.4 + s);
            const QPointF at(r * std::cos(angle) + spread * n(rng), r * std::sin(angle) + spread * n(rng));
            // Inner dots are warmer (red 230, blue 200) and outer dots bluer (red 170, blue 255);
            // alpha varies from 40 to 99.
            const int blue = 200 + static_cast<int>(55 * s);
            p.setBrush(
                QColor(170 + static_cast<int>(60 * (1 - s)), 190, blue, 40 + static_cast<int>(60 * u(rng))));
            const double d = 0.6 + 1.2 * u(rng);
            p.drawEllipse(at, d, d);
        }
    }
    // Undoes the translate, rotate and scale so the planet and text in splash() use plain image
    // coordinates.
    p.restore();
}

QImage splash()
{
    const int width = 512, height = 288;
    // An opaque format is enough because the sky gradient fills every pixel.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(4, 6, 22));
    sky.setColorAt(0.7, QColor(10, 18, 52));
    sky.setColorAt(1, QColor(22, 40, 86));
    p.fillRect(image.rect(), sky);
    // One seeded generator feeds both the stars and the galaxy in this order, so the galaxy's dots
    // depend on the stars drawn before it.
    std::mt19937 rng(20261213);
    drawStars(p, width, height, 900, rng);
    drawGalaxy(p, QPointF(130, 150), 105, 0.42, rng);

    // A planet rising at the bottom right with a thin atmosphere.
    QRadialGradient planet(QPointF(420, 430), 250, QPointF(380, 300));
    planet.setColorAt(0, QColor(70, 130, 200));
    planet.setColorAt(0.7, QColor(20, 50, 110));
    planet.setColorAt(1, QColor(5, 10, 30));
    p.setBrush(planet);
    p.setPen(QPen(QColor(120, 190, 255, 160), 3));
    // Centred at (430, 470) with radius 240, the disc reaches up to y = 230, so only a cap shows
    // above the bottom edge at 288. The translucent 3 px pen draws the atmosphere rim, and the
    // gradient's focal point up and left gives the lit side.
    p.drawEllipse(QPointF(430, 470), 240, 240);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(38);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(235, 240, 255));
    const QString name = QStringLiteral("Kivora Plus");
    // The name is right-aligned to x = 492, a 20 px margin on the 512 px image, by subtracting its
    // measured width.
    const int nameWidth = QFontMetrics(title).horizontalAdvance(name);
    p.drawText(492 - nameWidth, 104, name);
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(13);
    p.setFont(line);
    p.setPen(QColor(160, 185, 230));
    const QString motto = QStringLiteral("from the ground to the edge of the universe");
    // The motto is right-aligned the same way, with baseline 62, above the name.
    p.drawText(492 - QFontMetrics(line).horizontalAdvance(motto), 62, motto);
    return image;
}

QImage icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QRadialGradient body(QPointF(s * 0.42, s * 0.4), s * 0.42);
    body.setColorAt(0, QColor(120, 200, 255));
    body.setColorAt(1, QColor(20, 60, 150));
    QPainterPath back, front;
    const QRectF ring(s * 0.04, s * 0.38, s * 0.92, s * 0.26);
    // Angles are in sixteenths of a degree, counted counter-clockwise from three o'clock, so 0 to
    // 180 degrees is the ring's upper half. It is drawn before the body so the planet covers its
    // middle, and the lower half is drawn after so it crosses in front. The pen is s/16 but at
    // least 1: 3 px at 48, 1 px at 16.
    p.setPen(QPen(QColor(250, 200, 90), std::max(1.0, s / 16)));
    p.setBrush(Qt::NoBrush);
    p.drawArc(ring, 0, 180 * 16); // back half of the ring
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.3, s * 0.3);
    p.setPen(QPen(QColor(250, 200, 90), std::max(1.0, s / 16)));
    p.setBrush(Qt::NoBrush);
    p.drawArc(ring, 180 * 16, 180 * 16); // front half
    return image;
}

// The green arrow of the two "store" icons: it points down into the thing being stored.
void drawStoreArrow(QPainter& p)
{
    QPainterPath arrow;
    // Coordinates are pixels of the 16 x 16 icon. Half-pixel values put the 1 px outline on pixel
    // centres. The shaft spans x 11 to 14, the head widens to 9 to 16, and the tip is at (12.5,
    // 8.5) in the upper right.
    arrow.moveTo(11.0, 0.5);
    arrow.lineTo(14.0, 0.5);
    arrow.lineTo(14.0, 4.5);
    arrow.lineTo(16.0, 4.5);
    arrow.lineTo(12.5, 8.5);
    arrow.lineTo(9.0, 4.5);
    arrow.lineTo(11.0, 4.5);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(46, 110, 20), 1.0));
    p.setBrush(QColor(120, 200, 60));
    p.drawPath(arrow);
}

// "Store State": a page holding a little sky (a ringed planet and stars).
QImage storeStateIcon()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 110), 1.0));
    p.setBrush(QColor(250, 250, 250));
    // The page outline sits on half pixels to stay sharp; the dark sky is inset inside it.
    p.drawRect(QRectF(1.5, 3.5, 10, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 50, 110));
    p.drawRect(QRectF(3, 5, 7, 9));
    p.setBrush(QColor(120, 190, 255));
    p.drawEllipse(QPointF(6.5, 10), 1.8, 1.8);
    p.setPen(QPen(QColor(250, 200, 90), 0.8));
    p.setBrush(Qt::NoBrush);
    // The ring's rectangle is centred on the planet at (6.5, 10), extending 2.9 px to each side
    // and 0.8 px up and down.
    p.drawEllipse(QRectF(3.6, 9.2, 5.8, 1.6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 230));
    p.drawEllipse(QPointF(4.5, 6.5), 0.6, 0.6);
    p.drawEllipse(QPointF(8.5, 7.0), 0.5, 0.5);
    drawStoreArrow(p);
    return image;
}

// "Store Camera": a small camera.
QImage storeCameraIcon()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.0));
    p.setBrush(QColor(85, 87, 83));
    p.drawRoundedRect(QRectF(0.5, 7.5, 12, 8), 1.5, 1.5);
    p.drawRect(QRectF(2.5, 5.5, 4, 2));
    // The gradient centre sits up and left of the lens centre at (6.5, 11.5), which gives a
    // highlight.
    QRadialGradient lens(QPointF(6, 10.8), 3.0);
    lens.setColorAt(0, QColor(170, 200, 240));
    lens.setColorAt(1, QColor(30, 50, 90));
    p.setBrush(lens);
    p.setPen(QPen(QColor(200, 200, 200), 0.8));
    p.drawEllipse(QPointF(6.5, 11.5), 2.8, 2.8);
    drawStoreArrow(p);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before fonts are measured or text is painted; the
    // offscreen platform lets this run without a display.
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("res");
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("store-icons")) {
        // && stops early: if storestate.png fails, storecamera.png is not written.
        const bool ok = storeStateIcon().save(dir + "/storestate.png")
            && storeCameraIcon().save(dir + "/storecamera.png");
        std::puts(ok ? "written" : "failed");
        return ok ? 0 : 1;
    }
    bool ok = splash().save(dir + "/rurizivoda_splash.png");
    for (int size : { 48, 32, 24, 16 })
        ok = icon(size).save(dir + QStringLiteral("/rurizivoda_icon%1.png").arg(size)) && ok;
    std::puts(ok ? "written" : "failed");
    return ok ? 0 : 1;
}
