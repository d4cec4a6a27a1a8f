// Tonvera Arkusze's goals, on a page of six differently boxed diagrams (six_boxes.tonvera), on
// a worksheet of a hundred diagrams with paragraphs over many pages (hundred_diagrams.tonvera),
// and on a scale's position followed by its seven chord boxes (position_chords.tonvera).
//
// Start-up (goal: at most 1.3 times a bare Qt window; 1.5 for the hundred diagrams, of which only
// the pages in view are drawn): start_arkusze, which starts as
// `tonvera-arkusze FILE` does (the program's own runArkusze, linked as the program is), against
// start_bare, a bare Qt Widgets window given the same size and the same four menu titles. Started
// alternately, in pairs, each from just before its spawn to the end of its window's first painted
// frame (for start_arkusze, the first that shows the page), with CPU time and peak memory.
//
// Redraw (goal: under 16 ms, one frame at 60 Hz): in this process, a change to the document to
// the end of the window's repaint: a key chosen in the editor (a step of the undo stack), undo and
// redo, a letter typed into the title. Then the steps of one redraw apart: the page drawn as SVG,
// the whole SVG read by a renderer, the page painted from the pictures its view keeps.
//
// Scrolling (the hundred diagrams; goal: no frame over 16 ms once each page has been shown): the
// view scrolled through every page by half its height a step, once to show each page, then timed
// from the scroll to the end of the repaint.
//
// PDF export (goal: under 250 ms; under 1 s for the hundred diagrams): the window's exportPdfTo,
// the first call in a process (it opens librsvg and cairo, which the program never links) in fresh
// children, and the calls after the first in this process.
//
// Run: ./build/bench/arkusze_bench [runs]   (offscreen unless QT_QPA_PLATFORM says otherwise;
// `xvfb-run -a -s "-screen 0 1920x1080x24" ./build/bench/arkusze_bench` on an X server, where
// the window opens at its full size; with QT_SCALE_FACTOR=2 all start as on a screen of twice the
// density; TONVERA_BENCH_PHASES=1 has the start-up children tell when each phase ended)
//
// Settings and autosave go to a temporary folder (XDG_CONFIG_HOME, XDG_DATA_HOME) for this process
// and its children: the user's recent files or work left behind would change the start, or stop
// it with a question.

#include "child_runs.h"
#include "clock.h"
#include "ui/arkusze/arkusze_start.h"
#include "ui/arkusze/arkusze_window.h"
#include "ui/arkusze/chord_box_editor.h"
#include "ui/arkusze/diagram_editor.h"
#include "ui/arkusze/diagram_list.h"
#include "ui/arkusze/page_view.h"

#include "pipeline/worksheet.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QUndoStack>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using bench::median;
using bench::percentile;

constexpr double kFrameMs = 16.0;

/// A worksheet timed, and the goals it is held to.
struct Suite {
    const char* name;
    std::string file;
    int items;        ///< what the file holds, checked once it is open
    int changedRows;  ///< the first rows, each a diagram on the first page, changed in turn
    int chordRows;    ///< the chord boxes after them on the first page, each changed in turn
    double startGoal; ///< times a bare Qt window's start
    double pdfGoalMs;
};

double msSince(long long startNs) { return static_cast<double>(bench::nowNs() - startNs) / 1e6; }

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "arkusze_bench: %s\n", what);
    std::exit(1);
}

/// Counts the paints of one widget, so that a sample which painted nothing is caught rather
/// than timed.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    [[nodiscard]] int paints() const { return paints_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_;
        }
        return false;
    }

private:
    int paints_ = 0;
};

/// The window with the fixture open and shown, as a user sees it after the start.
struct OpenWindow {
    OpenWindow(const QString& file, const QString& autosave, int items) : window(autosave) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            fail("the window was not shown");
        }
        if (!window.openFile(file) || window.document().itemCount() != items) {
            fail("the worksheet did not open whole");
        }
        finishRepaint();
    }

    /// Paints and flushes what the last change left to update, as the next frame would.
    static void finishRepaint() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }

    tonvera::ArkuszeWindow window;
};

/// exportPdfTo tells a failure in a message box, which would wait here for a click no one makes:
/// it is closed, and the failure told on standard error.
bool exportPdf(tonvera::ArkuszeWindow& window, const QString& path) {
    QTimer dismiss;
    dismiss.setSingleShot(true);
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    dismiss.start(0);
    const bool written = window.exportPdfTo(path);
    dismiss.stop();
    QFile pdf(path);
    return written && pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-";
}

/// The child that times the first export of its process; prints the milliseconds.
int firstPdfChild(int argc, char** argv) {
    QApplication app(argc, argv);
    tonvera::configureArkuszeApplication();
    const QString folder = QString::fromLocal8Bit(argv[3]);
    OpenWindow open(QString::fromLocal8Bit(argv[2]), folder + QStringLiteral("/autosave.tonvera"),
                    std::atoi(argv[4]));
    const long long t0 = bench::nowNs();
    if (!exportPdf(open.window, folder + QStringLiteral("/first.pdf"))) {
        fail("the PDF export failed");
    }
    std::printf("%.3f\n", msSince(t0));
    return 0;
}

void startUp(const std::string& folder, const Suite& suite, int runs) {
    const bench::Command arkusze{folder + "/start_arkusze", suite.file};
    // Started once unmeasured, to learn the window's size on this screen (the program opens no
    // larger than the screen holds) and to have the files in the page cache for both.
    const bench::StartSample sized = bench::startChild(arkusze);
    const bench::Command bare{
        folder + "/start_bare", sized.window, "&Plik", "&Edycja", "&Widok", "P&omoc"};
    const bench::Pairs pairs = bench::startInPairs(arkusze, bare, runs);
    std::printf("%s\n", suite.name);
    bench::printPairs(pairs, "Tonvera Arkusze", "bare QMainWindow", suite.startGoal);
    std::printf("  windows: Tonvera Arkusze %s, bare %s (as each measured itself)\n",
                pairs.real.back().window.c_str(), pairs.bare.back().window.c_str());
}

struct Latency {
    const char* name;
    std::vector<double> ms;
    int mostPaints = 0; ///< the most paints of the page one change caused
};

void printLatency(const Latency& l) {
    std::printf("  %-28s median %7.3f ms   p95 %7.3f ms   slowest %7.3f ms", l.name, median(l.ms),
                percentile(l.ms, 0.95), percentile(l.ms, 1));
    // A page painted twice for one change would be time thrown away.
    std::printf(l.mostPaints > 0 ? "   at most %d paint of the page a change\n" : "\n",
                l.mostPaints);
}

/// Times `change` to the end of the repaint it causes, `samples` times; each must paint the page.
Latency timeRedraw(const char* name, int samples, const PaintCounter& page,
                   const std::function<void(int)>& prepare,
                   const std::function<void(int)>& change) {
    Latency l{name, {}, 0};
    for (int i = 0; i < samples; ++i) {
        prepare(i);
        OpenWindow::finishRepaint();
        // Between a user's changes the window is idle, and does what waits for idle time (the
        // page view pictures the parts of a page first drawn whole).
        QCoreApplication::processEvents();
        const int paintsBefore = page.paints();
        const long long t0 = bench::nowNs();
        change(i);
        OpenWindow::finishRepaint();
        l.ms.push_back(msSince(t0));
        l.mostPaints = std::max(l.mostPaints, page.paints() - paintsBefore);
        if (page.paints() == paintsBefore) {
            std::fprintf(stderr, "arkusze_bench: %s did not repaint the page\n", name);
            std::exit(1);
        }
    }
    return l;
}

void redraw(OpenWindow& open, const Suite& suite, int samples) {
    tonvera::ArkuszeWindow& window = open.window;
    QWidget* canvas = window.pageView()->widget();
    const PaintCounter page(canvas);
    QUndoStack* undo = window.document().undoStack();
    const auto nothing = [](int) {};
    const auto stepped = [undo](int before) {
        if (undo->index() == before) {
            fail("a change did not become a step of the undo stack");
        }
    };

    // Each sample chooses the next key for another diagram, so that every box of the page is
    // redrawn in turn, through the editor as the user does it.
    QComboBox* keys = window.editor()->keyBox();
    const Latency key = timeRedraw(
        "key chosen in the editor", samples, page,
        [&](int i) { window.diagramList()->setCurrentRow(i % suite.changedRows); },
        [&](int) {
            const int before = undo->index();
            const int next = (keys->currentIndex() + 1) % keys->count();
            keys->setCurrentIndex(next);
            emit keys->activated(next);
            stepped(before);
        });
    const Latency undoRedo =
        timeRedraw("undo, redo (alternately)", samples, page, nothing, [&](int i) {
            const int before = undo->index();
            (i % 2 ? window.action(tonvera::Command::Redo) : window.action(tonvera::Command::Undo))
                ->trigger();
            stepped(before);
        });
    // A chord box's chord typed in its own editor, each chord box of the page in turn.
    std::optional<Latency> chord;
    if (suite.chordRows > 0) {
        QLineEdit* symbol = window.chordBoxEditor()->chordEdit();
        const char* const symbols[] = {"G7", "Am7", "Cmaj7", "Dm7"};
        chord = timeRedraw(
            "chord typed in a chord box's editor", samples, page,
            [&](int i) { window.diagramList()->setCurrentRow(1 + i % suite.chordRows); },
            [&](int i) {
                const int before = undo->index();
                const QString next = QString::fromLatin1(symbols[i % 4]);
                symbol->setText(symbol->text() == next ? QStringLiteral("E7") : next);
                emit symbol->editingFinished();
                stepped(before);
            });
    }
    QLineEdit* title = window.titleEdit();
    const Latency typed =
        timeRedraw("title letter typed, erased", samples, page, nothing,
                   [&](int i) { QTest::keyClick(title, i % 2 ? Qt::Key_Backspace : Qt::Key_A); });

    // One redraw's steps apart, on the page as it stands.
    const tonvera::Worksheet& sheet = window.document().worksheet();
    Latency drawn{"page drawn as SVG", {}, 0};
    Latency read{"SVG read by the renderer", {}, 0};
    Latency painted{"page painted from its parts", {}, 0};
    QSvgRenderer renderer;
    for (int i = 0; i < samples; ++i) {
        long long t0 = bench::nowNs();
        const std::string svg = tonvera::layOutWorksheet(sheet).pages.at(0).svg;
        drawn.ms.push_back(msSince(t0));
        t0 = bench::nowNs();
        renderer.load(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
        read.ms.push_back(msSince(t0));
        t0 = bench::nowNs();
        canvas->repaint();
        painted.ms.push_back(msSince(t0));
    }

    std::printf("redraw after a change, to the end of the window's repaint, %d samples each"
                " (goal: under %.0f ms)\n",
                samples, kFrameMs);
    for (const Latency* l : {&key, &undoRedo, &typed}) {
        printLatency(*l);
    }
    if (chord) {
        printLatency(*chord);
    }
    std::printf("  of which, one redraw's steps (page %dx%d px at zoom %.2f, device pixel ratio"
                " %.1f):\n",
                canvas->width(), canvas->height(), window.pageView()->zoom(),
                canvas->devicePixelRatioF());
    for (const Latency* l : {&drawn, &read, &painted}) {
        printLatency(*l);
    }
}

void scrolling(OpenWindow& open, int rounds) {
    tonvera::PageView* view = open.window.pageView();
    view->fitPage();
    QScrollBar* bar = view->verticalScrollBar();
    const PaintCounter page(view->widget());
    const int step = std::max(1, bar->pageStep() / 2);
    const auto scrollThrough = [&](std::vector<double>* ms) {
        for (int value = 0; value <= bar->maximum(); value += step) {
            OpenWindow::finishRepaint();
            QCoreApplication::processEvents();
            const int paintsBefore = page.paints();
            const long long t0 = bench::nowNs();
            bar->setValue(value);
            OpenWindow::finishRepaint();
            if (ms != nullptr && page.paints() > paintsBefore) {
                ms->push_back(msSince(t0));
            }
        }
        bar->setValue(0);
    };
    scrollThrough(nullptr); // each page shown once
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        scrollThrough(&ms);
    }
    if (ms.empty()) {
        fail("scrolling painted nothing");
    }
    std::printf("scrolling through %d pages, half a page a step, once each page was shown"
                " (goal: no frame over %.0f ms)\n",
                view->pageCount(), kFrameMs);
    printLatency({"scrolled, to the repaint's end", ms, 0});
}

void pdfExport(OpenWindow& open, const std::string& self, const Suite& suite,
               const std::string& temp, int children, int repeats) {
    std::vector<double> first;
    for (int i = 0; i < children; ++i) {
        const bench::ChildRun run =
            bench::runChild({self, "--first-pdf", suite.file, temp, std::to_string(suite.items)});
        first.push_back(std::atof(run.output.c_str()));
    }
    const QString path = QString::fromStdString(temp) + QStringLiteral("/page.pdf");
    long long t0 = bench::nowNs();
    if (!exportPdf(open.window, path)) {
        fail("the PDF export failed");
    }
    const double firstHere = msSince(t0);
    std::vector<double> again;
    for (int i = 0; i < repeats; ++i) {
        t0 = bench::nowNs();
        if (!exportPdf(open.window, path)) {
            fail("the PDF export failed");
        }
        again.push_back(msSince(t0));
    }
    std::printf("PDF export of every page through exportPdfTo (goal: under %.0f ms)\n",
                suite.pdfGoalMs);
    std::printf("  first in a fresh process     median %7.2f ms   (%.2f .. %.2f, %d processes;"
                " opens librsvg and cairo)\n",
                median(first), percentile(first, 0), percentile(first, 1), children);
    std::printf("  first in this process               %7.2f ms\n", firstHere);
    std::printf("  repeated                     median %7.2f ms   p95 %7.2f ms   (%d calls)\n",
                median(again), percentile(again, 0.95), repeats);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 5 && std::strcmp(argv[1], "--first-pdf") == 0) {
        return firstPdfChild(argc, argv);
    }
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 21;
    // The children are built beside this program.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string folder = self.parent_path().string();
    const Suite suites[] = {
        {"a page of six boxes (six_boxes.tonvera)", SIX_BOXES, 6, 6, 0, 1.3, 250.0},
        {"a hundred diagrams and five paragraphs on many pages (hundred_diagrams.tonvera)",
         HUNDRED_DIAGRAMS, 106, 6, 0, 1.5, 1000.0},
        {"a scale's position and its seven chord boxes (position_chords.tonvera)", POSITION_CHORDS,
         8, 1, 7, 1.3, 250.0},
    };

    std::string temp = (std::filesystem::temp_directory_path() / "arkusze_bench.XXXXXX").string();
    if (mkdtemp(temp.data()) == nullptr) {
        fail("no temporary folder");
    }
    setenv("XDG_CONFIG_HOME", (temp + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (temp + "/data").c_str(), 1);

    for (const Suite& suite : suites) {
        startUp(folder, suite, runs);
    }
    {
        QApplication app(argc, argv);
        tonvera::configureArkuszeApplication();
        for (const Suite& suite : suites) {
            std::printf("\n%s\n", suite.name);
            OpenWindow open(QString::fromStdString(suite.file),
                            QString::fromStdString(temp + "/autosave"), suite.items);
            redraw(open, suite, 300);
            if (open.window.pageView()->pageCount() > 1) {
                scrolling(open, 3);
            }
            pdfExport(open, self.string(), suite, temp, 9, suite.pdfGoalMs > 500 ? 5 : 30);
            open.window.document().clear();
        }
    }
    std::filesystem::remove_all(temp);
    return 0;
}
