#include "neck_art.h"

#include "noise.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tonvera::art {
namespace {

// Geometry of the neck in picture pixels. The note buttons of the window are laid out against
// these positions, so they must not drift. Continuous coordinates: pixel column x covers
// [x, x + 1), so a feature "at pixel x" is drawn centred on x + 0.5.
constexpr double kNutLeft = 117.0;
constexpr double kNutRight = 123.0; // the nut fills pixel columns 117..122
constexpr double kNutCentre = (kNutLeft + kNutRight) / 2.0;
constexpr double kRightEdge = kNeckWidth;
// The window shows the picture from its column 1 to column 992 only (the picture control
// starts one pixel left of the window's edge and is 993 wide); whatever lies right of this
// edge is never seen.
constexpr double kShownRight = 993.0;

// The fretboard widens towards the body: its upper edge rises, its lower edge drops.
constexpr double kBoardTopAtNut = 65.0;
constexpr double kBoardTopAtEnd = 53.0;
constexpr double kBoardBottomAtNut = 177.0; // last wood row at the nut is 176
constexpr double kBoardBottomAtEnd = 189.0; // ... and 188 at the right edge

// Pixel column at the middle of fret wires 1..12.
constexpr std::array<int, 12> kFretWireX = {220, 311, 397, 477, 553, 625,
                                            692, 757, 816, 873, 927, 977};
constexpr double kFretWireWidth = 4.0;

struct StringLine {
    int yAtNut;   // pixel row at the nut
    int yAtRight; // pixel row at the right edge
    double thickness;
    bool wound;
};
// String 1 (thin E) on top to string 6 (thick E) at the bottom; they spread out towards the
// body like on a real guitar. Over the head the strings stay level.
constexpr std::array<StringLine, 6> kStrings = {{
    {74, 61, 1.1, false},
    {92, 84, 1.4, false},
    {109, 107, 1.8, false},
    {127, 130, 2.2, true},
    {145, 153, 2.6, true},
    {164, 177, 3.0, true},
}};
constexpr std::array<const char*, 6> kStringLetters = {"E", "B", "G", "D", "A", "E"};
constexpr double kLetterCentreX = 38.0; // letters fill pixel columns 33..42
constexpr double kLetterMaxWidth = 9.6;

struct Inlay {
    int x;
    int y;
};
constexpr std::array<Inlay, 6> kInlays = {{
    {354, 118},
    {514, 118},
    {660, 118},
    {786, 118},
    {953, 80},
    {953, 160},
}};
constexpr double kInlayDiameter = 15.0;

constexpr double kDigitTop = 24.0;
constexpr double kDigitHeight = 21.0;

double lerp(double a, double b, double t) { return a + (b - a) * t; }

double boardTop(double x) {
    return lerp(kBoardTopAtNut, kBoardTopAtEnd, (x - kNutLeft) / (kRightEdge - kNutLeft));
}
double boardBottom(double x) {
    return lerp(kBoardBottomAtNut, kBoardBottomAtEnd, (x - kNutLeft) / (kRightEdge - kNutLeft));
}

/// Centre line of a string at continuous x.
double stringY(const StringLine& s, double x) {
    const double atNut = s.yAtNut + 0.5;
    if (x <= kNutCentre) {
        return atNut;
    }
    const double atRight = s.yAtRight + 0.5;
    return lerp(atNut, atRight, (x - kNutCentre) / (kRightEdge - 0.5 - kNutCentre));
}

QPainterPath boardPath() {
    QPainterPath path;
    path.moveTo(kNutLeft, kBoardTopAtNut);
    path.lineTo(kRightEdge + 1, boardTop(kRightEdge + 1));
    path.lineTo(kRightEdge + 1, boardBottom(kRightEdge + 1));
    path.lineTo(kNutLeft, kBoardBottomAtNut);
    path.closeSubpath();
    return path;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(lerp(a.redF(), b.redF(), t)),
                            static_cast<float>(lerp(a.greenF(), b.greenF(), t)),
                            static_cast<float>(lerp(a.blueF(), b.blueF(), t)));
}

QRgb scaled(QRgb c, double f) {
    auto ch = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 255); };
    return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
}

/// Rosewood: dark brown with long streaks along the neck, finer lines and open pores.
/// grainX runs along the grain, grainY across it (in pixels).
QRgb rosewood(double grainX, double grainY, std::uint32_t seed) {
    static const QColor deep(42, 24, 15);
    static const QColor mid(72, 42, 26);
    static const QColor warm(102, 60, 35);
    const double broad = fractalNoise(grainX / 150.0, grainY / 3.4, seed, 4);
    const double fine = fractalNoise(grainX / 40.0, grainY / 1.2, seed + 17u, 3);
    double t = 0.6 * broad + 0.4 * fine;
    t = std::clamp((t - 0.5) * 2.2 + 0.5, 0.0, 1.0);
    QColor c = t < 0.5 ? mix(deep, mid, t * 2.0) : mix(mid, warm, (t - 0.5) * 2.0);
    // Wide patches of lighter and darker wood, as no board is cut from one even piece.
    const double patch = fractalNoise(grainX / 320.0, grainY / 22.0, seed + 5u, 3);
    QRgb rgb = scaled(c.rgb(), 0.8 + 0.4 * patch);
    // Open pores: short dark dashes along the grain.
    const double pore = valueNoise(grainX / 5.0, grainY / 0.9, seed + 91u);
    if (pore > 0.80) {
        rgb = scaled(rgb, 1.0 - (pore - 0.80) * 2.2);
    }
    return rgb;
}

/// The wood is computed pixel by pixel, so at a larger scale it gets finer grain and pores
/// rather than blown-up ones.
void paintFretboard(QPainter& p, int scale) {
    QImage wood(kNeckWidth * scale, kNeckHeight * scale, QImage::Format_RGB32);
    wood.fill(Qt::black);
    for (int y = 40 * scale; y < 200 * scale; ++y) {
        auto* line = reinterpret_cast<QRgb*>(wood.scanLine(y));
        const double cy = (y + 0.5) / scale;
        for (int x = (static_cast<int>(kNutLeft) - 2) * scale; x < kNeckWidth * scale; ++x) {
            const double cx = (x + 0.5) / scale;
            const double top = boardTop(cx);
            const double bottom = boardBottom(cx);
            const double v = (cy - top) / (bottom - top);
            // The grain follows the taper of the board, as it would in a sawn blank.
            QRgb c = rosewood(cx, v * 112.0, 7u);
            // A gentle fall-off towards the edges suggests the curved surface.
            const double edge = std::min(cy - top, bottom - cy);
            double light = 0.86 + 0.14 * std::sin(std::numbers::pi * std::clamp(v, 0.0, 1.0));
            if (edge < 3.0) {
                light *= 0.72 + 0.28 * std::max(edge, 0.0) / 3.0;
            }
            line[x] = scaled(c, light);
        }
    }
    QBrush grain(wood);
    // The painter is scaled to picture units; the texture is already in device pixels.
    grain.setTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(grain);
    p.drawPath(boardPath());
    p.restore();
}

void paintHead(QPainter& p) {
    // The head flares out from the neck width towards the left edge of the picture.
    QPainterPath head;
    head.moveTo(kNutLeft + 1.0, kBoardTopAtNut);
    head.cubicTo(98.0, kBoardTopAtNut, 84.0, 50.0, 58.0, 47.0);
    head.lineTo(-1.0, 43.0);
    head.lineTo(-1.0, 198.0);
    head.lineTo(58.0, 195.0);
    head.cubicTo(84.0, 192.0, 98.0, kBoardBottomAtNut, kNutLeft + 1.0, kBoardBottomAtNut);
    head.closeSubpath();

    // Black lacquer with a faint sheen along its edges.
    QLinearGradient lacquer(0.0, 43.0, 0.0, 198.0);
    lacquer.setColorAt(0.0, QColor(42, 42, 46));
    lacquer.setColorAt(0.06, QColor(12, 12, 14));
    lacquer.setColorAt(0.5, QColor(4, 4, 5));
    lacquer.setColorAt(0.94, QColor(12, 12, 14));
    lacquer.setColorAt(1.0, QColor(30, 30, 33));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(lacquer);
    p.drawPath(head);
    p.restore();
}

void paintInlays(QPainter& p) {
    p.save();
    p.setPen(Qt::NoPen);
    const double r = kInlayDiameter / 2.0;
    for (const Inlay& dot : kInlays) {
        const QPointF c(dot.x + 0.5, dot.y + 0.5);
        // A soft dark ring where the pearl is set into the wood.
        p.setBrush(QColor(20, 10, 5, 110));
        p.drawEllipse(c, r + 0.8, r + 0.8);
        // Mother of pearl: white, with a cool sheen towards one side and a warm one opposite.
        QRadialGradient pearl(c + QPointF(-2.0, -2.5), r * 1.5, c + QPointF(-2.5, -3.0));
        pearl.setColorAt(0.0, QColor(255, 255, 255));
        pearl.setColorAt(0.45, QColor(246, 246, 242));
        pearl.setColorAt(0.75, QColor(226, 232, 240));
        pearl.setColorAt(1.0, QColor(214, 206, 214));
        p.setBrush(pearl);
        p.drawEllipse(c, r, r);
    }
    p.restore();
}

void paintFretWires(QPainter& p) {
    p.save();
    p.setClipPath(boardPath());
    p.setPen(Qt::NoPen);
    for (int x : kFretWireX) {
        const double c = x + 0.5;
        const double left = c - kFretWireWidth / 2.0;
        const double top = boardTop(c) - 1.0;
        const double height = boardBottom(c) - top + 1.0;
        // The wire throws a short shadow onto the wood towards the body.
        QLinearGradient shade(left + kFretWireWidth, 0.0, left + kFretWireWidth + 3.0, 0.0);
        shade.setColorAt(0.0, QColor(0, 0, 0, 120));
        shade.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setBrush(shade);
        p.drawRect(QRectF(left + kFretWireWidth, top, 3.0, height));
        // Nickel silver, rounded on top: dark flanks, a bright crown just left of centre.
        QLinearGradient metal(left, 0.0, left + kFretWireWidth, 0.0);
        metal.setColorAt(0.0, QColor(112, 112, 108));
        metal.setColorAt(0.3, QColor(226, 226, 220));
        metal.setColorAt(0.48, QColor(252, 252, 248));
        metal.setColorAt(0.72, QColor(196, 196, 190));
        metal.setColorAt(1.0, QColor(104, 104, 100));
        p.setBrush(metal);
        p.drawRect(QRectF(left, top, kFretWireWidth, height));
    }
    p.restore();
}

void paintNut(QPainter& p) {
    const double top = kBoardTopAtNut - 1.0;
    const double bottom = kBoardBottomAtNut + 1.0;
    QLinearGradient body(kNutLeft, 0.0, kNutRight, 0.0);
    body.setColorAt(0.0, QColor(86, 82, 74));
    body.setColorAt(0.25, QColor(66, 62, 56));
    body.setColorAt(1.0, QColor(26, 24, 22));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(kNutLeft, top, kNutRight - kNutLeft, bottom - top), 1.5, 1.5);
    p.restore();
}

/// Paints one straight piece of string from a to b in the string's own frame, so that the
/// highlight runs along it however it slants.
void paintStringPiece(QPainter& p, const StringLine& s, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const double angle = std::atan2(d.y(), d.x()) * 180.0 / std::numbers::pi;
    const double t = s.thickness;
    p.save();
    p.translate(a);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    QLinearGradient round(0.0, -t / 2.0, 0.0, t / 2.0);
    if (s.wound) {
        round.setColorAt(0.0, QColor(150, 146, 138));
        round.setColorAt(0.35, QColor(238, 234, 224));
        round.setColorAt(1.0, QColor(128, 124, 116));
    } else {
        round.setColorAt(0.0, QColor(190, 192, 196));
        round.setColorAt(0.35, QColor(250, 250, 252));
        round.setColorAt(1.0, QColor(170, 172, 176));
    }
    p.setBrush(round);
    p.drawRect(QRectF(0.0, -t / 2.0, length, t));
    if (s.wound) {
        // The winding: fine slanted grooves across the string.
        QPen groove(QColor(60, 56, 50, 70));
        groove.setWidthF(0.5);
        p.setPen(groove);
        const double pitch = 0.9 + 0.25 * t;
        for (double x = 0.0; x < length; x += pitch) {
            p.drawLine(QPointF(x, -t / 2.0), QPointF(x + 0.6 * t, t / 2.0));
        }
    }
    p.restore();
}

void paintStrings(QPainter& p) {
    // Shadows first, so no string darkens its neighbour; only the wood shows them.
    p.save();
    p.setClipPath(boardPath());
    for (const StringLine& s : kStrings) {
        for (int pass = 0; pass < 2; ++pass) {
            QPen shadow(QColor(0, 0, 0, pass == 0 ? 55 : 90));
            shadow.setWidthF(s.thickness + (pass == 0 ? 2.4 : 0.8));
            shadow.setCapStyle(Qt::FlatCap);
            p.setPen(shadow);
            const QPointF offset(0.0, 2.0 + 0.3 * s.thickness);
            p.drawLine(QPointF(kNutRight, stringY(s, kNutRight)) + offset,
                       QPointF(kRightEdge + 1.0, stringY(s, kRightEdge + 1.0)) + offset);
        }
    }
    p.restore();

    for (const StringLine& s : kStrings) {
        const QPointF atNut(kNutCentre, stringY(s, kNutCentre));
        paintStringPiece(p, s, QPointF(-1.0, atNut.y()), atNut + QPointF(0.5, 0.0));
        paintStringPiece(p, s, atNut, QPointF(kRightEdge + 1.0, stringY(s, kRightEdge + 1.0)));
    }
}

QPainterPath glyphs(const QString& family, const QString& text) {
    QFont font(family);
    font.setWeight(QFont::Bold);
    // Drawn big and scaled down afterwards, so hinting cannot nudge the outlines.
    font.setPixelSize(512);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0.0, 0.0, font, text);
    return path;
}

/// Scales a text outline by `scale` and moves it so its horizontal middle is at centreX and
/// its baseline at baselineY.
QPainterPath placed(const QPainterPath& path, double scale, double centreX, double baselineY) {
    const QRectF box = path.boundingRect();
    QTransform t;
    t.translate(centreX - box.center().x() * scale, baselineY);
    t.scale(scale, scale);
    return t.map(path);
}

/// Centred over centreX, unless that would carry the number into the columns the window never
/// shows: then it moves left just far enough to stay whole, with one clear column to spare.
QPainterPath fretNumber(const QString& family, const QString& text, double scale, double centreX,
                        double baseline) {
    const QPainterPath number = placed(glyphs(family, text), scale, centreX, baseline);
    const double overhang = number.boundingRect().right() - (kShownRight - 1.0);
    return overhang > 0.0 ? number.translated(-overhang, 0.0) : number;
}

void paintFretNumbers(QPainter& p, const QString& family) {
    const QRectF zero = glyphs(family, QStringLiteral("0")).boundingRect();
    const double scale = kDigitHeight / zero.height();
    const double baseline = kDigitTop - zero.top() * scale;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(fretNumber(family, QStringLiteral("0"), scale, kNutCentre, baseline));
    for (std::size_t i = 0; i < kFretWireX.size(); ++i) {
        const QString number = QString::number(i + 1);
        p.drawPath(fretNumber(family, number, scale, kFretWireX[i] + 0.5, baseline));
    }
    p.restore();
}

void paintStringLetters(QPainter& p, const QString& family) {
    double widest = 0.0;
    for (const char* letter : kStringLetters) {
        widest =
            std::max(widest, glyphs(family, QString::fromLatin1(letter)).boundingRect().width());
    }
    const double scale = kLetterMaxWidth / widest;
    const QRectF capital = glyphs(family, QStringLiteral("E")).boundingRect();
    p.save();
    for (std::size_t i = 0; i < kStrings.size(); ++i) {
        const double y = stringY(kStrings[i], 0.0);
        const double baseline = y - capital.center().y() * scale;
        const QPainterPath letter = placed(glyphs(family, QString::fromLatin1(kStringLetters[i])),
                                           scale, kLetterCentreX, baseline);
        // A black rim keeps the letter apart from its string.
        QPen rim(QColor(4, 4, 5));
        rim.setWidthF(2.6);
        rim.setJoinStyle(Qt::RoundJoin);
        p.setPen(rim);
        p.setBrush(Qt::NoBrush);
        p.drawPath(letter);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(letter);
    }
    p.restore();
}

constexpr double kIconUnits = 32.0;

/// The icon's wood at (u, v) on its 32-unit grid, `rim` units from the nearest edge. Seen from
/// the player the neck runs top to bottom, so the grain does too; a narrow rim is shaded.
QRgb iconWood(double u, double v, double rim) {
    const double light = rim < 1.5 ? 0.7 + 0.3 * rim / 1.5 : 1.0;
    return scaled(rosewood(v * 3.0, u * 3.0, 23u), 1.1 * light);
}

/// The wood of the scalable icon: narrow strips along the grain, each shaded from top to
/// bottom as the pixel icons are at their centre line. The grain changes slowly along its
/// length, so a few colour stops per strip carry it; they are closer at the shaded rim.
void paintIconWoodStrips(QPainter& p) {
    constexpr int kStrips = 64;
    constexpr double kWidth = kIconUnits / kStrips;
    constexpr std::array<double, 11> kStops = {0.0,  1.5,  4.0,  8.0,  12.0, 16.0,
                                               20.0, 24.0, 28.0, 30.5, 32.0};
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < kStrips; ++i) {
        const double u = (i + 0.5) * kWidth;
        QLinearGradient grain(0.0, 0.0, 0.0, kIconUnits);
        for (double v : kStops) {
            const double rim = std::min({u, v, kIconUnits - u, kIconUnits - v});
            grain.setColorAt(v / kIconUnits, QColor(iconWood(u, v, rim)));
        }
        p.setBrush(grain);
        // Each strip reaches under the next one, so no seam of the background shows between.
        const double right = std::min(kIconUnits, (i + 1) * kWidth + kWidth / 2.0);
        p.drawRect(QRectF(i * kWidth, 0.0, right - i * kWidth, kIconUnits));
    }
    p.restore();
}

/// The pearl dots, fret wires and strings of the icon, on its 32-unit grid. pixelsPerUnit is
/// the scale of a pixel icon, 0 for the scalable one.
void paintIconDetails(QPainter& p, double pixelsPerUnit) {
    p.setPen(Qt::NoPen);

    // Two pearl dots side by side, as at the twelfth fret, each between a pair of strings.
    for (double x : {8.0, 24.0}) {
        const QPointF c(x, 16.0);
        p.setBrush(QColor(20, 10, 5, 110));
        p.drawEllipse(c, 3.7, 3.7);
        QRadialGradient pearl(c + QPointF(-0.8, -1.0), 4.6, c + QPointF(-1.0, -1.2));
        pearl.setColorAt(0.0, QColor(255, 255, 255));
        pearl.setColorAt(0.5, QColor(244, 244, 240));
        pearl.setColorAt(1.0, QColor(212, 216, 226));
        p.setBrush(pearl);
        p.drawEllipse(c, 3.3, 3.3);
    }

    // Two fret wires across the board.
    for (double top : {4.0, 25.0}) {
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRect(QRectF(0.0, top + 3.0, 32.0, 1.2));
        QLinearGradient metal(0.0, top, 0.0, top + 3.0);
        metal.setColorAt(0.0, QColor(120, 120, 116));
        metal.setColorAt(0.35, QColor(250, 250, 246));
        metal.setColorAt(1.0, QColor(110, 110, 106));
        p.setBrush(metal);
        p.drawRect(QRectF(0.0, top, 32.0, 3.0));
    }

    // Pale strings from top to bottom, thin to thick.
    const std::array<double, 4> xs = {3.5, 12.5, 19.5, 28.5};
    const std::array<double, 4> widths = {1.0, 1.2, 1.5, 1.8};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        double x = xs[i];
        double w = widths[i];
        if (pixelsPerUnit > 0.0 && pixelsPerUnit < 1.0) {
            // Below 32 pixels a string would smear over two faint columns: give it one whole.
            x = (std::floor(x * pixelsPerUnit) + 0.5) / pixelsPerUnit;
            w = std::max(w, 1.0 / pixelsPerUnit);
        }
        p.setBrush(QColor(0, 0, 0, 80));
        p.drawRect(QRectF(x - w / 2.0 + 0.6, 0.0, w + 0.4, 32.0));
        QLinearGradient round(x - w / 2.0, 0.0, x + w / 2.0, 0.0);
        round.setColorAt(0.0, QColor(200, 196, 186));
        round.setColorAt(0.4, QColor(252, 250, 244));
        round.setColorAt(1.0, QColor(178, 174, 164));
        p.setBrush(round);
        p.drawRect(QRectF(x - w / 2.0, 0.0, w, 32.0));
    }
}

} // namespace

QImage drawNeck(const QString& fontFamily, int scale) {
    QImage image(kNeckWidth * scale, kNeckHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is laid out in the picture units of the 1000 x 220 picture.
    p.scale(scale, scale);
    paintFretboard(p, scale);
    paintHead(p);
    paintInlays(p);
    paintFretWires(p);
    paintNut(p);
    paintStrings(p);
    paintStringLetters(p, fontFamily);
    paintFretNumbers(p, fontFamily);
    p.end();
    return image;
}

QImage drawIcon(int size) {
    // Laid out on the 32-unit grid of the icon details; the strings sit on pixel centres at
    // 32 px.
    QImage image(size, size, QImage::Format_RGB32);
    const double unit = size / kIconUnits;
    // Seen from the player: the neck runs top to bottom, so here the grain does too.
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double rim = std::min({x + 0.5, y + 0.5, size - x - 0.5, size - y - 0.5}) / unit;
            line[x] = iconWood((x + 0.5) / unit, (y + 0.5) / unit, rim);
        }
    }

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(unit, unit);
    paintIconDetails(p, unit);
    p.end();
    return image;
}

QByteArray drawScalableIcon() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(32, 32));
    svg.setResolution(96); // the 32 pixels are a third of an inch
    svg.setViewBox(QRectF(0.0, 0.0, kIconUnits, kIconUnits));
    svg.setTitle(QStringLiteral("Tonvera"));
    svg.setDescription(QStringLiteral("A close-up of a guitar fretboard"));
    QPainter p(&svg);
    p.setRenderHint(QPainter::Antialiasing);
    paintIconWoodStrips(p);
    paintIconDetails(p, 0.0);
    p.end();
    return buffer.data();
}

} // namespace tonvera::art
