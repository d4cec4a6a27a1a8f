// "Eskport skali do pliku txt" through the real command, with the file dialog answered by the
// test: the bytes of the file, the suggested names, and what every failure leaves behind.

#include "cli/sheet_cli.h"
#include "command_fixture.h"
#include "model/catalogue.h"
#include "support/expected_sheets.h"
#include "ui/window/application.h"
#include "ui/window/tform1.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <span>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tonvera;
using tonvera::testing::entries;
using tonvera::testing::ErrorBoxWatcher;
using tonvera::testing::FileSizeLimit;
using tonvera::testing::fillFileSystem;
using tonvera::testing::PipeRescuer;
using tonvera::testing::readAll;
using tonvera::testing::ScriptedDialogs;
using tonvera::testing::smallFileSystem;
using tonvera::testing::writeFile;

namespace {

// The last line gets its CR LF too, so a sheet compared with this must also end in one. Letters
// outside ASCII have to come in already encoded as single bytes, because nothing is converted
// here.
QByteArray crlfLines(std::initializer_list<const char*> lines) {
    QByteArray bytes;
    for (const char* line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// Both mark patterns are 77 characters wide: 3 up to the double bar, 12 cells of 6, and 2 at the
// end. Setting every mark therefore changes no length, only dashes into X.
const char* const kNoMarks =
    "-||-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|--";
const char* const kAllMarks =
    "X||---X-|---X-|---X-|---X-|---X-|---X-|---X-|---X-|---X-|---X-|---X-|---X-|--";
// Each number starts over the bar that closes its cell. Counting columns from 0, the 1 is at
// column 11, and a string line has its first cell's bar there as well: 3 for the name and blanks,
// then index 8 of the marks.
const char* const kRuler =
    "     0     1     2     3     4     5     6     7     8     9     10    11    12";

// The sheet of a selection without scale or key: four captions padded to 13 characters with
// nothing after them, an empty line, the ruler and six strings. The E line is used twice, first
// and last. The arrays are named locals because crlfLines receives bare pointers into them.
QByteArray bareSheet(const char* marks) {
    const QByteArray e = QByteArray("E  ") + marks, b = QByteArray("B  ") + marks,
                     g = QByteArray("G  ") + marks, d = QByteArray("D  ") + marks,
                     a = QByteArray("A  ") + marks;
    return crlfLines(
        {"skala:       ", "tonacja:     ", "interwa\xB3y:   ", "d\x9Fwi\xEAki:     ", "", kRuler,
         e.constData(), b.constData(), g.constData(), d.constData(), a.constData(), e.constData()});
}

/// A reader of a named pipe that waits for a writer, then closes without reading a byte, again
/// and again: a write either slips into the pipe before the close or meets a pipe nobody reads
/// any more.
class LeavingReader {
public:
    // The thread starts inside the initializer list and uses the other members at once, so they
    // must all be initialised before it.
    explicit LeavingReader(QByteArray fifo)
        : fifo_(std::move(fifo)), thread_([this] {
              while (!finished_) {
                  ++rounds_;
                  // Without O_NONBLOCK this open() sleeps until somebody opens the pipe for
                  // writing. The round is counted before the call, so a new count means the reader
                  // is about to wait here, not that it already does.
                  const int fd = ::open(fifo_.constData(), O_RDONLY);
                  if (fd >= 0) {
                      ::close(fd);
                  }
              }
              // Set once the thread can no longer enter open(), which tells the destructor that it
              // may stop knocking and join.
              gone_ = true;
          }) {}
    ~LeavingReader() {
        finished_ = true;
        // Lets the reader out of the open() it may wait in.
        while (!gone_) {
            // One attempt would not do: the reader may have tested finished_ just before it was
            // set and reach open() only after the attempt. With no reader there, the non-blocking
            // open fails at once, so the loop tries again every millisecond until gone_ is set.
            const int fd = ::open(fifo_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        thread_.join();
    }
    /// How many times the reader has gone to open() the pipe.
    int rounds() const { return rounds_; }

private:
    QByteArray fifo_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> gone_{false};
    std::atomic<int> rounds_{0};
    // Must stay the last member: members are initialised in the order they are declared, and the
    // running thread reads all those above.
    std::thread thread_;
};

} // namespace

// Each test gets a fresh window and a fresh temporary folder from init(), picks a selection with
// choose(), runs the menu command with exportTo() and then looks at the files, the error boxes and
// the labels. The command has finished when trigger() returns, so the results can be read on the
// next line.
class ExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Owned by the window once init() has handed it over. It is valid only while `form` lives.
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString& name) const { return dir->filePath(name); }
    /// Picks the scale and the key as a user would, unless they are picked already (a second
    /// choice would take them back).
    void choose(const char* caption, int key) {
        // The caption must be in the catalogue, as the lookup's result is dereferenced unchecked.
        QAction* scale = form->scaleMenuItem(*scaleItemByCaption(caption));
        if (!scale->isChecked()) {
            scale->trigger();
        }
        if (!form->keyMenuItem(key)->isChecked()) {
            form->keyMenuItem(key)->trigger();
        }
    }
    // The answer stays set for later exports, so a test of cancelling has to reset it.
    void exportTo(const QString& fileName) {
        dialogs->fileAnswer = fileName;
        form->Eskportskalidoplikutxt1->trigger();
    }
    QStringList labelTexts() const {
        return {form->Label(1)->text(), form->Label(2)->text(), form->Label(4)->text(),
                form->Label(6)->text()};
    }

    /// A failing export: one error box naming the file, the old content and the folder as they
    /// were, and the window untouched.
    void expectFailedExport(const QString& target, const QString& folder,
                            QString* shown = nullptr) {
        // Chosen before the labels are recorded, so that the comparison at the end sees only what
        // the export did. The selection is left in place, and a caller may go on using it.
        choose("Dorycka", 4);
        const QStringList labels = labelTexts();
        const QStringList before = entries(folder);
        // Only a regular file has old content to compare. Reading a named pipe here would wait for
        // a writer, and a folder cannot be read as a file.
        const bool existed = QFileInfo::exists(target) && QFileInfo(target).isFile();
        const QByteArray old = existed ? readAll(target) : QByteArray();
        // Has to exist before the export: the command does not return until its error box is
        // closed, and the watcher's timer closes it.
        ErrorBoxWatcher errors;
        exportTo(target);
        QCOMPARE(errors.texts.size(), 1);
        if (shown != nullptr) {
            *shown = errors.texts[0];
        }
        QVERIFY2(errors.texts[0].contains(QDir::toNativeSeparators(target)),
                 qPrintable(errors.texts[0]));
        QVERIFY2(errors.texts[0].count('\n') >= 2, "the system's reason follows the file name");
        // Also catches a temporary file that a failed export left beside the target.
        QCOMPARE(entries(folder), before);
        if (existed) {
            QCOMPARE(readAll(target), old);
        }
        QCOMPARE(labelTexts(), labels);
        QVERIFY(form->keyMenuItem(4)->isChecked());
        QVERIFY(form->scaleMenuItem(*scaleItemByCaption("Dorycka"))->isChecked());
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        form = std::make_unique<TForm1>();
        auto scripted = std::make_unique<ScriptedDialogs>();
        // The plain pointer is taken before the move, which leaves `scripted` empty.
        dialogs = scripted.get();
        form->setCommandDialogs(std::move(scripted));
    }
    void cleanup() {
        form.reset();
        if (dir) {
            // Leave nothing read-only behind for the folder's removal.
            QDir(dir->path()).setNameFilters({"*"});
            // A folder needs its owner's write and search permission back before the entries in it
            // can be removed. This also covers a test that stopped before restoring them itself.
            for (const QString& e : entries(dir->path())) {
                QFile::setPermissions(path(e),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        }
        dir.reset();
    }

    void ionianInCIsWrittenByteForByte() {
        choose("Jońska", 4);
        exportTo(path("sheet.txt"));
        QCOMPARE(dialogs->suggestedNames, QStringList{QStringLiteral("Jońska C.txt")});
        // The header by hand in Windows-1250's bytes; the ruler and the strings are ASCII, the
        // same bytes in either encoding.
        QByteArray expected = crlfLines({
            "skala:       Jo\xF1ska",
            "tonacja:     C",
            "interwa\xB3y:   2 2 1 2 2 2 1 ",
            "d\x9Fwi\xEAki:     A  B  C  D  E  F  G  ",
        });
        // The first four lines of the expected sheet are the header in UTF-8, replaced above by
        // the Windows-1250 one. The length is passed along because a string_view need not end in a
        // null byte.
        for (const std::string_view line : std::span(test::kIonianInCSheet).subspan(4)) {
            expected += QByteArray(line.data(), qsizetype(line.size())) + "\r\n";
        }
        const QByteArray written = readAll(path("sheet.txt"));
        // That is the 635 bytes of a bare sheet plus the four header values: 6 for the scale, 1
        // for the key, 14 for the intervals and 21 for the notes.
        QCOMPARE(written.size(), 677);
        // Split into lines so that a failure points to the first line that differs.
        QCOMPARE(written.split('\n'), expected.split('\n'));
        QCOMPARE(entries(dir->path()), QStringList{"sheet.txt"});
    }

    // The command-line tool promises the export's exact bytes; a difference in any one of the
    // 744 selections (a scale's caption, a key's note list) would break that promise unseen.
    void everySelectionExportsWhatTheCommandLineWrites() {
        for (const ScaleEntry& scale : kScalesInMenuOrder) {
            // Keys count from 1 in semitones starting at A: 1 is A, 4 is C, 6 is D.
            for (int key = 1; key <= kNoteCount; ++key) {
                choose(std::string(scale.caption).c_str(), key);
                exportTo(path("sheet.txt"));
                const std::string keyName(numbered(kNoteNames, key));
                // The arguments are views, so keyName must be a named string that outlives the
                // call.
                const std::vector<std::string_view> args = {"--cp1250", "--", scale.caption,
                                                            keyName};
                std::ostringstream out, err;
                QCOMPARE(runSheetCli(args, out, err), kExitOk);
                QVERIFY2(readAll(path("sheet.txt")) == QByteArray::fromStdString(out.str()),
                         qPrintable(QString::fromUtf8(scale.caption.data(),
                                                      qsizetype(scale.caption.size())) +
                                    QLatin1Char(' ') + QString::fromStdString(keyName)));
            }
        }
    }

    void emptyStatesWriteBareHeaders() {
        // Right after start, after "Czyść", and after "Wszystkie dźwięki" (every mark set).
        exportTo(path("start.txt"));
        QCOMPARE(readAll(path("start.txt")), bareSheet(kNoMarks));
        QCOMPARE(readAll(path("start.txt")).size(), 635);

        choose("Perska", 7);
        form->Czy1->trigger();
        exportTo(path("cleared.txt"));
        QCOMPARE(readAll(path("cleared.txt")), bareSheet(kNoMarks));

        choose("Perska", 7);
        form->Wszystkiedwiki1->trigger();
        exportTo(path("all.txt"));
        QCOMPARE(readAll(path("all.txt")), bareSheet(kAllMarks));
        // The suggested name is scale, blank, key and ".txt". With both names empty only the blank
        // and the ending remain, even when every mark is set.
        QCOMPARE(dialogs->suggestedNames, (QStringList{" .txt", " .txt", " .txt"}));
    }

    void polishLettersReachNameAndFile() {
        choose("Żydowska", 6);
        exportTo(path("z.txt"));
        QCOMPARE(dialogs->suggestedNames.last(), QStringLiteral("Żydowska D.txt"));
        QVERIFY(readAll(path("z.txt")).startsWith("skala:       \xAFydowska\r\n"));
        choose("Węgierska", 1);
        exportTo(path("w.txt"));
        QCOMPARE(dialogs->suggestedNames.last(), QStringLiteral("Węgierska A.txt"));
        QVERIFY(readAll(path("w.txt")).startsWith("skala:       W\xEAgierska\r\n"));
    }

    void nameIsUsedAsTypedAndReplacedWithoutQuestion() {
        choose("Dur", 4);
        exportTo(path("abc"));
        QCOMPARE(entries(dir->path()), QStringList{"abc"});
        const QByteArray first = readAll(path("abc"));
        choose("Moll", 1);
        exportTo(path("abc"));
        const QByteArray second = readAll(path("abc"));
        QVERIFY(second != first);
        QVERIFY(second.startsWith("skala:       Moll\r\ntonacja:     A\r\n"));
        QCOMPARE(entries(dir->path()), QStringList{"abc"});
    }

    void cancelWritesNothing() {
        QVERIFY(writeFile(path("keep.txt"), "old"));
        choose("Dur", 4);
        dialogs->fileAnswer.reset();
        ErrorBoxWatcher errors;
        form->Eskportskalidoplikutxt1->trigger();
        // The dialog was reached and offered its name, so the untouched folder is due to the
        // cancel and not to a command that never ran.
        QCOMPARE(dialogs->suggestedNames, QStringList{"Dur C.txt"});
        QCOMPARE(entries(dir->path()), QStringList{"keep.txt"});
        QCOMPARE(readAll(path("keep.txt")), QByteArray("old"));
        QVERIFY(errors.texts.isEmpty());
        QCOMPARE(form->Label(1)->text(), QStringLiteral("Dur"));
    }

    void missingFolder() { expectFailedExport(path("no-such-folder/sheet.txt"), dir->path()); }

    void folderAsName() {
        QVERIFY(QDir(dir->path()).mkdir("folder"));
        expectFailedExport(path("folder"), dir->path());
        QVERIFY(QFileInfo(path("folder")).isDir());
        QVERIFY(entries(path("folder")).isEmpty());
    }

    void readOnlyFolder() {
        if (geteuid() == 0) {
            TONVERA_SKIP_UNLESS_CI(
                "permissions do not bind root; ctest runs this test as an unprivileged user");
        }
        QVERIFY(QDir(dir->path()).mkdir("ro"));
        const QString folder = path("ro");
        QVERIFY(writeFile(folder + "/old.txt", "old content"));
        QVERIFY(writeFile(folder + "/writable.txt", "old content"));
        QFile::setPermissions(folder + "/old.txt", QFile::ReadOwner);
        // Reading and searching stay allowed, so the checks can still list the folder and open its
        // files, but no entry can be added, renamed or removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

        // No new file can be made, and the old one is read-only: nothing changes.
        expectFailedExport(folder + "/new.txt", folder);
        expectFailedExport(folder + "/old.txt", folder);

        // A writable file in that folder is the user's to replace: it is written in place.
        ErrorBoxWatcher errors;
        // Exports the Dorycka selection that expectFailedExport left picked.
        exportTo(folder + "/writable.txt");
        QVERIFY(errors.texts.isEmpty());
        QVERIFY(readAll(folder + "/writable.txt").startsWith("skala:       Dorycka\r\n"));
        QCOMPARE(entries(folder), (QStringList{"old.txt", "writable.txt"}));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void diskFullWhileWriting() {
        // The file-size limit makes every write past 200 bytes fail, as a full disk would.
        QVERIFY(writeFile(path("sheet.txt"), "the user's old sheet"));
        {
            // The limit holds for the whole process, hence the narrow block. Even a bare sheet of
            // 635 bytes passes 200, so the write breaks off partway, while the old file's 20 bytes
            // were written before.
            const FileSizeLimit limit(200);
            QVERIFY(limit.active());
            expectFailedExport(path("sheet.txt"), dir->path());
        }
        QCOMPARE(readAll(path("sheet.txt")), QByteArray("the user's old sheet"));
    }

    void fullFileSystem() {
        const QString small = smallFileSystem();
        if (small.isEmpty()) {
            TONVERA_SKIP_UNLESS_CI(
                "no small file system of the test's own (run through tests/ui/window/small_fs.sh)");
        }
        const QString target = small + "/sheet.txt";
        // The old sheet must be written before the filler takes the last free byte.
        QVERIFY(writeFile(target, "the user's old sheet"));
        QVERIFY(fillFileSystem(small, "filler"));
        QString shown;
        expectFailedExport(target, small, &shown);
        QVERIFY2(shown.endsWith(qt_error_string(ENOSPC)), qPrintable(shown));
        // This file system is not inside the temporary folder, so cleanup() does not empty it.
        QFile::remove(small + "/filler");
        QFile::remove(target);
    }

    void namedPipeWithoutReaderFailsAtOnce() {
        const QString fifo = path("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        PipeRescuer rescuer(fifo);
        QString shown;
        expectFailedExport(fifo, dir->path(), &shown);
        // The rescuer opens the pipe after about five seconds. If it had to, the error box alone
        // would not show that the export had been waiting.
        QVERIFY2(!rescuer.rescued(), "the export waited for a reader");
        QVERIFY2(shown.endsWith(qt_error_string(ENXIO)), qPrintable(shown));
    }

    void namedPipeWithReaderGetsTheWholeSheet() {
        const QString fifo = path("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Opened without blocking because no writer exists yet. The export then runs on this same
        // thread, which works because the small sheet fits into the pipe's buffer before anyone
        // reads.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        choose("Jońska", 4);
        ErrorBoxWatcher errors;
        exportTo(fifo);
        QByteArray piped;
        char chunk[256];
        // Once the export has closed its end, read() returns the buffered bytes and then 0.
        for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;) {
            piped.append(chunk, n);
        }
        ::close(reader);
        exportTo(path("sheet.txt"));
        QVERIFY(errors.texts.isEmpty());
        QCOMPARE(piped.size(), 677);
        QCOMPARE(piped, readAll(path("sheet.txt")));
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    }

    void readerThatLeavesAtOnceNeverEndsTheProgram() {
        // SIGPIPE as a process starts, then set up as the program sets itself up.
        std::signal(SIGPIPE, SIG_DFL);
        // Comes after the reset on purpose: under the default action a write to a pipe without a
        // reader ends the process, so the test depends on what this call sets up.
        configureApplication();

        const QString fifo = path("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        LeavingReader reader(QFile::encodeName(fifo));
        choose("Dorycka", 4);
        const QStringList labels = labelTexts();
        const QString brokenPipe = qt_error_string(EPIPE);
        const QString noReader = qt_error_string(ENXIO);
        ErrorBoxWatcher errors;
        int tries = 0;
        int broken = 0;
        // Runs at least 40 exports and goes on, up to 400, until one has met a closed pipe. If the
        // first such write is the 7th, the loop ends after 40; if it is the 55th, after 55.
        for (int seen = 0; tries < 400 && (tries < 40 || broken == 0); ++tries) {
            // Export once the reader has come round to open() again since the last export;
            // after an export that found no reader it may still be waiting there.
            const QDeadlineTimer patience(2000);
            while (reader.rounds() == seen && !patience.hasExpired()) {
                std::this_thread::yield();
            }
            seen = reader.rounds();
            // Gives the reader time to get from counting its round to waiting in open().
            QThread::msleep(1);
            const qsizetype shown = errors.texts.size();
            exportTo(fifo);
            QVERIFY(errors.texts.size() - shown <= 1);
            if (errors.texts.size() > shown) {
                const QString& text = errors.texts.last();
                QVERIFY2(text.contains(QDir::toNativeSeparators(fifo)), qPrintable(text));
                // EPIPE means the reader left between the export's open and its write, ENXIO that
                // none was there at the open. No box at all means the bytes went into the pipe
                // before the close.
                QVERIFY2(text.endsWith(brokenPipe) || text.endsWith(noReader), qPrintable(text));
                broken += text.endsWith(brokenPipe) ? 1 : 0;
            }
        }
        QVERIFY2(broken > 0, qPrintable(QStringLiteral("no write met the closed pipe in %1 tries; "
                                                       "the test did not do what it is for")
                                            .arg(tries)));
        QCOMPARE(labelTexts(), labels);
        QVERIFY(form->scaleMenuItem(*scaleItemByCaption("Dorycka"))->isChecked());
    }

    void deviceWithNoSpace() {
        // A device is written to, never replaced by a new file.
        struct stat before {};
        QCOMPARE(stat("/dev/full", &before), 0);
        ErrorBoxWatcher errors;
        choose("Dur", 4);
        exportTo(QStringLiteral("/dev/full"));
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY(errors.texts[0].contains("/dev/full"));
        struct stat after {};
        QCOMPARE(stat("/dev/full", &after), 0);
        QVERIFY(S_ISCHR(after.st_mode));
        // The same device number shows that the name still leads to the original device; a new
        // file put in its place would not be a character device.
        QCOMPARE(after.st_rdev, before.st_rdev);
    }
};

QTEST_MAIN(ExportTest)
#include "export_test.moc"
