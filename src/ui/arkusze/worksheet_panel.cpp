/*
 * Builds the panel once in the constructor, then keeps its widgets and the WorksheetDocument in
 * step. Edits go out through the document's own calls, which may refuse them; a refusal leaves the
 * panel as refused(). The way back is by signal: pageChanged runs showPage and selectionChanged
 * runs showSelection, and both read the document afresh. These two write to the very widgets that
 * report edits, so list_ and text_ have their signals blocked while they are filled. Buttons
 * trigger shared actions, and their enabled state comes in through followCommands.
 */
#include "worksheet_panel.h"

#include "chord_box_editor.h"
#include "diagram_editor.h"
#include "diagram_list.h"
#include "diagram_text.h"
#include "guarded_command.h"
#include "window_commands.h"
#include "worksheet_document.h"

#include "output/paper.h"
#include "pipeline/one_line_text.h"
#include "pipeline/worksheet_file.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace tonvera {

namespace {

// The click is tied to the action, but the action's enabled state is not tied to the button:
// followCommands has to copy it. The button has no parent here; the layout it ends up in gives it
// one.
QPushButton* button(const QString& text, const QString& accessibleName, QAction* action) {
    auto* b = new QPushButton(text);
    b->setAccessibleName(accessibleName);
    // The style's least width for a button (some 80 pixels) would keep a row of five wider than
    // a narrow window's panel; given room, a button is as wide as the style makes it.
    const QFontMetrics metrics(b->font());
    // An explicit minimum takes the place of the style's least width in a layout. The "&" marks a
    // mnemonic and is not drawn, so "Po&wiel" is measured as "Powiel"; two font heights leave room
    // for the frame around the text.
    b->setMinimumWidth(metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) +
                       2 * metrics.height());
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    return b;
}

} // namespace

// Both references are kept, so the document and the commands must outlive the panel. All widgets
// are made before the first showPage and showSelection, which use nearly all of them.
WorksheetPanel::WorksheetPanel(WorksheetDocument& document, const WindowCommands& commands)
    : document_(document), commands_(commands) {
    auto* layout = new QVBoxLayout(this);

    auto* sheet = new QGroupBox(QStringLiteral("Arkusz"));
    auto* sheetForm = new QFormLayout(sheet);
    title_ = new QLineEdit;
    title_->setAccessibleName(QStringLiteral("Tytuł arkusza"));
    title_->setPlaceholderText(QStringLiteral("bez tytułu"));
    paper_ = new QComboBox;
    // Each item carries its paper, so that no index stands for one.
    for (const PaperRow& row : kPapers) {
        // The paper is stored as an int because showPage looks it up with findData as an int, and
        // the handler below casts it back; the three places must agree.
        paper_->addItem(QString::fromUtf8(row.name), static_cast<int>(row.paper));
    }
    paper_->setAccessibleName(QStringLiteral("Papier"));
    orientation_ = new QComboBox;
    orientation_->addItem(QStringLiteral("pionowa"), false);
    orientation_->addItem(QStringLiteral("pozioma"), true);
    orientation_->setAccessibleName(QStringLiteral("Orientacja papieru"));
    sheetForm->addRow(QStringLiteral("&Tytuł:"), title_);
    sheetForm->addRow(QStringLiteral("P&apier:"), paper_);
    sheetForm->addRow(QStringLiteral("Orienta&cja:"), orientation_);
    layout->addWidget(sheet);
    // textChanged, not textEdited: the field's own Ctrl+Z changes the text without an edit,
    // and the page must follow it. Text set from the page is the page's already.
    connect(title_, &QLineEdit::textChanged, this, [this](const QString& text) {
        runGuarded(this, QStringLiteral("Tytuł"), [this, text] {
            if (const EditResult result = document_.setTitle(text); result.wasRefused()) {
                // Refused where it is typed: the field goes back to the title the page has.
                emit refused(result.reason());
                title_->setText(QString::fromStdString(document_.worksheet().title));
            }
        });
    });
    // Unlike currentIndexChanged, activated comes only from the user's choice. That is why
    // showPage can set the index without a blocker and without asking the document for a change.
    connect(paper_, &QComboBox::activated, this, [this](int index) {
        runGuarded(this, QStringLiteral("Papier"), [this, index] {
            const auto paper = static_cast<Paper>(paper_->itemData(index).toInt());
            if (const EditResult result = document_.setPaper(paper); result.wasRefused()) {
                emit refused(result.reason());
                // The box already shows the refused paper, so it is set again from the document.
                showPage();
            }
        });
    });
    connect(orientation_, &QComboBox::activated, this, [this](int index) {
        runGuarded(this, QStringLiteral("Orientacja"), [this, index] {
            const bool landscape = orientation_->itemData(index).toBool();
            if (const EditResult result = document_.setLandscape(landscape); result.wasRefused()) {
                emit refused(result.reason());
                showPage();
            }
        });
    });

    auto* diagrams = new QGroupBox(QStringLiteral("Zawartość"));
    auto* diagramsLayout = new QVBoxLayout(diagrams);
    list_ = new DiagramList;
    list_->setAccessibleName(QStringLiteral("Zawartość arkusza"));
    diagramsLayout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    addButton_ = button(QStringLiteral("&Dodaj"), QStringLiteral("Dodaj diagram"),
                        commands_[Command::AddDiagram]);
    duplicateButton_ = button(QStringLiteral("Po&wiel"), QStringLiteral("Powiel wybrany element"),
                              commands_[Command::Duplicate]);
    removeButton_ = button(QStringLiteral("&Usuń"), QStringLiteral("Usuń wybrany element"),
                           commands_[Command::Remove]);
    upButton_ = button(QStringLiteral("W &górę"), QStringLiteral("Przesuń w górę"),
                       commands_[Command::MoveUp]);
    downButton_ = button(QStringLiteral("W d&ół"), QStringLiteral("Przesuń w dół"),
                         commands_[Command::MoveDown]);
    for (QPushButton* b : {addButton_, duplicateButton_, removeButton_, upButton_, downButton_}) {
        buttons->addWidget(b);
    }
    diagramsLayout->addLayout(buttons);
    auto* moreButtons = new QHBoxLayout;
    textButton_ = button(QStringLiteral("Dodaj t&ekst"), QStringLiteral("Dodaj tekst"),
                         commands_[Command::AddText]);
    breakButton_ = button(QStringLiteral("Nowa strona"), QStringLiteral("Dodaj nową stronę"),
                          commands_[Command::AddPageBreak]);
    chordsButton_ = button(QStringLiteral("Akord&y skali"), QStringLiteral("Dodaj akordy skali"),
                           commands_[Command::AddScaleChords]);
    moreButtons->addWidget(textButton_);
    moreButtons->addWidget(breakButton_);
    moreButtons->addWidget(chordsButton_);
    moreButtons->addStretch();
    diagramsLayout->addLayout(moreButtons);
    // Said where the teacher looks, not only in a tooltip: why no diagram can be added.
    cannotAddNote_ = new QLabel;
    cannotAddNote_->setWordWrap(true);
    // Stays hidden until followCommands is told that no diagram can be added.
    cannotAddNote_->hide();
    diagramsLayout->addWidget(cannotAddNote_);
    // The only part with a stretch factor, so spare height goes to the list, not to the forms
    // above and below it.
    layout->addWidget(diagrams, 1);

    chosen_ = new QGroupBox(QStringLiteral("Wybrany diagram"));
    auto* chosenLayout = new QVBoxLayout(chosen_);
    // One editor shown at a time, each as tall as it is: a chord box's short one keeps the
    // buttons under it, not under the room a scale's would take, as a stack would.
    auto* editors = new QWidget;
    auto* editorsLayout = new QVBoxLayout(editors);
    editorsLayout->setContentsMargins(0, 0, 0, 0);
    chosenLayout->addWidget(editors);
    editor_ = new DiagramEditor;
    // The order in editors_ is what showSelection counts on: 0 the diagram editor, 1 the
    // paragraph, 2 the page break's note, 3 the chord box. An editor put in between would shift
    // the numbers passed to showEditor.
    editors_ = {editor_};
    editorsLayout->addWidget(editor_);
    auto* paragraph = new QWidget;
    auto* paragraphForm = new QFormLayout(paragraph);
    paragraphForm->setContentsMargins(0, 0, 0, 0);
    text_ = new QLineEdit;
    text_->setAccessibleName(QStringLiteral("Tekst akapitu"));
    paragraphForm->addRow(QStringLiteral("Te&kst:"), text_);
    auto* wraps = new QLabel(QStringLiteral("Akapit biegnie przez całą szerokość strony i "
                                            "zawija się sam."));
    wraps->setWordWrap(true);
    paragraphForm->addRow(wraps);
    editors_.push_back(paragraph);
    editorsLayout->addWidget(paragraph);
    auto* pageBreak = new QLabel(QStringLiteral("Od tego miejsca zaczyna się nowa strona."));
    pageBreak->setWordWrap(true);
    pageBreak->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    editors_.push_back(pageBreak);
    editorsLayout->addWidget(pageBreak);
    chordBoxEditor_ = new ChordBoxEditor;
    editors_.push_back(chordBoxEditor_);
    editorsLayout->addWidget(chordBoxEditor_);
    // A scale and a chord box are both heard: the buttons stand under either's editor.
    sound_ = new QWidget;
    auto* sound = new QHBoxLayout(sound_);
    sound->setContentsMargins(0, 0, 0, 0);
    playButton_ = button(QStringLiteral("&Zagraj"), QStringLiteral("Zagraj wybrany diagram"),
                         commands_[Command::Play]);
    stopButton_ = button(QStringLiteral("Za&trzymaj"), QStringLiteral("Zatrzymaj granie"),
                         commands_[Command::Stop]);
    sound->addWidget(playButton_);
    sound->addWidget(stopButton_);
    sound->addStretch();
    chosenLayout->addWidget(sound_);
    // Takes the height left over, so the sound buttons stay right under a short editor.
    chosenLayout->addStretch();
    layout->addWidget(chosen_);
    // textChanged, as the title: the field's own undo changes the text too.
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) {
        runGuarded(this, QStringLiteral("Tekst"), [this, text] {
            // The field can change while no paragraph is chosen. Without this check the text would
            // be sent to whatever item is selected, or to none.
            if (document_.selectedText() == nullptr) {
                return;
            }
            // An emptied field is refused, but kept as it is while the user types on.
            if (const EditResult result = document_.changeText(document_.selected(), text);
                result.wasRefused()) {
                emit refused(result.reason());
            }
        });
    });
    // Comes on Enter or when the field loses focus, and settles what the handler above left open.
    // If the page has "Refren" and the user empties the field, the change is refused and the field
    // stays empty; on leaving it, "Refren" comes back.
    connect(text_, &QLineEdit::editingFinished, this, [this] {
        if (const WorksheetText* chosen = document_.selectedText();
            chosen != nullptr && oneLineText(text_->text().toStdString()) != chosen->text) {
            // Without the blocker, putting the page's text back would count as typing and go to
            // the document as a change.
            const QSignalBlocker block(text_);
            text_->setText(QString::fromStdString(chosen->text));
        }
    });

    connect(&document_, &WorksheetDocument::pageChanged, this, &WorksheetPanel::showPage);
    connect(&document_, &WorksheetDocument::selectionChanged, this, &WorksheetPanel::showSelection);
    // The row is passed on as the item's index, including -1 when no row is current.
    connect(list_, &QListWidget::currentRowChanged, this,
            guarded(this, QStringLiteral("Lista diagramów"),
                    [this] { document_.select(list_->currentRow()); }));
    connect(list_, &DiagramList::moveRequested, this, [this](int from, int to) {
        runGuarded(this, QStringLiteral("Przesuń diagram"),
                   [this, from, to] { document_.moveItem(from, to); });
    });
    // The proposal is applied to the item selected when the signal arrives, as it carries no index
    // of its own.
    connect(editor_, &DiagramEditor::proposed, this, [this](const DiagramRequest& diagram) {
        runGuarded(this, QStringLiteral("Wybrany diagram"), [this, diagram] {
            const EditResult result = document_.changeDiagram(document_.selected(), diagram);
            if (result.wasRefused()) {
                emit refused(result.reason());
                // The editor goes back to what the page holds.
                showSelection();
            }
        });
    });
    connect(editor_, &DiagramEditor::refused, this, &WorksheetPanel::refused);
    // A chord box travels as a DiagramRequest too, so it takes the same changeDiagram call as a
    // scale and the same way back after a refusal.
    connect(
        chordBoxEditor_, &ChordBoxEditor::proposed, this, [this](const DiagramRequest& diagram) {
            runGuarded(this, QStringLiteral("Wybrany akord"), [this, diagram] {
                const EditResult result = document_.changeDiagram(document_.selected(), diagram);
                if (result.wasRefused()) {
                    emit refused(result.reason());
                    showSelection();
                }
            });
        });
    connect(chordBoxEditor_, &ChordBoxEditor::refused, this, &WorksheetPanel::refused);
    // The signals connected above tell only of later changes, so the present state is read here by
    // hand. The page goes first, since a row must exist before it can be made current.
    showPage();
    showSelection();
}

void WorksheetPanel::showPage() {
    const Worksheet& worksheet = document_.worksheet();
    {
        // clear() and the refilling change the current row. Unblocked, each such change would
        // reach document_.select() and lose the selection that is restored below.
        const QSignalBlocker block(list_);
        list_->clear();
        for (const WorksheetItem& item : worksheet.items) {
            list_->addItem(itemCaption(item));
        }
        // Rows are added one for each item in the same order, so the document's index is the row;
        // -1 leaves no row current.
        list_->setCurrentRow(document_.selected());
    }
    // The field keeps what is being typed (a space before the next word) while it means the
    // title the page has.
    if (worksheetTitle(title_->text().toStdString()) != worksheet.title) {
        // Not reached while the user types "Gamy " on the way to "Gamy durowe", if the page has
        // "Gamy". Setting the text there would drop the space, move the cursor and clear the
        // field's undo history.
        title_->setText(QString::fromStdString(worksheet.title));
    }
    paper_->setCurrentIndex(paper_->findData(static_cast<int>(worksheet.paper)));
    orientation_->setCurrentIndex(orientation_->findData(worksheet.landscape));
}

// Asks isHidden(), not isVisible(): before the window is shown isVisible() is false for every
// editor, and none would then be hidden. With `shown` 1 and editor 0 on view, editor 0 is hidden,
// editor 1 shown, and 2 and 3 are left alone.
void WorksheetPanel::showEditor(std::size_t shown) {
    for (std::size_t i = 0; i < editors_.size(); ++i) {
        // Only a change: showing or hiding lays the panel out again.
        if (editors_[i]->isHidden() == (i == shown)) {
            editors_[i]->setVisible(i == shown);
        }
    }
}

// Sorts the selection into four cases: a chord box, a paragraph, a page break (an index with
// neither diagram nor text), and a scale diagram. No selection shares the last case, with its
// editor disabled.
void WorksheetPanel::showSelection() {
    {
        const QSignalBlocker block(list_);
        list_->setCurrentRow(document_.selected());
    }
    const DiagramRequest* chosen = document_.selectedDiagram();
    const WorksheetText* text = document_.selectedText();
    const bool box = chosen != nullptr && chosen->chordBox.has_value();
    editor_->setEnabled(chosen != nullptr && !box);
    if (chosen != nullptr && !box) {
        editor_->showDiagram(*chosen);
    }
    if (box) {
        chordBoxEditor_->showDiagram(*chosen);
    }
    // A page break has an index but neither pointer, so the sound buttons go away; with nothing
    // selected (index below 0) they stay, under the disabled diagram editor.
    sound_->setVisible(text == nullptr && (chosen != nullptr || document_.selected() < 0));
    if (box) {
        showEditor(3);
        chosen_->setTitle(QStringLiteral("Wybrany akord"));
    } else if (text != nullptr) {
        showEditor(1);
        chosen_->setTitle(QStringLiteral("Wybrany tekst"));
        // The field keeps what is being typed while it means the text the page has.
        if (oneLineText(text_->text().toStdString()) != text->text) {
            // Showing another paragraph must not be taken for an edit of it.
            const QSignalBlocker block(text_);
            text_->setText(QString::fromStdString(text->text));
        }
    } else if (chosen == nullptr && document_.selected() >= 0) {
        showEditor(2);
        chosen_->setTitle(QStringLiteral("Nowa strona"));
    } else {
        showEditor(0);
        chosen_->setTitle(QStringLiteral("Wybrany diagram"));
    }
}

// Has to be called again whenever a command is enabled or disabled, after the actions themselves
// are up to date, because the buttons read them only here.
void WorksheetPanel::followCommands(bool canAdd, bool canDuplicate, const QString& whyNot) {
    for (auto [b, c] :
         {std::pair{removeButton_, Command::Remove}, std::pair{upButton_, Command::MoveUp},
          std::pair{downButton_, Command::MoveDown}, std::pair{playButton_, Command::Play},
          std::pair{textButton_, Command::AddText}, std::pair{breakButton_, Command::AddPageBreak},
          std::pair{stopButton_, Command::Stop},
          std::pair{chordsButton_, Command::AddScaleChords}}) {
        b->setEnabled(commands_[c]->isEnabled());
    }
    addButton_->setEnabled(canAdd);
    // Needs both: the command may be enabled for the chosen item while canDuplicate still forbids
    // a copy.
    duplicateButton_->setEnabled(canDuplicate && commands_[Command::Duplicate]->isEnabled());
    addButton_->setToolTip(whyNot);
    cannotAddNote_->setText(whyNot);
    // Follows canAdd alone, so a refused duplicate shows no note by itself.
    cannotAddNote_->setVisible(!canAdd);
}

} // namespace tonvera
