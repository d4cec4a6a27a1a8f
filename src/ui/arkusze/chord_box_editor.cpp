#include "chord_box_editor.h"

#include "problem_polish.h"

#include "model/chord_symbol.h"
#include "pipeline/one_line_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <array>

namespace tonvera {

namespace {

// Where the voicing lies: the lowest on the neck, inside chosen frets, or a CAGED shape, in
// the order of kChordShapeLetters after the first two.
constexpr int kLowest = 0;
constexpr int kInFrets = 1;
constexpr int kFirstShape = 2;
constexpr std::array kShapes = {ChordShape::C, ChordShape::A, ChordShape::G, ChordShape::E,
                                ChordShape::D};

int placeOf(const DiagramRequest& diagram) {
    if (diagram.chordBox && diagram.chordBox->shape) {
        return kFirstShape + static_cast<int>(*diagram.chordBox->shape);
    }
    return diagram.frets ? kInFrets : kLowest;
}

} // namespace

ChordBoxEditor::ChordBoxEditor(QWidget* parent) : QWidget(parent) {
    chord_ = new QLineEdit;
    chord_->setAccessibleName(QStringLiteral("Symbol akordu"));
    chord_->setPlaceholderText(QStringLiteral("np. Dm7, F#m7b5, Hm"));
    chord_->setToolTip(QStringLiteral("Symbol jak w śpiewnikach: C, Dm, B°, Cmaj7, G7, Am7, Bø7 "
                                      "(m7b5), C°7 (dim7); nazwy polskie (H, Fis, Es) też."));
    place_ = new QComboBox;
    place_->setAccessibleName(QStringLiteral("Położenie chwytu"));
    place_->addItem(QStringLiteral("najniżej na gryfie"));
    place_->addItem(QStringLiteral("na wybranych progach"));
    for (std::string_view letter : kChordShapeLetters) {
        place_->addItem(QStringLiteral("kształt %1 (CAGED)").arg(QString::fromUtf8(letter)));
    }
    place_->setToolTip(QStringLiteral("Kształty CAGED są dla trójdźwięków durowych i molowych w "
                                      "stroju standardowym."));
    firstFret_ = new QSpinBox;
    firstFret_->setRange(0, kMaxDiagramFret);
    firstFret_->setAccessibleName(QStringLiteral("Od progu"));
    lastFret_ = new QSpinBox;
    lastFret_->setRange(0, kMaxDiagramFret);
    lastFret_->setAccessibleName(QStringLiteral("Do progu"));
    naming_ = new QComboBox;
    naming_->addItems({QStringLiteral("angielskie"), QStringLiteral("polskie")});
    naming_->setAccessibleName(QStringLiteral("Nazwy dźwięków"));
    leftHanded_ = new QCheckBox(QStringLiteral("Dla &leworęcznych"));
    leftHanded_->setAccessibleName(QStringLiteral("Dla leworęcznych"));
    caption_ = new QLineEdit;
    caption_->setPlaceholderText(QStringLiteral("bez podpisu, np. ii7"));
    caption_->setMaxLength(static_cast<int>(kMaxCaptionLetters));
    caption_->setAccessibleName(QStringLiteral("Podpis pod diagramem"));

    auto* frets = new QHBoxLayout;
    frets->setContentsMargins(0, 0, 0, 0);
    frets->addWidget(firstFret_);
    frets->addWidget(new QLabel(QStringLiteral("do")));
    frets->addWidget(lastFret_);
    frets->addStretch();

    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->addRow(QStringLiteral("A&kord:"), chord_);
    form->addRow(QStringLiteral("C&hwyt:"), place_);
    // A row of a layout has no buddy of its own: the label takes the first fret's box.
    auto* fretsCaption = new QLabel(QStringLiteral("&Progi:"));
    fretsCaption->setBuddy(firstFret_);
    form->addRow(fretsCaption, frets);
    form->addRow(QStringLiteral("&Nazwy dźwięków:"), naming_);
    form->addRow(leftHanded_);
    form->addRow(QStringLiteral("Podpis pod diagrame&m:"), caption_);

    // A symbol is proposed once typed, not letter by letter: "D" on the way to "Dm7" is a chord
    // of its own, and each letter would be a step of undo.
    connect(chord_, &QLineEdit::editingFinished, this, &ChordBoxEditor::propose);
    connect(place_, &QComboBox::activated, this, &ChordBoxEditor::propose);
    for (QSpinBox* box : {firstFret_, lastFret_}) {
        // A number typed digit by digit passes through frets nobody meant: only a finished
        // number or an arrow step is proposed.
        box->setKeyboardTracking(false);
        connect(box, &QSpinBox::valueChanged, this, &ChordBoxEditor::propose);
    }
    connect(naming_, &QComboBox::activated, this, &ChordBoxEditor::propose);
    connect(leftHanded_, &QCheckBox::toggled, this, &ChordBoxEditor::propose);
    connect(caption_, &QLineEdit::textChanged, this, &ChordBoxEditor::propose);
}

void ChordBoxEditor::showDiagram(const DiagramRequest& diagram) {
    showing_ = true;
    shown_ = diagram;
    if (diagram.chordBox) {
        const QString name =
            QString::fromStdString(chordSymbolName(diagram.chordBox->chord, diagram.naming));
        // The field keeps what is typed while it names the chord shown ("dm7" for "Dm7").
        const auto typed = parseChordSymbol(chord_->text().toStdString(), diagram.naming);
        if (!typed || *typed != diagram.chordBox->chord) {
            chord_->setText(name);
        }
    }
    place_->setCurrentIndex(placeOf(diagram));
    const FretWindow frets = diagram.frets ? fretsDrawn(*diagram.frets) : FretWindow{0, 4};
    firstFret_->setValue(frets.first);
    lastFret_->setValue(frets.last);
    naming_->setCurrentIndex(diagram.naming == NoteNaming::Polish ? 1 : 0);
    leftHanded_->setChecked(diagram.leftHanded);
    if (oneLineText(caption_->text().toStdString()) != diagram.caption) {
        caption_->setText(QString::fromStdString(diagram.caption));
    }
    updateEnabled();
    showing_ = false;
}

void ChordBoxEditor::updateEnabled() {
    const bool inFrets = place_->currentIndex() == kInFrets;
    firstFret_->setEnabled(inFrets);
    lastFret_->setEnabled(inFrets);
}

void ChordBoxEditor::propose() {
    if (showing_ || !shown_.chordBox) {
        return;
    }
    updateEnabled();
    DiagramRequest d = shown_;
    d.naming = naming_->currentIndex() == 1 ? NoteNaming::Polish : NoteNaming::English;
    const std::string typed = chord_->text().trimmed().toStdString();
    const auto chord = parseChordSymbol(typed, d.naming);
    if (!chord) {
        emit refused(refusalSentence(requestError(
            {.why = RequestProblem::Why::ChordSymbolValue, .value = typed, .naming = d.naming})));
        // Said in the status bar; the field goes back to the chord the page has.
        showDiagram(shown_);
        chord_->setText(
            QString::fromStdString(chordSymbolName(shown_.chordBox->chord, shown_.naming)));
        return;
    }
    d.chordBox->chord = *chord;
    const int place = place_->currentIndex();
    d.chordBox->shape.reset();
    d.frets.reset();
    if (place >= kFirstShape) {
        d.chordBox->shape = kShapes[static_cast<std::size_t>(place - kFirstShape)];
    } else if (place == kInFrets) {
        // The window moves up the neck by its first fret: its last follows, so that it keeps
        // the frets a chord needs rather than turning back on itself.
        const int first = firstFret_->value();
        const int last =
            std::max(lastFret_->value(), std::min(first + kMinWindowFrets - 1, kMaxDiagramFret));
        const QSignalBlocker block(lastFret_);
        lastFret_->setValue(last);
        d.frets = FretWindow{first, last};
    }
    d.leftHanded = leftHanded_->isChecked();
    d.caption = oneLineText(caption_->text().toStdString());
    if (d != shown_) {
        emit proposed(d);
    }
}

} // namespace tonvera
