/*
 * Turns a diagram request into a form of controls and the user's changes back into a request. The
 * request shown last is kept in shown_: showDiagram stores it and sets the controls from it, and
 * propose copies it, writes the controls over the copy and emits the result if it differs. The
 * emitted request is not stored here, so shown_ changes only when showDiagram is called. Text that
 * cannot be read as a scale or a tuning is refused with a reason, and the form goes back to
 * shown_. While showDiagram runs, showing_ and the signal blockers keep its own changes from
 * coming back as proposals.
 */
#include "diagram_editor.h"

#include "diagram_text.h"
#include "problem_polish.h"

#include "model/catalogue.h"
#include "model/scale_chords.h"
#include "model/three_per_string.h"
#include "pipeline/one_line_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <array>

namespace tonvera {

namespace {

// These values are indexes into the fret mode box, so they must keep the order of kFretModes, from
// which the box is filled.
enum FretMode { kFretsDefault, kFretsWholeNeck, kFretsWindow };

/// Each way of choosing the frets named for what it draws, with the whole of it in a tooltip.
struct FretModeText {
    const char* name;
    const char* drawn;
};
constexpr std::array<FretModeText, 3> kFretModes = {{
    {"0–12 lub palcowanie",
     "Progi od 0 do 12; z palcowaniem „trzy dźwięki na strunie” tylko progi, na których ono "
     "leży."},
    {"od progu 0", "Gryf od progu 0 do progu wybranego obok, od 12 do 24."},
    {"wybrane progi", "Tylko progi od–do wybrane obok, np. 5–9."},
}};

// Packs a key into one int for the list's item data, and keyFromCode unpacks it. The letter takes
// steps of five and the alteration, from -2 to 2, fills the five places between: letter 3 raised
// by one gives 3 * 5 + 1 + 2 = 18, and back, 18 / 5 = 3 and 18 % 5 - 2 = 1. An alteration outside
// that range would run into the neighbouring letter's codes.
int keyCode(SpelledNote note) { return note.letter * 5 + note.alteration + 2; }

// A chord in the chord list: the degree, times two, and one more for its seventh chord.
constexpr int kNoChord = -1;
// Degree 2 with its seventh gives 2 * 2 + 1 = 5, and chordFromCode reads 5 back as 5 / 2 = 2 with
// an odd remainder for the seventh. Degrees are not negative, so no chord shares the code of
// kNoChord.
int chordCode(ChordChoice chord) { return chord.degree * 2 + (chord.seventh ? 1 : 0); }
ChordChoice chordFromCode(int code) { return {code / 2, code % 2 == 1}; }
SpelledNote keyFromCode(int code) { return SpelledNote{code / 5, code % 5 - 2}; }

// The box is made without a parent; the form layout gives it one when its row is added.
QComboBox* comboBox(const QString& accessibleName, const QStringList& items) {
    auto* box = new QComboBox;
    box->addItems(items);
    box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

// Builds the controls, lays them out, connects them and ends by showing a default request, so that
// shown_ and the controls agree before the user touches anything. The connections lead to propose,
// straight or through scaleTyped.
DiagramEditor::DiagramEditor(QWidget* parent) : QWidget(parent) {
    scale_ = new QComboBox;
    scale_->setEditable(true);
    // Typed text must not become an entry of its own: propose reads the scale's number from the
    // entry's data, and an inserted entry would have none.
    scale_->setInsertPolicy(QComboBox::NoInsert);
    for (const ScaleEntry& entry : kScalesInMenuOrder) {
        // The list follows the menu's order, so an entry's index says nothing about its scale. The
        // number travels as item data, and lookups go through findData.
        scale_->addItem(QString::fromUtf8(entry.printedName), entry.item);
    }
    // Teachers type part of a name ("moll"), a name of their own ("harmoniczna moll") or one
    // as the scale window's menu spells it; the completer finds the first, findScaleItem the
    // others.
    auto* completer = new QCompleter(scale_->model(), scale_);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    scale_->setCompleter(completer);
    scale_->setAccessibleName(QStringLiteral("Skala"));

    key_ = comboBox(QStringLiteral("Tonacja"), {});
    // In the order of MarkLabels, which the index stands for.
    labels_ =
        comboBox(QStringLiteral("Opisy znaczników"),
                 {QStringLiteral("dźwięki"), QStringLiteral("interwały"), QStringLiteral("palce")});
    naming_ = comboBox(QStringLiteral("Nazwy dźwięków"),
                       {QStringLiteral("angielskie"), QStringLiteral("polskie")});
    fretMode_ = comboBox(QStringLiteral("Progi"), {});
    for (const FretModeText& mode : kFretModes) {
        fretMode_->addItem(QString::fromUtf8(mode.name));
        fretMode_->setItemData(fretMode_->count() - 1, QString::fromUtf8(mode.drawn),
                               Qt::ToolTipRole);
    }
    firstFret_ = new QSpinBox;
    firstFret_->setRange(0, kMaxDiagramFret);
    firstFret_->setAccessibleName(QStringLiteral("Od progu"));
    lastFret_ = new QSpinBox;
    lastFret_->setRange(0, kMaxDiagramFret);
    lastFret_->setAccessibleName(QStringLiteral("Do progu"));
    fretsLabel_ = new QLabel(QStringLiteral("do"));
    // "Off" comes first so that the index is the request's threePerString value itself: 0 for off,
    // 3 for starting at degree 3.
    QStringList degrees{QStringLiteral("wyłączone")};
    for (int degree = 1; degree <= kMaxStartDegree; ++degree) {
        degrees << QStringLiteral("od stopnia %1").arg(degree);
    }
    threePerString_ = comboBox(QStringLiteral("Trzy dźwięki na strunie"), degrees);
    QStringList tunings;
    // Entries keep the indexes of offeredTunings(), which showDiagram and propose use to go
    // between the box and a tuning. Index 0 stands for a request with no tuning of its own.
    for (const NamedTuning& t : offeredTunings()) {
        tunings << t.name;
    }
    // The user's own tuning must stay the last entry: the code recognises it as count() - 1.
    tunings << QStringLiteral("własny");
    tuning_ = comboBox(QStringLiteral("Strój"), tunings);
    tuningText_ = new QLineEdit;
    tuningText_->setAccessibleName(QStringLiteral("Własny strój"));
    tuningText_->setPlaceholderText(QStringLiteral("np. D,A,D,G,B,E"));
    leftHanded_ = new QCheckBox(QStringLiteral("Dla &leworęcznych"));
    leftHanded_->setAccessibleName(QStringLiteral("Dla leworęcznych"));
    vertical_ = new QCheckBox(QStringLiteral("P&ionowo"));
    vertical_->setAccessibleName(QStringLiteral("Gryf pionowo"));
    vertical_->setToolTip(QStringLiteral("Siodełko u góry, najniższa struna po lewej, jak na "
                                         "diagramach akordów"));
    blank_ = new QCheckBox(QStringLiteral("&Pusty gryf"));
    blank_->setAccessibleName(QStringLiteral("Pusty gryf"));
    // Left empty here because the chords depend on the scale and key; fillChords fills it for each
    // diagram shown.
    chord_ = comboBox(QStringLiteral("Akord skali w diagramie"), {});
    chord_->setToolTip(QStringLiteral("Dźwięki akordu wyróżnione w skali: pryma pełna, pozostałe "
                                      "w grubej obwódce, reszta skali blada."));
    caption_ = new QLineEdit;
    caption_->setPlaceholderText(QStringLiteral("bez podpisu, np. Pozycja 1"));
    caption_->setMaxLength(static_cast<int>(kMaxCaptionLetters));
    caption_->setAccessibleName(QStringLiteral("Podpis pod diagramem"));

    auto* frets = new QHBoxLayout;
    frets->setContentsMargins(0, 0, 0, 0);
    frets->addWidget(fretMode_, 1);
    frets->addWidget(firstFret_);
    frets->addWidget(fretsLabel_);
    frets->addWidget(lastFret_);

    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->addRow(blank_);
    form->addRow(QStringLiteral("&Skala:"), scale_);
    form->addRow(QStringLiteral("&Tonacja:"), key_);
    form->addRow(QStringLiteral("&Opisy:"), labels_);
    form->addRow(QStringLiteral("&Nazwy dźwięków:"), naming_);
    // A row holding a layout gets no buddy of its own, and its label would show the "&".
    auto* fretsCaption = new QLabel(QStringLiteral("P&rogi:"));
    fretsCaption->setBuddy(fretMode_);
    form->addRow(fretsCaption, frets);
    form->addRow(QStringLiteral("Trzy &dźwięki na strunie:"), threePerString_);
    form->addRow(QStringLiteral("S&trój:"), tuning_);
    form->addRow(QString(), tuningText_);
    form->addRow(leftHanded_);
    form->addRow(vertical_);
    form->addRow(QStringLiteral("A&kord:"), chord_);
    form->addRow(QStringLiteral("Podpis pod diagrame&m:"), caption_);
    // The labels name the fields for screen readers through their buddies.
    for (int row = 0; row < form->rowCount(); ++row) {
        // A check box row spans both columns and the own tuning's row has no label, so itemAt can
        // return null and has to be tested first. The "&" is removed from a copy of the text; the
        // label itself keeps its shortcut.
        if (auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)
                                          ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                          : nullptr)) {
            label->setAccessibleName(label->text().remove(QLatin1Char('&')));
        }
    }
    fretsLabel_->setAccessibleName(QStringLiteral("do progu"));

    fillKeys(NoteNaming::English);
    const auto changed = [this] { propose(); };
    // For a combo box, activated comes only from the user's choice, never from setCurrentIndex.
    // The spin boxes, check boxes and caption below also signal when code sets them, which is why
    // showDiagram has to silence them.
    connect(scale_, &QComboBox::activated, this, changed);
    connect(scale_->lineEdit(), &QLineEdit::editingFinished, this, &DiagramEditor::scaleTyped);
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            &DiagramEditor::scaleTyped);
    for (QComboBox* box : {key_, labels_, naming_, fretMode_, threePerString_, tuning_, chord_}) {
        connect(box, &QComboBox::activated, this, changed);
    }
    for (QSpinBox* box : {firstFret_, lastFret_}) {
        // A number typed digit by digit passes through frets nobody meant ("1" on the way to
        // "15"): only a finished number or an arrow step is proposed.
        box->setKeyboardTracking(false);
        connect(box, &QSpinBox::valueChanged, this, changed);
    }
    // Read only when finished, since a tuning half typed could be refused and the field put back
    // under the user's hands.
    connect(tuningText_, &QLineEdit::editingFinished, this, changed);
    connect(leftHanded_, &QCheckBox::toggled, this, changed);
    connect(vertical_, &QCheckBox::toggled, this, changed);
    connect(blank_, &QCheckBox::toggled, this, changed);
    // Letter by letter, as the title is: the page follows the typing.
    connect(caption_, &QLineEdit::textChanged, this, changed);

    showDiagram(DiagramRequest{});
}

// Rewrites the key names in the given naming and keeps the chosen key by its code, which does not
// depend on the naming. With nothing chosen yet, or a key that is not among the offered ones, the
// first is selected; showDiagram then adds such a key again if the diagram's scale is in it.
void DiagramEditor::fillKeys(NoteNaming naming) {
    const QSignalBlocker block(key_);
    const QVariant current = key_->currentData();
    key_->clear();
    for (const SpelledNote& note : offeredKeys()) {
        key_->addItem(QString::fromStdString(noteName(note, naming)), keyCode(note));
    }
    const int index = key_->findData(current);
    key_->setCurrentIndex(index < 0 ? 0 : index);
}

// Rebuilds the chord list for the diagram's scale, key and naming. Without a scale, or when
// scaleChords gives nothing, only "bez akordu" remains and the box is disabled. The signals of
// chord_ are blocked by showDiagram, its caller.
void DiagramEditor::fillChords(const DiagramRequest& diagram) {
    chord_->clear();
    chord_->addItem(QStringLiteral("bez akordu"), kNoChord);
    const auto chords =
        diagram.scale ? scaleChords(scaleItem(diagram.scale->scaleItem).pattern, diagram.scale->key)
                      : std::nullopt;
    if (chords) {
        // "ii — Dm", then "ii7 — Dm7": each degree's triad and its seventh chord.
        for (const ScaleChord& c : *chords) {
            const QString root = QString::fromStdString(noteName(c.notes[0], diagram.naming));
            for (const bool seventh : {false, true}) {
                const ChordStack stack = seventh ? c.seventhChord : c.triad;
                chord_->addItem(QStringLiteral("%1 — %2%3")
                                    .arg(QString::fromStdString(chordNumeral(c.degree, stack)),
                                         root, QString::fromStdString(chordSuffix(stack))),
                                chordCode({c.degree, seventh}));
            }
        }
    }
    // A chord missing from the list makes findData return -1, which the next line turns into entry
    // 0, no chord.
    const int shown = diagram.chord ? chord_->findData(chordCode(*diagram.chord)) : 0;
    chord_->setCurrentIndex(std::max(shown, 0));
    chord_->setEnabled(chords.has_value());
}

// Makes `diagram` the base of later proposals and sets the controls from it without proposing
// anything. The refusal paths call it with shown_ itself to undo what the user entered.
void DiagramEditor::showDiagram(const DiagramRequest& diagram) {
    shown_ = diagram;
    showing_ = true;
    // Blocking scale_ does not silence the line edit inside it, whose editingFinished is connected
    // separately; showing_ covers that one, as scaleTyped returns while it is set.
    const QSignalBlocker b1(scale_), b2(key_), b3(labels_), b4(naming_), b5(fretMode_),
        b6(firstFret_), b7(lastFret_), b8(threePerString_), b9(tuning_), b10(tuningText_),
        b11(leftHanded_), b12(blank_), b13(vertical_), b14(caption_), b15(chord_);
    fillKeys(diagram.naming);
    // A blank neck is a request without a scale. The scale box then keeps its entry, so that
    // unticking the box has a scale to propose.
    blank_->setChecked(!diagram.scale);
    if (diagram.scale) {
        scale_->setCurrentIndex(scale_->findData(diagram.scale->scaleItem));
        int key = key_->findData(keyCode(diagram.scale->key));
        if (key < 0) {
            // A key typed in a file that the list does not offer (E#, Cb): shown as it is.
            key_->addItem(QString::fromStdString(noteName(diagram.scale->key, diagram.naming)),
                          keyCode(diagram.scale->key));
            key = key_->count() - 1;
        }
        key_->setCurrentIndex(key);
    }
    labels_->setCurrentIndex(static_cast<int>(diagram.labels));
    naming_->setCurrentIndex(diagram.naming == NoteNaming::Polish ? 1 : 0);
    if (!diagram.frets) {
        fretMode_->setCurrentIndex(kFretsDefault);
        firstFret_->setValue(0);
        lastFret_->setValue(kMinDiagramFret);
    } else {
        const bool wholeNeck = std::holds_alternative<LastFret>(*diagram.frets);
        const FretWindow drawn = fretsDrawn(*diagram.frets);
        fretMode_->setCurrentIndex(wholeNeck ? kFretsWholeNeck : kFretsWindow);
        firstFret_->setValue(drawn.first);
        lastFret_->setValue(drawn.last);
    }
    threePerString_->setCurrentIndex(diagram.threePerString);
    int tuning = 0;
    if (diagram.tuning) {
        tuning = tuning_->count() - 1;
        // Entry 0 means no tuning in the request, so the search starts at 1. A tuning that matches
        // no entry stays on the last one, the user's own.
        for (std::size_t i = 1; i < offeredTunings().size(); ++i) {
            if (offeredTunings()[i].tuning == diagram.tuning) {
                tuning = static_cast<int>(i);
            }
        }
        tuningText_->setText(tuningText(*diagram.tuning, diagram.naming));
    } else {
        tuningText_->clear();
    }
    tuning_->setCurrentIndex(tuning);
    leftHanded_->setChecked(diagram.leftHanded);
    vertical_->setChecked(diagram.vertical);
    fillChords(diagram);
    // The field keeps what is being typed (a space before the next word) while it means the
    // caption the diagram has.
    if (oneLineText(caption_->text().toStdString()) != diagram.caption) {
        caption_->setText(QString::fromStdString(diagram.caption));
    }
    // Comes after the controls are set, because it reads the blank box, the fret mode and the
    // tuning from them, and before showing_ is cleared, because disabling a field that has the
    // focus can finish its editing.
    updateEnabled();
    showing_ = false;
}

// Works from the controls rather than from shown_, so that propose can call it for a choice not
// yet accepted.
void DiagramEditor::updateEnabled() {
    const bool hasScale = !blank_->isChecked();
    scale_->setEnabled(hasScale);
    key_->setEnabled(hasScale);
    labels_->setEnabled(hasScale);
    threePerString_->setEnabled(hasScale);
    const int mode = fretMode_->currentIndex();
    firstFret_->setEnabled(mode == kFretsWindow);
    lastFret_->setEnabled(mode != kFretsDefault);
    // Raising the minimum can lift the value, and the spin box would then signal a change and
    // start another proposal from inside this one.
    const QSignalBlocker block(lastFret_);
    lastFret_->setMinimum(mode == kFretsWholeNeck ? kMinDiagramFret : 0);
    tuningText_->setEnabled(tuning_->currentIndex() == tuning_->count() - 1);
}

// Turns the text of the scale field into a list entry, then proposes it. It also runs when the
// field merely loses focus; with the scale unchanged, propose finds no difference and emits
// nothing.
void DiagramEditor::scaleTyped() {
    if (showing_) {
        return;
    }
    const QString typed = scale_->currentText().trimmed();
    const std::optional<int> item = findScaleItem(typed.toStdString());
    if (!item) {
        emit refused(QStringLiteral("Nie ma skali „%1”.").arg(typed));
        showDiagram(shown_);
        return;
    }
    {
        const QSignalBlocker block(scale_);
        // propose reads the current entry's data and not the text, so the scale found has to be
        // selected first.
        scale_->setCurrentIndex(scale_->findData(*item));
    }
    propose();
}

// Builds a request from the controls and emits it if it differs from the one shown. It may also
// end early, with a refusal or while waiting for a tuning to be typed.
void DiagramEditor::propose() {
    if (showing_) {
        return;
    }
    // Starting from a copy keeps whatever the request holds that has no control here, such as its
    // chord box.
    DiagramRequest d = shown_;
    d.naming = naming_->currentIndex() == 1 ? NoteNaming::Polish : NoteNaming::English;
    if (blank_->isChecked()) {
        d.scale.reset();
    } else {
        d.scale =
            ScaleInKey{scale_->currentData().toInt(), keyFromCode(key_->currentData().toInt())};
    }
    d.labels = static_cast<MarkLabels>(labels_->currentIndex());
    d.leftHanded = leftHanded_->isChecked();
    d.vertical = vertical_->isChecked();
    d.caption = oneLineText(caption_->text().toStdString());
    // A chord is the scale's own: another scale of seven notes shows its chord on the same
    // degree, and one of another size, or a blank neck, none.
    const int chord = chord_->currentData().toInt();
    d.chord.reset();
    if (chord != kNoChord && d.scale &&
        noteCount(scaleItem(d.scale->scaleItem).pattern) == kSevenNoteScale) {
        d.chord = chordFromCode(chord);
    }
    switch (fretMode_->currentIndex()) {
    case kFretsDefault:
        d.frets.reset();
        break;
    case kFretsWholeNeck:
        // On a switch to this mode the spin box may still hold a lower fret, because updateEnabled
        // raises its minimum only further down. Taking the larger value here gives the number the
        // field will then show.
        d.frets = LastFret{std::max(lastFret_->value(), kMinDiagramFret)};
        break;
    default:
        d.frets = FretWindow{firstFret_->value(), lastFret_->value()};
        break;
    }
    d.threePerString = threePerString_->currentIndex();
    const int tuning = tuning_->currentIndex();
    if (tuning == 0) {
        d.tuning.reset();
    } else if (tuning < tuning_->count() - 1) {
        d.tuning = offeredTunings()[static_cast<std::size_t>(tuning)].tuning;
    } else if (!tuningText_->text().trimmed().isEmpty()) {
        TuningProblem why;
        const auto typed = findTuning(tuningText_->text().trimmed().toStdString(), d.naming, why);
        if (!typed) {
            emit refused(
                QStringLiteral("Nie da się odczytać stroju: %1.").arg(tuningProblemPolish(why)));
            // The whole form goes back to the request shown, not just the tuning's text.
            showDiagram(shown_);
            return;
        }
        d.tuning = typed;
    } else {
        // "własny" chosen and nothing typed yet: wait for the strings.
        updateEnabled();
        // The field has to be enabled by updateEnabled first, as a disabled widget cannot take the
        // focus.
        tuningText_->setFocus();
        return;
    }
    updateEnabled();
    // editingFinished also comes when a field is left untouched; without this test, leaving it
    // would propose the same diagram again.
    if (!(d == shown_)) {
        emit proposed(d);
    }
}

} // namespace tonvera
