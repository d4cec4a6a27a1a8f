// The page written out: the SVG file holds exactly what tonvera-sheet draws, the PNG is the page
// at the resolution asked for, on white, and a failed write leaves no half file.

#include "ui/arkusze/page_images.h"

#include "model/catalogue.h"
#include "pipeline/worksheet.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace tonvera {

namespace {

/// The one page of a worksheet.
std::string onePage(Paper paper) {
    Worksheet w;
    w.title = "Eksport";
    w.paper = paper;
    DiagramRequest d;
    d.scale = ScaleInKey{*scaleItemByCaption("Dorycka"), SpelledNote{1, 0}};
    d.frets = FretWindow{5, 9};
    w.items = {d};
    return layOutWorksheet(w).pages.at(0).svg;
}

} // namespace

class PageImagesTest : public QObject {
    Q_OBJECT

private slots:
    void svgIsTheDrawnPageByteForByte();
    void pngHasThePagesSizeAtTheResolution();
    void aFailedWriteLeavesNoFile();
};

void PageImagesTest::svgIsTheDrawnPageByteForByte() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strona bez rozszerzenia"));
    const std::string svg = onePage(Paper::A4);
    QVERIFY(!writeSvgFile(path, svg));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
}

void PageImagesTest::pngHasThePagesSizeAtTheResolution() {
    QTemporaryDir dir;
    struct Case {
        Paper paper;
        int dpi;
        QSize size;
    };
    // A4 is 210 x 297 mm, Letter 8.5 x 11 in.
    for (const Case& c : {Case{Paper::A4, 150, {1240, 1754}}, Case{Paper::A4, 300, {2480, 3508}},
                          Case{Paper::Letter, 150, {1275, 1650}}}) {
        const QString path = dir.filePath(QStringLiteral("strona.png"));
        QVERIFY(!writePngFile(path, onePage(c.paper), paperSize(c.paper), c.dpi));
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        QCOMPARE(image.size(), c.size);
        QCOMPARE(image.dotsPerMeterX(), qRound(c.dpi / 0.0254));
        // White paper in the corner, and something drawn on it.
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; y += 4) {
            for (int x = 0; x < image.width() && !drawn; x += 4) {
                drawn = image.pixelColor(x, y) != QColor(Qt::white);
            }
        }
        QVERIFY(drawn);
    }
}

void PageImagesTest::aFailedWriteLeavesNoFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brak/strona.svg"));
    const auto why = writeSvgFile(path, onePage(Paper::A4));
    QVERIFY(why.has_value());
    QVERIFY(!why->isEmpty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(writePngFile(path, onePage(Paper::A4), paperSize(Paper::A4), 150).has_value());
}

} // namespace tonvera

QTEST_MAIN(tonvera::PageImagesTest)
#include "page_images_test.moc"
