#pragma once
// What the export and print tests share: dialogs that answer as the test says, a watcher that
// reads and closes the error boxes a command shows, and the ways they make writing fail.

#include "ui/window/command_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QTimer>

#include <QDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace tonvera::testing {

class ScriptedDialogs : public CommandDialogs {
public:
    std::optional<QString> fileAnswer;          ///< nothing = the user cancels
    std::function<bool(QPrinter&)> printAnswer; ///< sets the printer up, or cancels
    QStringList suggestedNames;
    QList<QPrinter*> printersShown;

    std::optional<QString> chooseSaveFile(QWidget*, const QString& suggested) override {
        suggestedNames.append(suggested);
        return fileAnswer;
    }
    bool confirmPrint(QWidget*, QPrinter& printer) override {
        printersShown.append(&printer);
        return printAnswer ? printAnswer(printer) : false;
    }
};

/// Closes every error box as soon as it is shown and keeps its text.
class ErrorBoxWatcher : public QObject {
public:
    QStringList texts;

    ErrorBoxWatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.append(box->text());
                box->accept();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

/// Opens the named pipe for reading if the test has not finished within a few seconds: a
/// command stuck waiting for a reader then goes on, and the test fails instead of hanging.
class PipeRescuer {
public:
    explicit PipeRescuer(const QString& fifo)
        : thread_([this, name = QFile::encodeName(fifo)] {
              for (int i = 0; i < 100 && !finished_; ++i) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
              if (finished_) {
                  return;
              }
              const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
              rescued_ = true;
              while (!finished_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
              if (fd >= 0) {
                  ::close(fd);
              }
          }) {}
    ~PipeRescuer() {
        finished_ = true;
        thread_.join();
    }
    bool rescued() const { return rescued_; }

private:
    std::atomic<bool> finished_{false};
    std::atomic<bool> rescued_{false};
    std::thread thread_;
};

/// While it lives, every write that would make a file larger than `bytes` fails (EFBIG), as a
/// full disk would, for this process only.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) {
            return;
        }
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        if (oldHandler_ != SIG_ERR) {
            setrlimit(RLIMIT_FSIZE, &saved_);
            std::signal(SIGXFSZ, oldHandler_);
        }
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_ERR;
    bool active_ = false;
};

/// Skips a test whose real fault cannot be set up here, except under CI (CI=true), where a skip
/// would count a fault that was never tried as passed.
#define TONVERA_SKIP_UNLESS_CI(reason)                                                             \
    do {                                                                                           \
        if (qEnvironmentVariable("CI") == QLatin1String("true")) {                                 \
            QFAIL(reason);                                                                         \
        }                                                                                          \
        QSKIP(reason);                                                                             \
    } while (false)

/// The folder of a small file system of the test's own (tests/ui/window/small_fs.sh), or empty.
inline QString smallFileSystem() { return qEnvironmentVariable("TONVERA_SMALL_FS"); }

/// Fills the file system of `folder` to the last byte with the file `name`; true once a write
/// met "No space left on device".
inline bool fillFileSystem(const QString& folder, const QString& name) {
    QFile filler(folder + QLatin1Char('/') + name);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    const QByteArray block(512, 'x');
    for (int i = 0; i < 100000; ++i) {
        if (filler.write(block) < block.size()) {
            break;
        }
    }
    // Whatever is left is smaller than a block; take it byte by byte.
    while (filler.write("x", 1) == 1) {
    }
    return filler.error() != QFileDevice::NoError; // Qt calls ENOSPC a ResourceError
}

/// The file's bytes, or "<unreadable>".
inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

} // namespace tonvera::testing
