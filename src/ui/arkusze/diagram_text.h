#pragma once
// How the program names a worksheet's items and a diagram's choices in Polish: the rows of the
// list, the keys and tunings of the editor.

#include "pipeline/diagram_request.h"
#include "pipeline/scale_lookup.h"
#include "pipeline/worksheet.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tonvera {

/// One row of the list: "Dorycka D — progi 5..9", "Pusty gryf — progi 0..4 — „ćwiczenie 3”".
[[nodiscard]] QString diagramCaption(const DiagramRequest& diagram);

/// One row of the list for any item: a diagram as diagramCaption, "Tekst: Zagraj …", or
/// "— nowa strona —".
[[nodiscard]] QString itemCaption(const WorksheetItem& item);

/// The keys the editor offers, each letter's natural first: C, C#, D, Db, D# …, B, Bb.
[[nodiscard]] const std::vector<SpelledNote>& offeredKeys();

/// A tuning named for the editor, as a request holds it.
struct NamedTuning {
    QString name;
    std::optional<TypedTuning> tuning; ///< none for standard tuning, which a request leaves unset
};
[[nodiscard]] const std::vector<NamedTuning>& offeredTunings();

/// The strings of `tuning` as findTuning reads them back in `naming`: "D,A,D,G,B,E".
[[nodiscard]] QString tuningText(const TypedTuning& tuning, NoteNaming naming);

} // namespace tonvera
