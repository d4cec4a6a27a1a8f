#include "diagram_text.h"

#include "model/catalogue.h"
#include "pipeline/diagram_drawing.h"

#include <stdexcept>
#include <string_view>

namespace tonvera {

namespace {

/// "Akord Dm7 — progi 5..8 — „ii7”", "Akord C — kształt E".
QString chordBoxCaption(const DiagramRequest& diagram) {
    QString text = QStringLiteral("Akord ") +
                   QString::fromStdString(chordSymbolName(diagram.chordBox->chord, diagram.naming));
    if (diagram.chordBox->shape) {
        text += QStringLiteral(" — kształt %1")
                    .arg(QString::fromUtf8(
                        kChordShapeLetters[static_cast<std::size_t>(*diagram.chordBox->shape)]));
    } else if (diagram.frets) {
        const FretWindow drawn = fretsDrawn(*diagram.frets);
        text += QStringLiteral(" — progi %1..%2").arg(drawn.first).arg(drawn.last);
    }
    if (diagram.tuning) {
        text += QStringLiteral(", strój ") + tuningText(*diagram.tuning, diagram.naming);
    }
    if (diagram.leftHanded) {
        text += QStringLiteral(", dla leworęcznych");
    }
    if (!diagram.caption.empty()) {
        text += QStringLiteral(" — „%1”").arg(QString::fromStdString(diagram.caption));
    }
    return text;
}

} // namespace

QString diagramCaption(const DiagramRequest& diagram) {
    if (diagram.chordBox) {
        return chordBoxCaption(diagram);
    }
    QString text;
    if (diagram.scale) {
        text = QString::fromUtf8(scaleItem(diagram.scale->scaleItem).printedName) +
               QLatin1Char(' ') +
               QString::fromStdString(noteName(diagram.scale->key, diagram.naming));
    } else {
        text = QStringLiteral("Pusty gryf");
    }
    text += QStringLiteral(" — ");
    if (diagram.frets) {
        const FretWindow drawn = fretsDrawn(*diagram.frets);
        text += QStringLiteral("progi %1..%2").arg(drawn.first).arg(drawn.last);
    } else if (diagram.threePerString > 0 && diagram.scale) {
        text += QStringLiteral("3 dźwięki na strunie od %1. stopnia").arg(diagram.threePerString);
    } else {
        text += QStringLiteral("progi 0..%1").arg(kMinDiagramFret);
    }
    if (diagram.labels == MarkLabels::Intervals && diagram.scale) {
        text += QStringLiteral(", interwały");
    }
    if (diagram.labels == MarkLabels::Fingers && diagram.scale) {
        text += QStringLiteral(", palce");
    }
    if (diagram.tuning) {
        text += QStringLiteral(", strój ") + tuningText(*diagram.tuning, diagram.naming);
    }
    if (diagram.leftHanded) {
        text += QStringLiteral(", dla leworęcznych");
    }
    if (diagram.vertical) {
        text += QStringLiteral(", pionowo");
    }
    if (diagram.chord && diagram.scale) {
        try {
            text += QStringLiteral(", akord ") +
                    QString::fromStdString(
                        chordInScale(*diagram.scale, *diagram.chord, diagram.naming).name);
        } catch (const RequestError&) {
            // Only a diagram that draws is held: its chord is always one of its scale's.
        }
    }
    if (!diagram.caption.empty()) {
        text += QStringLiteral(" — „%1”").arg(QString::fromStdString(diagram.caption));
    }
    return text;
}

QString itemCaption(const WorksheetItem& item) {
    if (const auto* diagram = std::get_if<DiagramRequest>(&item)) {
        return diagramCaption(*diagram);
    }
    if (const auto* text = std::get_if<WorksheetText>(&item)) {
        // A row of the list, not the paragraph: its start is enough to know it by.
        constexpr int kShown = 60;
        QString shown = QString::fromStdString(text->text);
        if (shown.size() > kShown) {
            shown = shown.left(kShown - 1).trimmed() + QStringLiteral("…");
        }
        return QStringLiteral("Tekst: %1").arg(shown);
    }
    return QStringLiteral("— nowa strona —");
}

const std::vector<SpelledNote>& offeredKeys() {
    // Letters C D E F G A B are 0..6; each black key under both of its names. A letter's
    // natural comes before its flat and its sharp: a key typed in the closed box ("g") finds
    // the first name it begins, and a teacher who types a letter means the natural.
    static const std::vector<SpelledNote> keys = {
        {0, 0}, {0, 1},  {1, 0}, {1, -1}, {1, 1},  {2, 0}, {2, -1}, {3, 0},  {3, 1},
        {4, 0}, {4, -1}, {4, 1}, {5, 0},  {5, -1}, {5, 1}, {6, 0},  {6, -1},
    };
    return keys;
}

const std::vector<NamedTuning>& offeredTunings() {
    // Typed once, as a user would type them, so that each is the tuning a typed one equals.
    const auto typed = [](std::string_view strings) {
        TuningProblem why;
        std::optional<TypedTuning> tuning = findTuning(strings, NoteNaming::English, why);
        if (!tuning) {
            throw std::logic_error("an offered tuning does not read");
        }
        return tuning;
    };
    static const std::vector<NamedTuning> tunings = {
        {QStringLiteral("standardowy (E A D G B E)"), std::nullopt},
        {QStringLiteral("drop D (D A D G B E)"), typed("D,A,D,G,B,E")},
        {QStringLiteral("DADGAD"), typed("D,A,D,G,A,D")},
        {QStringLiteral("7 strun (B E A D G B E)"), typed("B,E,A,D,G,B,E")},
        {QStringLiteral("bas (E A D G)"), typed("E,A,D,G")},
        {QStringLiteral("bas 5 strun (B E A D G)"), typed("B,E,A,D,G")},
    };
    return tunings;
}

QString tuningText(const TypedTuning& tuning, NoteNaming naming) {
    return QString::fromStdString(tuningAsTyped(tuning, naming));
}

} // namespace tonvera
