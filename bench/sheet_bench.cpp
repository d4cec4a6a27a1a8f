// How long one scale sheet takes from a menu choice to its Windows-1250 bytes: the recompute
// cycle, the tablature, the twelve lines and the encoding, over all 62 scales in all 12 keys.
// Read the per-sheet time from the "per_sheet" counter (seconds per sheet). The same for the
// SVG neck diagram of tonvera-sheet --svg ("per_diagram"), whose goal is under 20 us, and for
// the A4 worksheet of tonvera-sheet --page ("per_page"), whose goal is under 100 us, and for a
// chord's voicing ("per_voicing"), whose goal is well under a millisecond.

#include "headless/headless_window.h"
#include "model/catalogue.h"
#include "model/scale_cycle.h"
#include "output/cp1250.h"
#include "output/sheet.h"
#include "output/svg_diagram.h"
#include "output/windows_text.h"
#include "output/worksheet_page.h"
#include "pipeline/chord_box.h"
#include "pipeline/diagram_drawing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace tonvera {
namespace {

constexpr int kSelections = kScaleCount * kNoteCount;

void setPerSheetCounter(benchmark::State& state, const char* name = "per_sheet") {
    state.SetItemsProcessed(state.iterations() * kSelections);
    state.counters[name] =
        benchmark::Counter(static_cast<double>(state.iterations() * kSelections),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// Every scale in every key, chosen on the window as a user would, each choice running the
/// recompute cycle; `then` sees the result.
template <class Then> void everySelection(HeadlessWindow& window, ScaleCycle& cycle, Then then) {
    for (int item = 1; item <= kScaleCount; ++item) {
        for (NoteIndex key = 0; key < kNoteCount; ++key) {
            window.setScaleItemChecked(item, true);
            window.setKeyItemChecked(key, true);
            cycle.sklecenie();
            then();
        }
    }
}

void FullSheet(benchmark::State& state) {
    HeadlessWindow window;
    ScaleCycle cycle(window);
    Cp1250Encoder encoder;
    for (auto _ : state) {
        everySelection(window, cycle, [&] {
            const TabLines tab = buildTabLines(cycle.state().KeyNotes);
            const SheetLines lines = sheetLines(window.sheetLabels(), tab);
            std::string bytes = windowsTextFile(lines, encoder);
            benchmark::DoNotOptimize(bytes);
        });
    }
    setPerSheetCounter(state);
}
BENCHMARK(FullSheet);

// The pieces on their own, to see where the time of a sheet goes.
void CycleOnly(benchmark::State& state) {
    HeadlessWindow window;
    ScaleCycle cycle(window);
    for (auto _ : state) {
        everySelection(window, cycle, [&] { benchmark::DoNotOptimize(window.label6); });
    }
    setPerSheetCounter(state);
}
BENCHMARK(CycleOnly);

void TablatureOnly(benchmark::State& state) {
    for (auto _ : state) {
        for (int item = 1; item <= kScaleCount; ++item) {
            for (NoteIndex key = 0; key < kNoteCount; ++key) {
                NoteFlags k = toFlags(scaleItem(item).pattern);
                std::rotate(k.rbegin(), k.rbegin() + key, k.rend());
                TabLines tab = buildTabLines(k);
                benchmark::DoNotOptimize(tab);
            }
        }
    }
    setPerSheetCounter(state);
}
BENCHMARK(TablatureOnly);

void EncodeOnly(benchmark::State& state) {
    const std::string text = joinLines(sheetLines({.scale = "Jońska",
                                                   .key = "C",
                                                   .intervals = "2 2 1 2 2 2 1 ",
                                                   .notes = "A  B  C  D  E  F  G  "},
                                                  TabLines{}),
                                       "\r\n");
    Cp1250Encoder encoder;
    for (auto _ : state) {
        for (int i = 0; i < kSelections; ++i) {
            std::string bytes = encoder.encode(text);
            benchmark::DoNotOptimize(bytes);
        }
    }
    setPerSheetCounter(state);
}
BENCHMARK(EncodeOnly);

// From the menu choice to the finished document, as tonvera-sheet --svg makes it: in the
// default drawing (six strings, frets 0 to 12) and in the largest one (eight strings, 24 frets,
// mirrored, interval labels).
void FullDiagram(benchmark::State& state, DiagramOptions options) {
    HeadlessWindow window;
    ScaleCycle cycle(window);
    std::size_t bytes = 0;
    for (auto _ : state) {
        everySelection(window, cycle, [&] {
            std::string svg = svgDiagram({window.sheetLabels(), cycle.state().KeyNotes,
                                          sharpSpelling(*noteByName(window.label2))},
                                         options);
            bytes += svg.size();
            benchmark::DoNotOptimize(svg);
        });
    }
    setPerSheetCounter(state, "per_diagram");
    state.counters["bytes_per_diagram"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations() * kSelections);
}
// Set by name: positional braces would break, or warn, with every field DiagramOptions gains.
DiagramOptions largestDiagram() {
    DiagramOptions o;
    o.leftHanded = true;
    o.labels = MarkLabels::Intervals;
    o.lastFret = kMaxDiagramFret;
    o.tuning = Tuning{{6, 11, 4, 9, 2, 7, 11, 4}, 8};
    return o;
}

BENCHMARK_CAPTURE(FullDiagram, Default, DiagramOptions{});
BENCHMARK_CAPTURE(FullDiagram, EightStrings24FretsLeftIntervals, largestDiagram());

DiagramOptions boxOfFrets5To9() {
    DiagramOptions o;
    o.firstFret = 5;
    o.lastFret = 9;
    return o;
}
BENCHMARK_CAPTURE(FullDiagram, FretsFiveToNine, boxOfFrets5To9());

// The whole road as tonvera-sheet --svg and the worksheet program take it: a request of typed
// values (every scale in every key, the key as typed) to the document, the window's cycle run
// for each.
void DiagramRequestToDocument(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int item = 1; item <= kScaleCount; ++item) {
            for (NoteIndex key = 0; key < kNoteCount; ++key) {
                DiagramRequest request;
                request.scale = ScaleInKey{item, sharpSpelling(key)};
                std::string svg = diagramSvg(request);
                bytes += svg.size();
                benchmark::DoNotOptimize(svg);
            }
        }
    }
    setPerSheetCounter(state, "per_diagram");
    state.counters["bytes_per_diagram"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations() * kSelections);
}
BENCHMARK(DiagramRequestToDocument);

// A chord's voicing found as --chord-box finds it, over the 12 roots of the seven kinds of
// seventh chord a major or minor scale stacks: the lowest on the neck, and inside a four-fret
// window. Goal: well under a millisecond ("per_voicing").
void ChordVoicings(benchmark::State& state, VoicingArea area) {
    constexpr std::array<ChordStack, 7> kKinds = {
        {{4, 7, 11}, {3, 7, 10}, {4, 7, 10}, {3, 6, 10}, {3, 7, 11}, {4, 8, 11}, {3, 6, 9}}};
    int found = 0;
    for (auto _ : state) {
        for (const ChordStack& kind : kKinds) {
            for (NoteIndex root = 0; root < kNoteCount; ++root) {
                const auto voicing = findVoicing(chordSound(ChordSymbol{sharpSpelling(root), kind}),
                                                 standardTuning(), area);
                found += voicing ? 1 : 0;
                benchmark::DoNotOptimize(voicing);
            }
        }
    }
    const auto voicings = static_cast<double>(state.iterations()) * kKinds.size() * kNoteCount;
    state.counters["per_voicing"] =
        benchmark::Counter(voicings, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["found"] = found / voicings;
}
BENCHMARK_CAPTURE(ChordVoicings, LowestOnTheNeck, VoicingArea{});
BENCHMARK_CAPTURE(ChordVoicings, InsideFrets5To8, VoicingArea{5, 8, std::nullopt});

// A worksheet as tonvera-sheet --page a4 makes it: `perPage` scales chosen one after another
// on the window, each running the recompute cycle, then the page's bytes. Every scale in every
// key comes once in each pass.
void FullPage(benchmark::State& state, DiagramOptions options, int perPage) {
    std::size_t bytes = 0;
    std::int64_t pages = 0;
    for (auto _ : state) {
        for (int first = 0; first < kSelections; first += perPage) {
            std::vector<PageItem> diagrams;
            for (int i = first; i < std::min(first + perPage, kSelections); ++i) {
                HeadlessWindow window;
                ScaleCycle cycle(window);
                window.setScaleItemChecked(i / kNoteCount + 1, true);
                window.setKeyItemChecked(i % kNoteCount, true);
                cycle.sklecenie();
                diagrams.emplace_back(PageDiagram{
                    {window.sheetLabels(), cycle.state().KeyNotes, sharpSpelling(i % kNoteCount)},
                    options,
                    {}});
            }
            WorksheetPages laid = worksheetPages({}, "Skale na lekcję", diagrams);
            if (laid.pages.size() != 1) {
                // Timing two pages would not time the page this measures.
                state.SkipWithError("a page holds fewer diagrams than perPage");
                return;
            }
            const WorksheetPage& page = laid.pages.front();
            bytes += page.svg.size();
            ++pages;
            benchmark::DoNotOptimize(page.svg);
        }
    }
    state.counters["per_page"] = benchmark::Counter(
        static_cast<double>(pages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_page"] = static_cast<double>(bytes) / static_cast<double>(pages);
}
BENCHMARK_CAPTURE(FullPage, FourTwelveFretDiagrams, DiagramOptions{}, 4);
// A titled page holds six of these boxes, whatever the scale's header.
BENCHMARK_CAPTURE(FullPage, SixBoxes, boxOfFrets5To9(), 6);

} // namespace
} // namespace tonvera

BENCHMARK_MAIN();
