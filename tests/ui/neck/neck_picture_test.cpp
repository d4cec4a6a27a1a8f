// Checks the neck picture the note buttons are laid over: that it decodes from the resources
// as the JPEG it is (progressive; the one for dense screens baseline, which decodes faster), that
// every feature sits where the button layout expects it, in the ordinary picture and in the one
// drawn at twice the size for dense screens alike; that the icons show the same close-up at every
// size; and that damaged JPEG data is refused instead of taking the program down.
//
// The expected positions below are written out here on purpose rather than taken from the
// generator: they are what the window's button layout relies on.

#include "ui/neck/neck_picture.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

using tonvera::decodeJpeg;
using tonvera::JpegInfo;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 220;
constexpr std::array<int, 12> kFretWireX = {220, 311, 397, 477, 553, 625,
                                            692, 757, 816, 873, 927, 977};
constexpr int kNutCentreX = 120; // the nut fills columns 117..122
// The window shows the picture's columns 1 to 992 only (its picture control starts at -1 and
// is 993 wide).
constexpr int kLastShownColumn = 992;

// How far the picture for dense screens, brought down to the ordinary one's pixels, may stray
// from it: its mean difference (0..255) and the share of pixels more than 64 apart. Moved by
// one pixel, the same drawing is 6.3 and 2.2 % apart; as drawn, 2.6 and none.
constexpr double kSameDrawingMean = 4;
constexpr double kSameDrawingFarShare = 0.002;

struct StringRows {
    int atNut;
    int atRight;
};
constexpr std::array<StringRows, 6> kStrings = {{
    {74, 61},
    {92, 84},
    {109, 107},
    {127, 130},
    {145, 153},
    {164, 177},
}};

/// Row of string s (0 = thin E) at column x: level over the head, straight from the nut on.
int stringRow(int s, int x) {
    const StringRows& r = kStrings[static_cast<std::size_t>(s)];
    if (x <= kNutCentreX) {
        return r.atNut;
    }
    return static_cast<int>(std::lround(r.atNut + (r.atRight - r.atNut) * double(x - kNutCentreX) /
                                                      (999 - kNutCentreX)));
}

int lightness(QRgb c) { return qGray(c); }
int spread(QRgb c) {
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
}

enum class Look { White, Black, Nut, Wood, Metal, Pearl };

bool looksLike(QRgb c, Look look) {
    const int l = lightness(c);
    switch (look) {
    case Look::White:
        return qRed(c) >= 225 && qGreen(c) >= 225 && qBlue(c) >= 225;
    case Look::Black:
        return std::max({qRed(c), qGreen(c), qBlue(c)}) <= 40;
    case Look::Nut: // dark and grey, unlike the brown wood next to it
        return l <= 100 && qRed(c) - qBlue(c) <= 20;
    case Look::Wood: // dark brown: red over green over blue, clearly tinted
        return l >= 15 && l <= 110 && qRed(c) > qGreen(c) && qGreen(c) > qBlue(c) &&
               qRed(c) - qBlue(c) >= 15;
    case Look::Metal:
        return l >= 150 && spread(c) <= 40;
    case Look::Pearl:
        return l >= 215 && spread(c) <= 30;
    }
    return false;
}

const char* lookName(Look look) {
    switch (look) {
    case Look::White:
        return "white";
    case Look::Black:
        return "black";
    case Look::Nut:
        return "nut";
    case Look::Wood:
        return "wood";
    case Look::Metal:
        return "metal";
    case Look::Pearl:
        return "pearl";
    }
    return "?";
}

QByteArray resourceBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

/// The picture drawn at twice the size brought back to the ordinary one's pixels, each the
/// mean of the 2 x 2 it became, so that one set of positions checks both.
QImage halved(const QImage& large) {
    QImage small(large.width() / 2, large.height() / 2, QImage::Format_RGB32);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QRgb c = large.pixel(2 * x + d.x(), 2 * y + d.y());
                r += qRed(c);
                g += qGreen(c);
                b += qBlue(c);
            }
            small.setPixel(x, y, qRgb((r + 2) / 4, (g + 2) / 4, (b + 2) / 4));
        }
    }
    return small;
}

} // namespace

Q_DECLARE_METATYPE(Look)

/// Every check here runs on the ordinary picture and on the one for screens of twice the
/// density (global data "1x" and "2x").
class NeckPictureTest : public QObject {
    Q_OBJECT

    std::array<QImage, 2> decoded_;
    std::array<JpegInfo, 2> info_;
    /// The picture under test in the ordinary picture's pixels.
    QImage neck_;

    void expectLook(int x, int y, Look look) {
        const QRgb c = neck_.pixel(x, y);
        QVERIFY2(looksLike(c, look),
                 qPrintable(QStringLiteral("(%1, %2) is rgb(%3, %4, %5), not %6")
                                .arg(x)
                                .arg(y)
                                .arg(qRed(c))
                                .arg(qGreen(c))
                                .arg(qBlue(c))
                                .arg(QLatin1String(lookName(look)))));
    }

    /// Lightest pixel of a rectangle of the picture.
    int lightestIn(int x0, int y0, int x1, int y1) const {
        int best = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                best = std::max(best, lightness(neck_.pixel(x, y)));
            }
        }
        return best;
    }
    int darkestIn(int x0, int y0, int x1, int y1) const {
        int best = 255;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                best = std::min(best, lightness(neck_.pixel(x, y)));
            }
        }
        return best;
    }

private slots:
    void initTestCase_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("1x") << 1;
        QTest::newRow("2x") << 2;
    }

    void initTestCase() {
        for (int scale : {1, 2}) {
            const auto i = static_cast<std::size_t>(scale - 1);
            decoded_[i] = tonvera::loadNeckPicture(scale, &info_[i]);
            QVERIFY2(!decoded_[i].isNull(), qPrintable(info_[i].error));
        }
    }

    void init() {
        QFETCH_GLOBAL(int, scale);
        const QImage& decoded = decoded_[static_cast<std::size_t>(scale - 1)];
        neck_ = scale == 1 ? decoded : halved(decoded);
    }

    void resourceIsAJfifPictureOfItsScale() {
        QFETCH_GLOBAL(int, scale);
        const QImage& decoded = decoded_[static_cast<std::size_t>(scale - 1)];
        const JpegInfo& info = info_[static_cast<std::size_t>(scale - 1)];
        QCOMPARE(decoded.size(), QSize(kWidth, kHeight) * scale);
        QCOMPARE(decoded.deviceIndependentSize(), QSizeF(kWidth, kHeight));
        QCOMPARE(decoded.format(), QImage::Format_RGB32);
        QCOMPARE(info.width, kWidth * scale);
        QCOMPARE(info.height, kHeight * scale);
        // The ordinary picture is progressive; the one four times its size is baseline, since
        // decoding a progressive one holds it whole in memory and takes far longer at start.
        QCOMPARE(info.progressive, scale == 1);
        QVERIFY(info.jfif);
        QCOMPARE(info.densityUnit, 1);
        QCOMPARE(info.xDensity, 96 * scale);
        QCOMPARE(info.yDensity, 96 * scale);
        QVERIFY(info.error.isEmpty());
    }

    void featuresSitWhereTheButtonsExpectThem_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<Look>("look");

        // Background above and below the neck, including the corners.
        QTest::newRow("top left corner") << 2 << 2 << Look::White;
        QTest::newRow("top right corner") << 997 << 2 << Look::White;
        QTest::newRow("bottom left corner") << 2 << 217 << Look::White;
        QTest::newRow("bottom right corner") << 997 << 217 << Look::White;
        QTest::newRow("below the middle") << 500 << 205 << Look::White;

        // The head: black where the letters and the open-string buttons sit, between strings.
        QTest::newRow("head left, strings 3-4") << 20 << 118 << Look::Black;
        QTest::newRow("head left, strings 1-2") << 20 << 83 << Look::Black;
        QTest::newRow("head left, strings 5-6") << 20 << 154 << Look::Black;
        QTest::newRow("head under fret 0 buttons, string 1 row") << 96 << 68 << Look::Black;
        QTest::newRow("head under fret 0 buttons, strings 2-3") << 96 << 100 << Look::Black;
        QTest::newRow("head under fret 0 buttons, strings 4-5") << 96 << 136 << Look::Black;
        QTest::newRow("head under fret 0 buttons, below string 6") << 96 << 171 << Look::Black;

        // The nut, a dark grey bar between the head and the wood.
        for (int x : {117, 119, 122}) {
            QTest::addRow("nut x=%d", x) << x << 100 << Look::Nut;
        }

        // The fretboard: its edges close in towards the nut.
        QTest::newRow("above board at nut") << 126 << 62 << Look::White;
        QTest::newRow("board top at nut") << 126 << 67 << Look::Wood;
        QTest::newRow("board bottom at nut") << 126 << 174 << Look::Wood;
        QTest::newRow("below board at nut") << 126 << 179 << Look::White;
        QTest::newRow("above board at right") << 995 << 50 << Look::White;
        QTest::newRow("board top at right") << 995 << 55 << Look::Wood;
        QTest::newRow("board bottom at right") << 995 << 186 << Look::Wood;
        QTest::newRow("below board at right") << 995 << 191 << Look::White;

        // Wood between the strings, in several fret spaces.
        for (int x : {170, 265, 430, 590, 725, 845, 950}) {
            for (int s : {1, 2, 3}) {
                const int y = (stringRow(s, x) + stringRow(s + 1, x)) / 2;
                QTest::addRow("wood x=%d between strings %d and %d", x, s + 1, s + 2)
                    << x << y << Look::Wood;
            }
        }

        // Fret wires, between strings 3 and 4, with wood just before each.
        for (std::size_t i = 0; i < kFretWireX.size(); ++i) {
            const int x = kFretWireX[i];
            const int y = (stringRow(2, x) + stringRow(3, x)) / 2;
            QTest::addRow("fret wire %zu", i + 1) << x << y << Look::Metal;
            QTest::addRow("wood before fret wire %zu", i + 1) << x - 7 << y << Look::Wood;
        }

        // Inlay dots about 15 pixels across, and wood beside them.
        struct Dot {
            int x, y;
        };
        for (Dot d : {Dot{354, 118}, Dot{514, 118}, Dot{660, 118}, Dot{786, 118}, Dot{953, 80},
                      Dot{953, 160}}) {
            QTest::addRow("inlay (%d, %d) centre", d.x, d.y) << d.x << d.y << Look::Pearl;
            QTest::addRow("inlay (%d, %d) left part", d.x, d.y) << d.x - 5 << d.y << Look::Pearl;
            QTest::addRow("inlay (%d, %d) right part", d.x, d.y) << d.x + 5 << d.y << Look::Pearl;
            QTest::addRow("wood left of inlay (%d, %d)", d.x, d.y) << d.x - 11 << d.y << Look::Wood;
            QTest::addRow("wood right of inlay (%d, %d)", d.x, d.y)
                << d.x + 11 << d.y << Look::Wood;
        }
    }

    void featuresSitWhereTheButtonsExpectThem() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(Look, look);
        expectLook(x, y, look);
    }

    void stringsRunAlongTheirLines_data() {
        QTest::addColumn<int>("string");
        QTest::addColumn<int>("x");
        for (int s = 0; s < 6; ++s) {
            // Over the head, and in fret spaces 1, 4, 7 and 11 away from wires and dots.
            for (int x : {60, 170, 450, 720, 905}) {
                QTest::addRow("string %d at x=%d", s + 1, x) << s << x;
            }
        }
    }

    void stringsRunAlongTheirLines() {
        QFETCH(int, string);
        QFETCH(int, x);
        const int y = stringRow(string, x);
        // Light on its line (thin strings may fall between two rows), dark a few rows away.
        QVERIFY2(lightestIn(x, y - 1, x, y + 1) >= 150, "no string on its line");
        QVERIFY2(lightness(neck_.pixel(x, y - 5)) < 120, "light above the string");
        QVERIFY2(lightness(neck_.pixel(x, y + 5)) < 120, "light below the string");
    }

    void stringsThickenTowardsTheLowE() {
        // Count the light rows across each string in fret space 5, where no wire or dot is.
        const int x = 530;
        int previous = 0;
        for (int s = 0; s < 6; ++s) {
            const int y = stringRow(s, x);
            int rows = 0;
            for (int dy = -4; dy <= 4; ++dy) {
                rows += lightness(neck_.pixel(x, y + dy)) >= 120 ? 1 : 0;
            }
            QVERIFY2(rows >= previous, qPrintable(QStringLiteral("string %1").arg(s + 1)));
            previous = rows;
        }
        QVERIFY2(previous >= 3, "the low E string is not thick");
    }

    void fretNumbersStandOverTheirWires_data() {
        QTest::addColumn<int>("centreX");
        QTest::addColumn<int>("gapBeforeX"); // a column between this number and the previous
        QTest::newRow("0 over the nut") << kNutCentreX << 60;
        int previous = kNutCentreX;
        for (std::size_t i = 0; i < kFretWireX.size(); ++i) {
            QTest::addRow("%zu", i + 1) << kFretWireX[i] << (previous + kFretWireX[i]) / 2;
            previous = kFretWireX[i];
        }
    }

    void fretNumbersStandOverTheirWires() {
        QFETCH(int, centreX);
        QFETCH(int, gapBeforeX);
        // Find the ink of the number near its wire: neighbours are more than 24 columns away,
        // the neck starts below row 50.
        int left = kWidth, right = -1, top = kHeight, bottom = -1;
        for (int y = 10; y < 50; ++y) {
            for (int x = centreX - 24; x <= std::min(centreX + 24, kWidth - 1); ++x) {
                if (lightness(neck_.pixel(x, y)) <= 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        QVERIFY2(right >= 0, "no number over the wire");
        // Black bold digits about 21 rows high between rows 24 and 45, centred on the wire.
        const QString where = QStringLiteral("ink spans columns %1..%2, rows %3..%4")
                                  .arg(left)
                                  .arg(right)
                                  .arg(top)
                                  .arg(bottom);
        QVERIFY2(std::abs((left + right + 1) / 2.0 - (centreX + 0.5)) <= 2.0, qPrintable(where));
        QVERIFY2(top >= 23 && top <= 26, qPrintable(where));
        QVERIFY2(bottom >= 42 && bottom <= 45, qPrintable(where));
        QVERIFY2(right - left >= 8, qPrintable(where)); // bold digits, not a hairline
        QVERIFY2(right <= kLastShownColumn, qPrintable(where + QStringLiteral(", partly unseen")));
        QVERIFY2(darkestIn(gapBeforeX, 20, gapBeforeX, 46) >= 200, "numbers run together");
    }

    void letterNamesTheirStringsOnTheHead_data() {
        QTest::addColumn<int>("string");
        for (int s = 0; s < 6; ++s) {
            QTest::addRow("string %d", s + 1) << s;
        }
    }

    void letterNamesTheirStringsOnTheHead() {
        QFETCH(int, string);
        const int y = stringRow(string, 0);
        // The rows just above the string line are white only where the letter is.
        QVERIFY2(lightestIn(33, y - 4, 42, y - 2) >= 200, "no letter on the string");
        QVERIFY2(lightestIn(50, y - 4, 80, y - 2) <= 60, "white on the head beside the letter");
        QVERIFY2(lightestIn(26, y - 4, 30, y - 2) <= 100, "letter reaches left of column 33");
        QVERIFY2(lightestIn(45, y - 4, 49, y - 2) <= 100, "letter reaches right of column 42");
    }
};

/// A square icon of any size shows the close-up of a fretboard: two pearl dots side by side
/// between two fret wires that run across, strings that run down. Positions are those of the
/// 32 pixel window icon, scaled.
void expectFretboardCloseUp(const QImage& icon) {
    const int size = icon.width();
    QCOMPARE(icon.height(), size);
    const auto at = [size](int unit) { return unit * size / 32; };
    const auto isLight = [&](int x, int y) { return lightness(icon.pixel(x, y)) >= 160; };
    const auto isWood = [&](int x, int y) { return looksLike(icon.pixel(x, y), Look::Wood); };
    // Two white dots side by side between the two wires, with wood between them.
    QVERIFY(isLight(at(8), at(16)) && isLight(at(24), at(16)));
    QVERIFY(isWood(at(16), at(16)));
    // Fret wires run across, strings run down, wood in the open spaces.
    int lightAcrossWire = 0;
    int lightAcrossGap = 0;
    for (int x = 0; x < size; ++x) {
        lightAcrossWire += isLight(x, size * 11 / 64) ? 1 : 0; // the middle of the upper wire
        lightAcrossGap += isLight(x, at(11)) ? 1 : 0;
    }
    // Where a string crosses it, its shadow darkens the wire; at 24 pixels that is a sixth.
    QVERIFY2(lightAcrossWire >= at(24), "no fret wire across the top");
    QVERIFY2(lightAcrossGap >= 3 && lightAcrossGap <= at(10), "strings missing or too many");
    int lightDownString = 0;
    for (int y = 0; y < size; ++y) {
        lightDownString += isLight(at(12), y) ? 1 : 0;
    }
    QVERIFY2(lightDownString >= at(28), "no string down the icon");
}

/// The icon.svg drawn at size x size pixels on white.
QImage renderedSvg(const QString& path, int size) {
    QSvgRenderer svg(path);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!svg.isValid()) {
        return image;
    }
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

QString assetPath(const QString& name) { return QStringLiteral(TONVERA_ASSETS_DIR "/") + name; }

/// The pictures besides the neck's features: the two sizes of the neck against each other,
/// the icons, and the decoder on other and on damaged data.
class NeckAssetsTest : public QObject {
    Q_OBJECT

private slots:
    void largePictureIsTheSameDrawing() {
        const QImage ordinary = tonvera::loadNeckPicture(1);
        const QImage large = halved(tonvera::loadNeckPicture(2));
        QCOMPARE(large.size(), ordinary.size());
        // Finer wood grain and sharper edges, but the same picture: brought down to the same
        // pixels, both differ only a little on average, and hardly anywhere by much (a drawing
        // moved by a pixel or two would, along every string and wire).
        qint64 total = 0;
        int far = 0;
        for (int y = 0; y < ordinary.height(); ++y) {
            for (int x = 0; x < ordinary.width(); ++x) {
                const QRgb a = ordinary.pixel(x, y);
                const QRgb b = large.pixel(x, y);
                const int d =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                total += d;
                far += d > 64 ? 1 : 0;
            }
        }
        const double mean = double(total) / (ordinary.width() * ordinary.height());
        const double farShare = double(far) / (ordinary.width() * ordinary.height());
        const QString figures = QStringLiteral("mean difference %1, %2 % of pixels far apart")
                                    .arg(mean)
                                    .arg(farShare * 100.0);
        QVERIFY2(mean <= kSameDrawingMean, qPrintable(figures));
        QVERIFY2(farShare <= kSameDrawingFarShare, qPrintable(figures));
    }

    void windowIconIsAPlain32PixelPicture() {
        const QImage icon(QString::fromLatin1(tonvera::kWindowIconResource));
        QCOMPARE(icon.size(), QSize(32, 32));
        QVERIFY2(!icon.hasAlphaChannel(), "the icon should be a plain RGB picture");
    }

    void everyIconShowsTheSameCloseUp_data() {
        QTest::addColumn<QImage>("icon");
        QTest::addColumn<int>("size");
        // The window's own icon and the larger ones stored beside it.
        for (int size : {32, 64, 128, 256}) {
            QTest::addRow("resource %d", size)
                << QImage(QStringLiteral(":/tonvera/icon-%1.png").arg(size)) << size;
        }
        // What the desktop's icon theme gets, the scalable one drawn at a few sizes.
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            QTest::addRow("icon-%d.png", size)
                << QImage(assetPath(QStringLiteral("icon-%1.png").arg(size))) << size;
        }
        // Smaller, the desktop takes the pixel icons drawn for their size.
        for (int size : {32, 48, 256}) {
            QTest::addRow("icon.svg at %d", size)
                << renderedSvg(assetPath(QStringLiteral("icon.svg")), size) << size;
        }
    }

    void everyIconShowsTheSameCloseUp() {
        QFETCH(QImage, icon);
        QFETCH(int, size);
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY2(!icon.hasAlphaChannel(), "an icon should be a plain RGB picture");
        expectFretboardCloseUp(icon);
    }

    void scalableIconIsASquareSvg() {
        const QSvgRenderer svg(assetPath(QStringLiteral("icon.svg")));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 32, 32));
    }

    void decodesOtherJpegsAsTheyAre_data() {
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<int>("dpi");
        QTest::newRow("baseline 72 dpi") << false << 72;
        QTest::newRow("progressive 150 dpi") << true << 150;
    }

    void decodesOtherJpegsAsTheyAre() {
        QFETCH(bool, progressive);
        QFETCH(int, dpi);
        // Red, green and blue bands, written by Qt's own JPEG writer for an independent file.
        QImage source(48, 16, QImage::Format_RGB32);
        source.fill(Qt::black);
        const std::array<QColor, 3> colors = {QColor(220, 30, 30), QColor(30, 200, 40),
                                              QColor(40, 50, 210)};
        for (int i = 0; i < 3; ++i) {
            for (int y = 0; y < 16; ++y) {
                for (int x = i * 16; x < i * 16 + 16; ++x) {
                    source.setPixelColor(x, y, colors[static_cast<std::size_t>(i)]);
                }
            }
        }
        const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
        source.setDotsPerMeterX(dotsPerMeter);
        source.setDotsPerMeterY(dotsPerMeter);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(95);
        writer.setProgressiveScanWrite(progressive);
        QVERIFY2(writer.write(source), qPrintable(writer.errorString()));

        JpegInfo info;
        const QImage decoded = decodeJpeg(bytes, &info);
        QVERIFY2(!decoded.isNull(), qPrintable(info.error));
        QCOMPARE(decoded.size(), QSize(48, 16));
        QCOMPARE(info.width, 48);
        QCOMPARE(info.height, 16);
        QCOMPARE(info.progressive, progressive);
        QCOMPARE(info.densityUnit, 1);
        QCOMPARE(info.xDensity, dpi);
        QCOMPARE(info.yDensity, dpi);
        for (int y = 0; y < decoded.height(); ++y) {
            // Format_RGB32 promises 0xff in the unused byte; QImage::pixel() would hide it.
            const auto* line = reinterpret_cast<const quint32*>(decoded.constScanLine(y));
            for (int x = 0; x < decoded.width(); ++x) {
                QCOMPARE(line[x] >> 24, 0xffu);
            }
        }
        for (int i = 0; i < 3; ++i) {
            // Band centres, away from the blurred borders.
            const QRgb got = decoded.pixel(i * 16 + 8, 8);
            const QColor& want = colors[static_cast<std::size_t>(i)];
            QVERIFY2(std::abs(qRed(got) - want.red()) <= 12 &&
                         std::abs(qGreen(got) - want.green()) <= 12 &&
                         std::abs(qBlue(got) - want.blue()) <= 12,
                     qPrintable(QStringLiteral("band %1 came out as rgb(%2, %3, %4)")
                                    .arg(i)
                                    .arg(qRed(got))
                                    .arg(qGreen(got))
                                    .arg(qBlue(got))));
        }
    }

    void refusesDamagedData_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray jpeg = resourceBytes(QString::fromLatin1(tonvera::kNeckPictureResource));
        QVERIFY(jpeg.size() > 1000);

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a PNG") << resourceBytes(QString::fromLatin1(tonvera::kWindowIconResource));
        QTest::newRow("text") << QByteArray("this is not a picture at all");
        QTest::newRow("start-of-image marker only") << jpeg.left(2);
        QTest::newRow("cut inside the headers") << jpeg.left(300);
        QTest::newRow("cut after the first tenth") << jpeg.left(jpeg.size() / 10);
        QTest::newRow("cut in the middle") << jpeg.left(jpeg.size() / 2);
        QTest::newRow("end marker missing") << jpeg.left(jpeg.size() - 2);

        QByteArray earlyEnd = jpeg;
        earlyEnd[earlyEnd.size() / 2] = char(0xFF);
        earlyEnd[earlyEnd.size() / 2 + 1] = char(0xD9);
        QTest::newRow("end marker inside a scan") << earlyEnd;

        // Scrambled entropy-coded data may still decode, into garbage; a restart marker where
        // the scan has none is damage libjpeg always notices.
        QByteArray scrambled = jpeg;
        for (qsizetype i = scrambled.size() / 3; i < scrambled.size() / 3 + 400; ++i) {
            scrambled[i] = char((i * 37) & 0x7F); // no 0xFF: no markers of its own
        }
        scrambled[scrambled.size() / 3 + 200] = char(0xFF);
        scrambled[scrambled.size() / 3 + 201] = char(0xD3);
        QTest::newRow("scrambled scan data with a stray marker") << scrambled;

        QByteArray badHeader = jpeg;
        badHeader[3] = char(0x01); // APP0 -> a marker that cannot stand there
        QTest::newRow("broken marker") << badHeader;
    }

    void refusesDamagedData() {
        QFETCH(QByteArray, data);
        JpegInfo info;
        info.error = QStringLiteral("left over");
        const QImage image = decodeJpeg(data, &info);
        QVERIFY(image.isNull());
        QVERIFY(!info.error.isEmpty());
        QVERIFY(info.error != QLatin1String("left over"));
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    NeckPictureTest pictures;
    NeckAssetsTest assets;
    const int failed = QTest::qExec(&pictures, argc, argv);
    return failed + QTest::qExec(&assets, argc, argv);
}
#include "neck_picture_test.moc"
