// Redraws the neck picture and the icons into a folder (normally assets/ of the source tree).
// Run by hand through the make-assets target; the build itself uses the committed files.

#include "jpeg_writer.h"
#include "neck_art.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <utility>

namespace {

constexpr int kJpegQuality = 90;
constexpr int kDotsPerInch = 96;
// The theme's usual sizes. 32 is also the window's own icon.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

bool writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Text needs a platform plugin; the offscreen one works without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws neck.jpg, neck@2x.jpg, the icon-<size>.png files and icon.svg "
                       "into a folder."));
    parser.addHelpOption();
    // Loaded from its file so that fontconfig's choice of substitute cannot change the digits.
    const QCommandLineOption fontOption(
        QStringLiteral("font"), QStringLiteral("Bold sans font file for the numbers and letters."),
        QStringLiteral("file"),
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    parser.addOption(fontOption);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where to write."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        parser.showHelp(2);
    }
    const QDir folder(parser.positionalArguments().constFirst());
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }

    const int fontId = QFontDatabase::addApplicationFont(parser.value(fontOption));
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (fontId < 0 || families.isEmpty()) {
        std::fprintf(stderr, "cannot load the font %s\n", qPrintable(parser.value(fontOption)));
        return 1;
    }

    // The picture for ordinary screens, and the same drawing for screens of twice the density,
    // which then has twice the dots per inch. The first is the progressive JPEG the window has
    // always shown. The second, four times the pixels, is baseline: a progressive picture is
    // held whole as coefficients while it is decoded, which at this size cost every start on
    // such a screen 12 ms of decoding and 4 MB more memory at its peak; baseline decodes the
    // same pixels row by row in a fifth of the time.
    constexpr struct {
        int scale;
        const char* name;
        tonvera::art::JpegCoding coding;
    } kNeckPictures[] = {
        {1, "neck.jpg", tonvera::art::JpegCoding::Progressive},
        {2, "neck@2x.jpg", tonvera::art::JpegCoding::Baseline},
    };
    for (const auto& [scale, name, coding] : kNeckPictures) {
        QString error;
        const QByteArray jpeg =
            tonvera::art::encodeJpeg(tonvera::art::drawNeck(families.constFirst(), scale), coding,
                                     kJpegQuality, kDotsPerInch * scale, &error);
        if (jpeg.isEmpty()) {
            std::fprintf(stderr, "cannot encode %s: %s\n", name, qPrintable(error));
            return 1;
        }
        if (!writeFile(folder.filePath(QLatin1String(name)), jpeg)) {
            return 1;
        }
    }

    for (int size : kIconSizes) {
        const QString path = folder.filePath(QStringLiteral("icon-%1.png").arg(size));
        // RGB888 keeps the PNG a plain 24-bit RGB file.
        const QImage icon = tonvera::art::drawIcon(size).convertToFormat(QImage::Format_RGB888);
        if (!icon.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (!writeFile(folder.filePath(QStringLiteral("icon.svg")), tonvera::art::drawScalableIcon())) {
        return 1;
    }
    return 0;
}
