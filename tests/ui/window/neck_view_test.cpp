// The neck picture as the window shows it: the picture drawn for the screen's density, and
// only that one decoded; the window's first frame, which shows the picture decoded on a
// thread of its own and none of the note buttons that are only created later; and a picture
// that cannot be decoded, said once on standard error, under a window that works without it.
//
// Run once at the ordinary density and once with QT_SCALE_FACTOR=2.

#include "ui/neck/neck_picture.h"
#include "ui/window/neck_view.h"
#include "ui/window/note_button.h"
#include "ui/window/tform1.h"

#include "model/catalogue.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <mutex>
#include <unistd.h>

using namespace tonvera;

namespace {

/// The scale a screen of this device pixel ratio should get its picture in.
int scaleFor(qreal ratio) { return ratio > 1.0 ? 2 : 1; }

/// Pixels of `shot` inside `area` that differ from `expected` there (both in device pixels).
int differingPixels(const QImage& shot, const QImage& expected, const QRect& area) {
    const QImage a = shot.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

/// Standard error of this process, kept in a file while the object lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        if (file_.open()) {
            std::fflush(stderr);
            saved_ = ::dup(STDERR_FILENO);
            ::dup2(file_.handle(), STDERR_FILENO);
        }
    }
    ~StandardErrorCapture() { restore(); }
    /// Everything written so far; standard error is the process's own again afterwards.
    QString text() {
        restore();
        file_.seek(0);
        return QString::fromLocal8Bit(file_.readAll());
    }

private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

/// The real decoder handed bytes that are no JPEG, as a damaged build would hand it.
QImage decodeDamaged(int, JpegInfo* info) { return decodeJpeg(QByteArray("not a picture"), info); }

/// libjpeg's own words for data that does not start with a JPEG marker; "no" is 0x6e 0x6f.
const QString kDamagedReport =
    QStringLiteral("tonvera: the neck picture cannot be shown: Not a JPEG file: starts with 0x6e "
                   "0x6f\n");

} // namespace

class NeckViewTest : public QObject {
    Q_OBJECT

private slots:
    void showsOnlyThePictureDrawnForTheScreen() {
        // Asked for on the decoding thread, read here.
        std::mutex mutex;
        QList<int> decoded;
        NeckView view(std::make_unique<NeckPictures>([&](int scale) {
            const std::lock_guard lock(mutex);
            decoded.push_back(scale);
            return loadNeckPicture(scale);
        }));
        view.setGeometry(0, 0, 993, 217);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage shot = view.grab().toImage();

        const int scale = scaleFor(view.devicePixelRatioF());
        {
            const std::lock_guard lock(mutex);
            QCOMPARE(decoded, QList<int>{scale});
        }
        // Pixel for pixel the picture of that scale, not one blown up to it.
        const QImage picture = loadNeckPicture(scale);
        QCOMPARE(shot.size(), QSize(993, 217) * scale);
        QCOMPARE(differingPixels(shot, picture, shot.rect()), 0);
        // Kept for later frames, not decoded again.
        view.repaint();
        const std::lock_guard lock(mutex);
        QCOMPARE(decoded.size(), 1);
    }

    void failedDecodeIsSaidOnceWithTheDecodersReason() {
        StandardErrorCapture err;
        {
            NeckPictures pictures(reportingFailures(decodeDamaged));
            QVERIFY(pictures.forRatio(1.0).isNull());
            // The other size fails the same way and is not reported again.
            QVERIFY(pictures.forRatio(2.0).isNull());
        }
        QCOMPARE(err.text(), kDamagedReport);
    }

    void windowWorksOverANeckThatCannotBeDecoded() {
        StandardErrorCapture err;
        TForm1 form(decodeDamaged);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.scaleMenuItem(*scaleItemByCaption("Jońska"))->trigger();
        form.keyMenuItem(4)->trigger(); // C
        QCOMPARE(form.Label(2)->text(), QStringLiteral("C"));
        QCOMPARE(form.Label(4)->text(), QStringLiteral("A  B  C  D  E  F  G  "));
        // C major on six strings, frets 0 to 12: every open string (E B G D A E) is in the
        // scale, so each string has its 7 notes in frets 0 to 11 and the open note again at 12.
        int shown = 0;
        for (int n = 1; n <= 78; ++n) {
            shown += form.SpeedButton(n)->isVisibleTo(&form) ? 1 : 0;
        }
        QCOMPARE(shown, 48);
        // Where the picture would be, one flat colour.
        const QImage neck = form.Image1->grab().toImage();
        QVERIFY(!neck.isNull());
        QCOMPARE(neck.pixel(0, 0), neck.pixel(neck.width() - 1, neck.height() - 1));
        QCOMPARE(neck.pixel(0, 0), neck.pixel(neck.width() / 2, neck.height() / 2));
        QCOMPARE(err.text(), kDamagedReport);
    }

    void firstFrameOfTheWindowIsThePictureUnderTheLabels() {
        TForm1 form;
        QWidget* client = form.centralWidget();
        // Showing the window paints it the first time, which waits for the picture's thread.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage first = client->grab().toImage();
        const int scale = scaleFor(first.devicePixelRatio());
        const QImage picture = loadNeckPicture(scale);

        // Where no label lies, the client area shows the picture drawn from (-1, 56), nothing
        // over it: picture pixel (x, y) at client (x - 1, y + 56).
        QRegion bare(QRect(0, 56, 992, 217));
        for (int n = 1; n <= 9; ++n) {
            bare -= form.Label(n)->geometry();
        }
        QImage expected = first.copy();
        expected.setDevicePixelRatio(1.0);
        for (const QRect& r : bare) {
            const QRect device(r.topLeft() * scale, r.size() * scale);
            for (int y = device.top(); y <= device.bottom(); ++y) {
                for (int x = device.left(); x <= device.right(); ++x) {
                    expected.setPixel(x, y, picture.pixel(x + scale, y - 56 * scale));
                }
            }
        }
        QCOMPARE(differingPixels(first, expected, first.rect()), 0);

        // The note buttons, created once something asks for them, change no pixel while
        // hidden, and lie over the picture and under every label as if made with the window.
        QVERIFY(!form.SpeedButton(1)->isVisibleTo(&form));
        const QImage withButtons = client->grab().toImage();
        QCOMPARE(differingPixels(withButtons, first, first.rect()), 0);
        const QObjectList order = client->children();
        const auto place = [&order](const QObject* child) { return order.indexOf(child); };
        for (int n = 1; n <= 78; ++n) {
            QVERIFY(place(form.SpeedButton(n)) > place(form.Image1));
            if (n > 1) {
                QVERIFY(place(form.SpeedButton(n)) > place(form.SpeedButton(n - 1)));
            }
            for (int label = 1; label <= 9; ++label) {
                QVERIFY(place(form.SpeedButton(n)) < place(form.Label(label)));
            }
        }
    }
};

QTEST_MAIN(NeckViewTest)
#include "neck_view_test.moc"
