#pragma once
// tonvera-sheet's command line read into what it is to do, every word checked and every name
// looked up, before anything is written.

#include "pipeline/performance.h"
#include "pipeline/worksheet.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tonvera {

enum class Task {
    Sheet,
    Diagram,
    List,
    Help,
    Version,
    Page,
    Blank,
    Find,
    Chords,
    Midi,
    Wav,
    Worksheet
};

struct Request {
    Task task = Task::Sheet;
    bool cp1250 = false;
    NoteNaming naming = NoteNaming::English;
    DiagramRequest diagram;          ///< the sheet's scale, --svg and --blank
    Worksheet page;                  ///< --page
    std::optional<PlayRequest> play; ///< --midi and --wav
    std::optional<std::string_view> soundFont;
    std::vector<std::string_view> notes; ///< --find's notes, as typed
    std::string_view worksheetFile;      ///< --worksheet's file, "-" for standard input
    bool pdf = false;                    ///< --worksheet and --page: the pages as a PDF
    int pageNumber = 0;                  ///< --page-number, from 1; 0 when not given
};

/// Throws RequestError for the first word that cannot be carried out. `outIsTerminal` refuses
/// the binary files of --midi, --wav and --pdf.
[[nodiscard]] Request readCommandLine(std::span<const std::string_view> args, bool outIsTerminal);

} // namespace tonvera
