#pragma once
// The worksheet window's commands: each named as its menu names it, with its keys, made once
// and reached by what it does, so that the menus, the buttons and the tests share one action.

#include <QKeySequence>

#include <array>
#include <cstddef>
#include <string_view>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace tonvera {

enum class Command {
    New,
    Open,
    Save,
    SaveAs,
    ExportPdf,
    ExportSvg,
    ExportPng,
    Print,
    Quit,
    Undo,
    Redo,
    AddDiagram,
    Duplicate,
    AddPositions,
    AddChord,
    AddScaleChords,
    AddScaleSevenths,
    AddText,
    AddPageBreak,
    Remove,
    MoveUp,
    MoveDown,
    ZoomIn,
    ZoomOut,
    FitPage,
    FindScale,
    About,
    Play,
    Stop,
};

struct CommandRow {
    Command command;
    std::string_view text; ///< as the menu shows it, UTF-8
    /// The desktop's own keys for it, or, when it has none, `keys`.
    QKeySequence::StandardKey standardKeys = QKeySequence::UnknownKey;
    std::string_view keys = {};
};

// Undo and redo are the window's own rather than the stack's, whose texts would read
// "Cofnij Dodaj diagram"; the menu says just what the key does. Ctrl+Shift+Z, not the
// desktop's redo key, which is Ctrl+Y under some styles and Ctrl+Shift+Z under others.
inline constexpr std::array kCommands = {
    CommandRow{Command::New, "Nowy", QKeySequence::New},
    CommandRow{Command::Open, "Otwórz...", QKeySequence::Open},
    CommandRow{Command::Save, "Zapisz", QKeySequence::Save},
    CommandRow{Command::SaveAs, "Zapisz jako...", QKeySequence::UnknownKey, "Ctrl+Shift+S"},
    CommandRow{Command::ExportPdf, "Eksportuj do PDF...", QKeySequence::UnknownKey, "Ctrl+E"},
    CommandRow{Command::ExportSvg, "Eksportuj do SVG..."},
    CommandRow{Command::ExportPng, "Eksportuj do PNG..."},
    CommandRow{Command::Print, "Drukuj...", QKeySequence::Print},
    CommandRow{Command::Quit, "Zakończ", QKeySequence::UnknownKey, "Ctrl+Q"},
    CommandRow{Command::Undo, "Cofnij", QKeySequence::Undo},
    CommandRow{Command::Redo, "Ponów", QKeySequence::UnknownKey, "Ctrl+Shift+Z"},
    CommandRow{Command::AddDiagram, "Dodaj diagram", QKeySequence::UnknownKey, "Ctrl+Shift+N"},
    CommandRow{Command::Duplicate, "Powiel", QKeySequence::UnknownKey, "Ctrl+D"},
    CommandRow{Command::AddPositions, "Dodaj wszystkie pozycje"},
    CommandRow{Command::AddChord, "Dodaj akord", QKeySequence::UnknownKey, "Ctrl+Shift+K"},
    CommandRow{Command::AddScaleChords, "Dodaj akordy skali"},
    CommandRow{Command::AddScaleSevenths, "Dodaj czterodźwięki skali"},
    CommandRow{Command::AddText, "Dodaj tekst", QKeySequence::UnknownKey, "Ctrl+Shift+T"},
    CommandRow{Command::AddPageBreak, "Dodaj nową stronę", QKeySequence::UnknownKey, "Ctrl+Return"},
    CommandRow{Command::Remove, "Usuń", QKeySequence::Delete},
    CommandRow{Command::MoveUp, "Przesuń w górę", QKeySequence::UnknownKey, "Ctrl+Up"},
    CommandRow{Command::MoveDown, "Przesuń w dół", QKeySequence::UnknownKey, "Ctrl+Down"},
    CommandRow{Command::ZoomIn, "Powiększ", QKeySequence::ZoomIn},
    CommandRow{Command::ZoomOut, "Pomniejsz", QKeySequence::ZoomOut},
    CommandRow{Command::FitPage, "Cała strona", QKeySequence::UnknownKey, "Ctrl+0"},
    CommandRow{Command::FindScale, "Znajdź skalę", QKeySequence::Find},
    CommandRow{Command::About, "O programie"},
    CommandRow{Command::Play, "Zagraj"},
    CommandRow{Command::Stop, "Zatrzymaj"},
};

/// The window's actions, one for each command, owned by the window.
class WindowCommands {
public:
    /// Makes every command's action but those `adopt` is given.
    explicit WindowCommands(QObject* owner);

    [[nodiscard]] QAction* operator[](Command command) const {
        return actions_[static_cast<std::size_t>(command)];
    }
    /// Takes `action`, made elsewhere (a dock's own toggle), as `command`'s, named and keyed as
    /// the table says.
    void adopt(Command command, QAction* action);

    /// The menu bar: Plik (with `recentFiles` after Otwórz), Edycja, Widok and Pomoc.
    void fillMenuBar(QMenuBar* bar, QMenu* recentFiles) const;

private:
    std::array<QAction*, kCommands.size()> actions_{};
};

} // namespace tonvera
