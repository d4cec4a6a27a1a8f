#pragma once
// Work an earlier run left unsaved, offered back at the start: taken back as far as it can be
// drawn, with what is left out named by its line, and never dropped without being kept whole.

class QWidget;

namespace tonvera {

class Autosave;
class WorksheetDocument;

/// When an earlier run left unsaved work behind, asks over `parent` whether to take it back into
/// `document`.
void offerRecovery(QWidget* parent, Autosave& autosave, WorksheetDocument& document);

} // namespace tonvera
