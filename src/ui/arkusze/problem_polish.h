#pragma once
// Why the program refuses something, in Polish, and in the window's terms: a worksheet file's
// line, a diagram that cannot be drawn, a tuning typed in the editor. The pipeline keeps the
// facts (RequestProblem, TuningProblem); tonvera-sheet says them in English, this in Polish.

#include "pipeline/request_error.h"
#include "pipeline/worksheet_file.h"

#include <QString>

namespace tonvera {

/// What is wrong with a request, as a phrase that starts in lower case and ends without a full
/// stop, for "Wiersz 3: nieznana skala „Nieznana”". A reason of tonvera-sheet's own command
/// line, which the window never meets, keeps its English message.
[[nodiscard]] QString problemPolish(const RequestError& error);
[[nodiscard]] QString problemPolish(const WorksheetFileError& error);

/// `n` with the noun in the form Polish counts it in: "1 dźwięk", "3 dźwięki", "5 dźwięków",
/// "22 dźwięki", "12 dźwięków".
[[nodiscard]] QString counted(int n, const QString& one, const QString& few, const QString& many);

/// What is wrong with a typed tuning, as a phrase like problemPolish's.
[[nodiscard]] QString tuningProblemPolish(const TuningProblem& problem);

/// Why a diagram or a page cannot be drawn, as a sentence: problemPolish's phrase with a capital
/// and a full stop.
[[nodiscard]] QString refusalSentence(const RequestError& error);

} // namespace tonvera
