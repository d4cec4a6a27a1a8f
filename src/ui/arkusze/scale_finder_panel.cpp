/*
 * Lets the user name a set of notes, with twelve toggle buttons or as text, and lists the scales
 * that hold them. Both inputs meet in wanted_, a set with one bit per NoteIndex: noteClicked()
 * builds it from the buttons and rewrites the text, notesTyped() parses the text and sets the
 * buttons. search() then fills matches_ and adds a row for each match. A row stores its index into
 * matches_, so rows and matches must be replaced together. choose() turns a clicked or entered row
 * into the chosen() signal.
 */
#include "scale_finder_panel.h"

#include "model/catalogue.h"
#include "pipeline/found_scale.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tonvera {

namespace {

/// The twelve notes from C, as a keyboard lays them out: naturals below, sharps above between
/// them, each two half-columns wide.
struct KeyPlace {
    NoteIndex note;
    int row;
    int halfColumn;
};
// Note numbers count from A = 0, so C is 3, while the table's order starts at C. Naturals sit on
// even half-columns and sharps on odd ones; E at 4 and F at 6 have no sharp between them, so no
// key starts at 5.
constexpr std::array<KeyPlace, kNoteCount> kKeyboard = {{
    {3, 1, 0},  // C
    {4, 0, 1},  // C#
    {5, 1, 2},  // D
    {6, 0, 3},  // D#
    {7, 1, 4},  // E
    {8, 1, 6},  // F
    {9, 0, 7},  // F#
    {10, 1, 8}, // G
    {11, 0, 9}, // G#
    {0, 1, 10}, // A
    {1, 0, 11}, // A#
    {2, 1, 12}, // B
}};

constexpr int kMatchRole = Qt::UserRole;

QString nameOf(SpelledNote note, NoteNaming naming) {
    return QString::fromStdString(noteName(note, naming));
}

std::optional<SpelledNote> readNote(const QString& word, NoteNaming naming) {
    const std::string text = word.toStdString();
    if (auto note = parseNoteName(text, naming)) {
        return note;
    }
    // A name only the other language has ("Fis" among English names, "F#" among Polish ones)
    // means what it says; one both have ("B") follows the chosen names.
    return parseNoteName(text,
                         naming == NoteNaming::English ? NoteNaming::Polish : NoteNaming::English);
}

} // namespace

ScaleFinderPanel::ScaleFinderPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);

    auto* typed = new QHBoxLayout;
    notes_ = new QLineEdit;
    notes_->setAccessibleName(QStringLiteral("Dźwięki do znalezienia"));
    notes_->setPlaceholderText(QStringLiteral("np. C E G"));
    auto* notesLabel = new QLabel(QStringLiteral("&Dźwięki:"));
    notesLabel->setBuddy(notes_);
    naming_ = new QComboBox;
    naming_->addItems({QStringLiteral("angielskie"), QStringLiteral("polskie")});
    naming_->setAccessibleName(QStringLiteral("Nazwy dźwięków w szukaniu"));
    naming_->setToolTip(QStringLiteral("Nazwy dźwięków"));
    typed->addWidget(notesLabel);
    typed->addWidget(notes_, 1);
    typed->addWidget(naming_);
    layout->addLayout(typed);

    auto* keyboard = new QGridLayout;
    keyboard->setSpacing(2);
    for (const KeyPlace& place : kKeyboard) {
        auto* b = new QToolButton;
        b->setCheckable(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setProperty("note", place.note);
        noteButtons_[static_cast<std::size_t>(place.note)] = b;
        keyboard->addWidget(b, place.row, place.halfColumn, 1, 2);
        // clicked() comes only from the user. toggled() would also fire when notesTyped() sets the
        // buttons, and would rewrite the text during typing.
        connect(b, &QToolButton::clicked, this, &ScaleFinderPanel::noteClicked);
        // Some colour schemes draw a checked button barely darker: the bold name tells in all.
        connect(b, &QToolButton::toggled, b, [b](bool checked) {
            QFont font = b->font();
            font.setBold(checked);
            b->setFont(font);
        });
    }
    layout->addLayout(keyboard);

    results_ = new QTreeWidget;
    results_->setAccessibleName(QStringLiteral("Znalezione skale"));
    results_->setHeaderLabels(
        {QStringLiteral("Skala"), QStringLiteral("Tonacja"), QStringLiteral("Dodaje")});
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);
    results_->setAllColumnsShowFocus(true);
    results_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    results_->header()->setStretchLastSection(true);
    results_->installEventFilter(this);
    layout->addWidget(results_, 1);

    hint_ = new QLabel;
    hint_->setWordWrap(true);
    layout->addWidget(hint_);

    // textEdited() is not sent for setText(), so showNotes() can rewrite the field without
    // starting notesTyped().
    connect(notes_, &QLineEdit::textEdited, this, &ScaleFinderPanel::notesTyped);
    // The clear button looks its icon up in the desktop's theme, a tenth of the window's start:
    // it comes with the first notes, where it is of use.
    connect(
        notes_, &QLineEdit::textChanged, notes_, [this] { notes_->setClearButtonEnabled(true); },
        Qt::SingleShotConnection);
    // Connected after addItems(), which changes the current index from -1 to 0 and would otherwise
    // call namingChanged() before the note buttons exist.
    connect(naming_, &QComboBox::currentIndexChanged, this, &ScaleFinderPanel::namingChanged);
    connect(results_, &QTreeWidget::itemClicked, this,
            [this](const QTreeWidgetItem* item) { choose(item); });

    // These two come last: nameButtons() needs the buttons and the naming box, and search() needs
    // the result list and, through updateHint(), the hint label.
    nameButtons();
    search();
}

NoteNaming ScaleFinderPanel::naming() const {
    return naming_->currentIndex() == 1 ? NoteNaming::Polish : NoteNaming::English;
}

// The results stay listed while adding is not allowed. Only the hint changes, and choose() ignores
// the rows.
void ScaleFinderPanel::allowAdding(bool allowed, const QString& why) {
    addingAllowed_ = allowed;
    notAllowedWhy_ = why;
    updateHint();
}

bool ScaleFinderPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == results_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed only when there is a current row; other keys go on to the list, so the
        // arrows still move through it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && results_->currentItem()) {
            choose(results_->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ScaleFinderPanel::noteClicked() {
    wanted_ = 0;
    for (NoteIndex note = 0; note < kNoteCount; ++note) {
        if (noteButton(note)->isChecked()) {
            // Sets the bit numbered by the note: C, E and G are 3, 7 and 10, so wanted_ becomes 8
            // + 128 + 1024 = 1160.
            wanted_ = static_cast<PitchClassSet>(wanted_ | (1u << note));
        }
    }
    typedError_.clear();
    showNotes();
    search();
}

void ScaleFinderPanel::notesTyped() {
    PitchClassSet wanted = 0;
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    for (const QString& word : notes_->text().split(separators, Qt::SkipEmptyParts)) {
        const auto note = readNote(word, naming());
        if (!note) {
            // The first unknown word ends the reading. The old results go, but wanted_ and the
            // buttons keep the last set that was understood, because the new one is gathered in a
            // local until each word has been read.
            typedError_ = QStringLiteral("Nieznany dźwięk „%1”: wpisz nazwy takie jak C, F#, Bb, "
                                         "Cis lub H.")
                              .arg(word);
            matches_.clear();
            results_->clear();
            updateHint();
            return;
        }
        // A note typed twice sets the same bit again and changes nothing.
        wanted = static_cast<PitchClassSet>(wanted | (1u << pitchOf(*note)));
    }
    typedError_.clear();
    wanted_ = wanted;
    for (NoteIndex note = 0; note < kNoteCount; ++note) {
        noteButton(note)->setChecked(((wanted_ >> note) & 1u) != 0);
    }
    search();
}

void ScaleFinderPanel::namingChanged() {
    nameButtons();
    // A word refused in one language may be a note in the other.
    if (!typedError_.isEmpty()) {
        // notesTyped() reads the field again under the new naming; showNotes() would overwrite the
        // refused word with the older set.
        notesTyped();
        return;
    }
    showNotes();
    search();
}

void ScaleFinderPanel::nameButtons() {
    for (NoteIndex note = 0; note < kNoteCount; ++note) {
        const QString name = nameOf(sharpSpelling(note), naming());
        noteButton(note)->setText(name);
        noteButton(note)->setAccessibleName(QStringLiteral("Dźwięk ") + name);
    }
}

// Goes through kKeyboard so that the names start from C: bits 3, 7 and 10 give "C E G". Each note
// is written with its sharp spelling, so a typed Bb turns into A# once a button is clicked.
void ScaleFinderPanel::showNotes() {
    QStringList names;
    for (const KeyPlace& place : kKeyboard) {
        if ((wanted_ >> place.note) & 1u) {
            names << nameOf(sharpSpelling(place.note), naming());
        }
    }
    notes_->setText(names.join(QLatin1Char(' ')));
}

void ScaleFinderPanel::search() {
    results_->clear();
    // No notes asked for would be every scale in every key: no answer at all.
    matches_ = wanted_ != 0 ? scalesHolding(wanted_) : std::vector<ScaleMatch>{};
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(matches_.size()));
    for (std::size_t i = 0; i < matches_.size(); ++i) {
        const ScaleMatch& match = matches_[i];
        QString added;
        if (match.added == 0) {
            added = QStringLiteral("nic: dokładnie te dźwięki");
        } else {
            QStringList names;
            for (const SpelledNote note : addedNotesWritten(match)) {
                names << nameOf(note, naming());
            }
            added = names.join(QLatin1Char(' '));
        }
        auto* row = new QTreeWidgetItem({QString::fromUtf8(scaleItem(match.item).printedName),
                                         nameOf(writtenKey(match), naming()), added});
        // The row keeps its place in matches_, which choose() reads back; the shown texts are not
        // parsed.
        row->setData(0, kMatchRole, static_cast<int>(i));
        rows << row;
    }
    results_->addTopLevelItems(rows);
    updateHint();
}

void ScaleFinderPanel::choose(const QTreeWidgetItem* item) {
    if (!item || !addingAllowed_) {
        return;
    }
    const auto index = static_cast<std::size_t>(item->data(0, kMatchRole).toInt());
    // The bound keeps an index that no longer fits matches_ from being used.
    if (index < matches_.size()) {
        emit chosen(ScaleInKey{matches_[index].item, writtenKey(matches_[index])});
    }
}

// The order sets what matters most: a word that cannot be read comes before an empty set, and that
// before the reason adding is not allowed. The invitation to click appears only when none of these
// applies, even if the list is empty.
void ScaleFinderPanel::updateHint() {
    QString text;
    if (!typedError_.isEmpty()) {
        text = typedError_;
    } else if (wanted_ == 0) {
        text = QStringLiteral("Zaznacz dźwięki powyżej albo je wpisz.");
    } else if (!addingAllowed_) {
        text = notAllowedWhy_;
    } else {
        text = QStringLiteral("Kliknij skalę, aby dodać ją do strony.");
    }
    hint_->setText(text);
}

} // namespace tonvera
