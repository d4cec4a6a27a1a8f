/*
 * Builds the window's actions from the kCommands table and hangs them in the menu bar. The
 * constructor makes one action for each row but FindScale, and adopt puts an action made elsewhere
 * into a slot; both go through name, so text and keys come from the table either way. Slots in
 * actions_ are found by the command's enumeration value, which holds only while the rows keep the
 * enumeration's order. fillMenuBar then reads the slots, so adopt has to come before it.
 */
#include "window_commands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>
#include <optional>

namespace tonvera {

namespace {

// The table is in the order of the enumeration, so that a command finds its row by its value.
constexpr bool tableInOrder() {
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        if (static_cast<std::size_t>(kCommands[i].command) != i) {
            return false;
        }
    }
    return true;
}
// A row out of place stops the build: Command::Open has the value 1, so its row must be
// kCommands[1].
static_assert(tableInOrder());

void name(QAction* action, const CommandRow& row) {
    action->setText(QString::fromUtf8(row.text.data(), static_cast<qsizetype>(row.text.size())));
    // A row with neither standard keys nor `keys`, such as ExportSvg, gives an empty sequence,
    // which also clears keys an adopted action came with.
    action->setShortcut(row.standardKeys != QKeySequence::UnknownKey
                            ? QKeySequence(row.standardKeys)
                            : QKeySequence(QString::fromLatin1(
                                  row.keys.data(), static_cast<qsizetype>(row.keys.size()))));
}

} // namespace

WindowCommands::WindowCommands(QObject* owner) {
    for (const CommandRow& row : kCommands) {
        // The slot stays null until adopt is called for it.
        if (row.command == Command::FindScale) {
            continue; // the dock's own
        }
        auto* action = new QAction(owner);
        name(action, row);
        actions_[static_cast<std::size_t>(row.command)] = action;
    }
}

void WindowCommands::adopt(Command command, QAction* action) {
    name(action, kCommands[static_cast<std::size_t>(command)]);
    actions_[static_cast<std::size_t>(command)] = action;
}

void WindowCommands::fillMenuBar(QMenuBar* bar, QMenu* recentFiles) const {
    constexpr std::nullopt_t separator = std::nullopt;
    const auto fill = [this](QMenu* menu, std::initializer_list<std::optional<Command>> items) {
        for (const std::optional<Command>& c : items) {
            if (c) {
                menu->addAction((*this)[*c]);
            } else {
                menu->addSeparator();
            }
        }
    };
    QMenu* file = bar->addMenu(QStringLiteral("&Plik"));
    fill(file, {Command::New, Command::Open});
    file->addMenu(recentFiles);
    // The recent files are a submenu and no Command, so Plik is filled in two calls around it.
    // Play and Stop have actions but no place in these menus.
    fill(file, {separator, Command::Save, Command::SaveAs, separator, Command::ExportPdf,
                Command::ExportSvg, Command::ExportPng, Command::Print, separator, Command::Quit});
    fill(bar->addMenu(QStringLiteral("&Edycja")),
         {Command::Undo, Command::Redo, separator, Command::AddDiagram, Command::Duplicate,
          Command::AddPositions, Command::AddChord, Command::AddScaleChords,
          Command::AddScaleSevenths, Command::AddText, Command::AddPageBreak, Command::Remove,
          Command::MoveUp, Command::MoveDown});
    fill(bar->addMenu(QStringLiteral("&Widok")),
         {Command::ZoomIn, Command::ZoomOut, Command::FitPage, separator, Command::FindScale});
    fill(bar->addMenu(QStringLiteral("P&omoc")), {Command::About});
}

} // namespace tonvera
