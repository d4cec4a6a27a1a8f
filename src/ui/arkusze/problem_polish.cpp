/*
 * Turns a reason and the facts beside it into a Polish phrase. Both problemPolish() overloads hand
 * their RequestProblem to polish(), one large switch that picks the wording and fills in the
 * option, word, value or numbers, while small helpers quote typed text, join alternatives and
 * count nouns. When the switch gives an empty string, orMessage() falls back to the text the error
 * already carries. tuningProblemPolish() words a tuning on its own and is also used inside
 * polish(). refusalSentence() works on the finished phrase and makes a sentence of it. No call
 * leaves state behind for the next.
 */
#include "problem_polish.h"

#include "model/catalogue.h"
#include "model/three_per_string.h"
#include "model/tuning.h"
#include "model/two_per_string.h"
#include "output/svg_diagram.h"
#include "pipeline/command_words.h"
#include "pipeline/quoted_argument.h"
#include "pipeline/worksheet.h"

#include <QStringList>

namespace tonvera {

namespace {

using Why = RequestProblem::Why;

// Gives a number as a string so that it can share one multi-string arg() call with quoted words.
// Such a call fills its markers in a single pass, so a "%2" inside a typed word stays as it was
// typed.
QString number(int n) { return QString::number(n); }

/// A word of the file in Polish quotes, shown as safely as tonvera-sheet shows it: control
/// characters escaped, a pasted paragraph cut short.
QString quoted(std::string_view word) {
    // The escaping and cutting happen on the raw word, before fromStdString() decodes it as UTF-8.
    return QStringLiteral("„%1”").arg(QString::fromStdString(shownArgument(word)));
}

/// ", a podano „VALUE”", or nothing when the option came last without a value.
QString given(const std::optional<std::string>& value) {
    // Begins with a comma so that it can be appended straight to a phrase. Only an absent value
    // gives nothing; an empty one that was given is still reported.
    return value ? QStringLiteral(", a podano %1").arg(quoted(*value)) : QString();
}

// `last` stands in place of the final comma and must bring its own spaces: A, B, C with " albo "
// give "A, B albo C". A single item comes back alone and an empty list gives an empty string,
// which also keeps items.back() away from an empty list.
QString listed(const QStringList& items, const QString& last) {
    if (items.size() < 2) {
        return items.join(QString());
    }
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + last + items.back();
}

/// The options a diagram's line may shape it with, in the option table's order.
QString diagramOptions() {
    // Options with an empty help text are passed over, so the messages do not offer them.
    QStringList names;
    for (const OptionName& o : kOptions) {
        if (shapesDiagram(o.id) && !o.help.empty()) {
            names << QString::fromUtf8(o.name);
        }
    }
    return names.join(QStringLiteral(", "));
}

// Built from the worksheet constants, so the three messages that quote the first line change
// together with the format.
QString firstLine() {
    return QStringLiteral("„%1 %2”").arg(QString::fromUtf8(kWorksheetMagic),
                                         number(kWorksheetVersion));
}

// The examples depend on the naming because the letter B does: the Polish list has B and H as two
// notes, while the other text explains that H = B. Any naming but Polish gets the second text.
// There is no closing punctuation, as the result ends the phrase for UnknownKey.
QString keyExamplesPolish(NoteNaming naming) {
    return naming == NoteNaming::Polish
               ? QStringLiteral("tonacja to C, Cis, Des, D, Dis, Es, E, F, Fis, Ges, G, Gis, As, "
                                "A, Ais, B albo H")
               : QStringLiteral("tonacja to litera od A do G (H = B) z co najwyżej jednym b "
                                "albo #, np. F#, Bb, Eb");
}

// Starts with "; " because it is appended directly to the refused name. Candidates X and Y give ";
// czy chodziło o „X” albo „Y”?", and that closing question mark is what makes refusalSentence()
// leave out the full stop.
QString nearestScales(const std::vector<std::string_view>& nearest) {
    if (nearest.empty()) {
        return QStringLiteral("; wszystkie skale są na liście „Skala”");
    }
    QStringList captions;
    for (std::string_view caption : nearest) {
        captions << quoted(caption);
    }
    return QStringLiteral("; czy chodziło o %1?").arg(listed(captions, QStringLiteral(" albo ")));
}

// Words the three fingering reasons that polish() hands over. p.fingering must be filled in for
// all of them, since the scale is looked up before the reason is examined.
QString fingeringPolish(const RequestProblem& p) {
    const RequestProblem::Fingering& f = p.fingering;
    const QString scale = quoted(scaleItem(f.scaleItem).printedName);
    switch (p.why) {
    case Why::NotSevenNotes:
        return QStringLiteral("trzy dźwięki na strunie są tylko dla skal siedmiodźwiękowych; %1 "
                              "ma %2")
            .arg(scale, counted(f.notes, QStringLiteral("dźwięk"), QStringLiteral("dźwięki"),
                                QStringLiteral("dźwięków")));
    case Why::OffTheNeck:
        return QStringLiteral("palcowanie %1 od %2. stopnia nie mieści się na progach 0..%3 w "
                              "tym stroju")
            .arg(scale, number(f.degree), number(kMaxDiagramFret));
    // Stands for OutsideFrets, the one left of the three reasons polish() sends here. Another
    // reason routed to this function would also be told in terms of frets, so it would need a case
    // of its own. The text sets the frets the fingering lies on against the frets asked for.
    default:
        return QStringLiteral("palcowanie %1 od %2. stopnia leży na progach %3..%4, poza "
                              "wybranymi progami %5..%6")
            .arg(scale, number(f.degree), number(f.lowest), number(f.highest), number(f.firstAsked),
                 number(f.lastAsked));
    }
}

/// "„Całotonowa” ma 6 dźwięków": the scale a fingering was asked of, and how many notes it has.
QString scaleAndItsNotes(const RequestProblem::Fingering& f) {
    return QStringLiteral("%1 ma %2")
        .arg(quoted(scaleItem(f.scaleItem).printedName),
             counted(f.notes, QStringLiteral("dźwięk"), QStringLiteral("dźwięki"),
                     QStringLiteral("dźwięków")));
}

/// The words the window says for `p`; empty for a reason of the command line alone.
QString polish(const RequestProblem& p) {
    const QString option = QString::fromUtf8(p.option);
    switch (p.why) {
    // Empty on purpose: it makes orMessage() use the error's own message.
    case Why::Unworded:
        return {};
    case Why::UnknownOption:
        // Only the first candidate is offered here, unlike an unknown scale, where all of them are
        // listed. With no candidate the message names the options a diagram line accepts.
        if (!p.nearest.empty()) {
            return QStringLiteral("nieznana opcja %1; czy chodziło o %2?")
                .arg(quoted(p.word), QString::fromUtf8(p.nearest.front()));
        }
        return QStringLiteral("nieznana opcja %1; wiersz diagramu przyjmuje opcje %2 oraz --blank")
            .arg(quoted(p.word), diagramOptions());
    case Why::TakesNoValue:
        // value_or() lets an absent value print as an empty one instead of being dereferenced.
        return QStringLiteral("opcja %1 nie przyjmuje wartości, a podano %2")
            .arg(option, quoted(p.value.value_or("")));
    case Why::GivenTwice:
        return QStringLiteral("opcja %1 jest podana dwa razy; każdą opcję podaje się raz")
            .arg(option);
    case Why::NotOnWorksheetLine:
        return QStringLiteral("opcja %1 nie należy do wiersza arkusza; wiersz diagramu to skala i "
                              "tonacja z opcjami %2 albo pusty gryf (--blank)")
            .arg(option, diagramOptions());
    case Why::OnlyForMarks:
        return QStringLiteral("opcja %1 dotyczy znaczników, a pusty gryf (--blank) ich nie ma")
            .arg(option);
    case Why::NamingValue:
        return QStringLiteral("opcja --names przyjmuje english albo polish") + given(p.value);
    case Why::LabelsValue:
        return QStringLiteral("opcja --labels przyjmuje notes, intervals albo fingers") +
               given(p.value);
    case Why::LastFretValue:
        // --frets is refused in two ways: here it takes a single last fret, in FretWindowValue
        // below a range. given() is joined on after both arg() calls, so a percent sign in the
        // typed value is not taken for a marker.
        return QStringLiteral("opcja --frets przyjmuje ostatni próg, liczbę od %1 do %2")
                   .arg(kMinDiagramFret)
                   .arg(kMaxDiagramFret) +
               given(p.value);
    case Why::FretWindowValue:
        return QStringLiteral("opcja --frets przyjmuje zakres OD..DO w granicach 0..%1, np. 5..9")
                   .arg(kMaxDiagramFret) +
               given(p.value);
    case Why::NarrowFretWindow:
        // The noun "progi" is fixed in the text and agrees with 2 to 4, so a kMinWindowFrets of 5
        // or more would need "progów".
        return QStringLiteral("zakres progów %1 musi obejmować co najmniej %2 progi, od "
                              "niższego do wyższego, np. 5..8")
            .arg(quoted(p.value.value_or("")))
            .arg(kMinWindowFrets);
    case Why::TuningMissing:
        return QStringLiteral("opcja --tuning przyjmuje struny od najniższej, np. D,A,D,G,B,E");
    case Why::TuningValue:
        // Sets one phrase inside another: for an UnknownNote with the note X the middle reads
        // "nieznany dźwięk „X”". This is why tuningProblemPolish() must return neither a capital
        // nor a full stop.
        return QStringLiteral("strój %1 (--tuning): %2; struny podaje się od najniższej, np. "
                              "D,A,D,G,B,E")
            .arg(quoted(p.value.value_or("")), tuningProblemPolish(p.tuning));
    case Why::DegreeValue:
        return QStringLiteral("opcja --three-per-string przyjmuje stopień, od którego zaczyna się "
                              "palcowanie, od 1 do %1")
                   .arg(kMaxStartDegree) +
               given(p.value);
    case Why::BoxDegreeValue:
        return QStringLiteral("opcja --two-per-string przyjmuje stopień, od którego zaczyna się "
                              "pudełko, od 1 do %1")
                   .arg(kFiveNoteScale) +
               given(p.value);
    case Why::ChordValue:
        return QStringLiteral("akord (--chord) to stopień skali od 1 do 7, dla czterodźwięku z "
                              "siódemką po nim, np. 2 albo 27") +
               given(p.value);
    case Why::FingersWithoutFingering:
        return QStringLiteral("palce (--labels fingers) są dla palcowania: najwyżej pięciu "
                              "progów (np. 5..9), trzech albo dwóch dźwięków na strunie");
    case Why::FingersTooManyNotes:
        // Uses the fingering facts in another sense: degree is printed here as the number of the
        // string, and notes as the count of notes on it. The message speaks of more than four
        // notes, and the fixed form "dźwięków" agrees with 5 to 21.
        return QStringLiteral("palce (--labels fingers): struna %1 ma w tych progach %2 dźwięków, "
                              "więcej niż cztery palce zagrają")
            .arg(p.fingering.degree)
            .arg(p.fingering.notes);
    case Why::CaptionValue:
        return QStringLiteral("podpis (--caption) to krótki wiersz tekstu, np. „Pozycja 1”") +
               given(p.value);
    case Why::CaptionTooLong:
        // The length is taken after decoding to QString, so "ą", two bytes in UTF-8, counts as one
        // character.
        return QStringLiteral("podpis (--caption) może mieć najwyżej %1 znaków, a ma %2; dłuższy "
                              "tekst dodaj jako akapit")
            .arg(kMaxCaptionLetters)
            .arg(QString::fromStdString(p.value.value_or("")).size());
    case Why::UnknownScale:
        return QStringLiteral("nieznana skala %1").arg(quoted(p.word)) + nearestScales(p.nearest);
    case Why::UnknownKey:
        // The examples follow the naming carried in the problem, so the key forms suggested are
        // ones that naming has.
        return QStringLiteral("nieznana tonacja %1; %2")
            .arg(quoted(p.word), keyExamplesPolish(p.naming));
    case Why::MissingScaleAndKey:
        return QStringLiteral("brak skali i tonacji; wiersz diagramu to np. Jońska A --frets 5..9");
    case Why::MissingKey:
        // p.word is the word the key should have followed, not a faulty word.
        return QStringLiteral("po %1 brak tonacji; wiersz diagramu to skala i tonacja, np. "
                              "Jońska A")
            .arg(quoted(p.word));
    case Why::UnexpectedWord:
        return QStringLiteral("nieoczekiwane słowo %1; nazwę skali ze spacjami ujmij w cudzysłów")
            .arg(quoted(p.word));
    case Why::WordOnBlank:
        return QStringLiteral("pusty gryf (--blank) nie ma skali ani tonacji, a podano %1")
            .arg(quoted(p.word));
    case Why::UnclosedQuote:
        return QStringLiteral("cudzysłów nie jest zamknięty: %1").arg(quoted(p.word));
    case Why::NotSevenNotes:
    case Why::OffTheNeck:
    case Why::OutsideFrets:
        return fingeringPolish(p);
    case Why::NoPositions:
        return QStringLiteral("wszystkie pozycje są tylko dla skal pięciodźwiękowych (pudełka) i "
                              "siedmiodźwiękowych (trzy dźwięki na strunie); %1")
            .arg(scaleAndItsNotes(p.fingering));
    case Why::ChordsNotSevenNotes:
        return QStringLiteral("akordy skali są tylko dla skal siedmiodźwiękowych; %1")
            .arg(scaleAndItsNotes(p.fingering));
    case Why::ChordSymbolValue:
        return QStringLiteral("diagram akordu (--chord-box) przyjmuje symbol akordu, np. C, Dm7, "
                              "B7, Fism7b5 albo Cdim7") +
               given(p.value);
    case Why::ChordSpelling:
        return QStringLiteral("akord %1 wymagałby potrójnego bemola lub krzyżyka; zapisz go od "
                              "dźwięku enharmonicznego")
            .arg(quoted(p.value.value_or("")));
    case Why::NotForChordBox:
        return QStringLiteral("opcja %1 nie łączy się z diagramem akordu (--chord-box), który "
                              "rysuje jeden akord, pionowo, z palcami w znacznikach")
            .arg(option);
    case Why::WordOnChordBox:
        return QStringLiteral("diagram akordu (--chord-box) rysuje jeden akord; %1 jest zbędne")
            .arg(quoted(p.word));
    case Why::ShapeValue:
        return QStringLiteral("kształt (--shape) to C, A, G, E albo D") + given(p.value);
    case Why::ShapeWithoutBox:
        return QStringLiteral("kształt (--shape) dotyczy diagramu akordu (--chord-box)");
    case Why::ShapeNotTriad:
        return QStringLiteral("kształty CAGED są dla trójdźwięków durowych i molowych; %1 nim nie "
                              "jest")
            .arg(quoted(p.value.value_or("")));
    case Why::ShapeTuning:
        return QStringLiteral("kształty CAGED są dla stroju standardowego; w innym stroju wybierz "
                              "progi albo najniższy chwyt");
    case Why::ShapeBesideFrets:
        return QStringLiteral("kształt sam wybiera progi; podaj kształt albo progi, nie oba");
    case Why::NoVoicing: {
        // The case needs its braces: without them the later labels would jump past the
        // initialisation of `f` and `where`, which C++ does not allow.
        const RequestProblem::Fingering& f = p.fingering;
        // Both ends at 0 are read as no range having been asked for, and the message speaks of the
        // whole neck. A window of 5..8 gives "na progach 5..8", and 0..4 is still a range because
        // only one end is 0.
        const QString where =
            f.firstAsked == 0 && f.lastAsked == 0
                ? QStringLiteral("na tym gryfie")
                : QStringLiteral("na progach %1..%2").arg(f.firstAsked).arg(f.lastAsked);
        return QStringLiteral("akordu %1 nie da się zagrać %2: z prymą w basie, na sąsiednich "
                              "strunach, w czterech progach")
            .arg(quoted(p.value.value_or("")), where);
    }
    case Why::ChordBoxesValue:
        return QStringLiteral("--chords w wierszu arkusza przyjmuje 7 (czterodźwięki) albo nic "
                              "(trójdźwięki)") +
               given(p.value);
    case Why::PositionsBeside:
        // p.option is the option standing beside --positions; --positions itself is written in the
        // text.
        return QStringLiteral("opcja --positions nie łączy się z %1: rysuje każdą pozycję skali "
                              "na jej własnych progach")
            .arg(option);
    case Why::NotFiveNotes:
        return QStringLiteral("dwa dźwięki na strunie są tylko dla skal pięciodźwiękowych; %1")
            .arg(scaleAndItsNotes(p.fingering));
    case Why::BoxOffTheNeck:
        return QStringLiteral("pudełko %1 od %2. stopnia nie mieści się na progach 0..%3 w tym "
                              "stroju")
            .arg(quoted(scaleItem(p.fingering.scaleItem).printedName), number(p.fingering.degree),
                 number(kMaxDiagramFret));
    case Why::BoxOutsideFrets:
        // Names only the frets asked for, while fingeringPolish() also tells where the fingering
        // lies.
        return QStringLiteral("pudełko %1 od %2. stopnia nie mieści się w wybranych progach "
                              "%3..%4")
            .arg(quoted(scaleItem(p.fingering.scaleItem).printedName), number(p.fingering.degree),
                 number(p.fingering.firstAsked), number(p.fingering.lastAsked));
    case Why::EmptyFile:
        return QStringLiteral("plik jest pusty; arkusz zaczyna się wierszem %1").arg(firstLine());
    case Why::NotAWorksheet:
        return QStringLiteral("to nie jest arkusz Tonvery: pierwszy wiersz musi brzmieć %1")
            .arg(firstLine());
    case Why::UnknownVersion:
        // Shows the version as text from p.word, whereas NewerVersion prints the number in
        // p.version. Whoever reports either reason must fill in the matching field.
        return QStringLiteral("nieznana wersja arkusza %1; pierwszy wiersz musi brzmieć %2")
            .arg(quoted(p.word), firstLine());
    case Why::NewerVersion:
        return QStringLiteral("arkusz zapisała nowsza wersja Tonvery (wersja arkusza %1); ten "
                              "program czyta wersję %2")
            .arg(number(p.version), number(kWorksheetVersion));
    case Why::NotUtf8:
        return QStringLiteral("ten wiersz nie jest tekstem UTF-8; zapisz plik w kodowaniu UTF-8");
    case Why::ControlCharacter:
        return QStringLiteral("ten wiersz zawiera znak sterujący; arkusz to zwykły tekst");
    case Why::TitleTwice:
        return QStringLiteral("tytuł (title:) podano drugi raz; arkusz ma jeden tytuł");
    case Why::PaperTwice:
        return QStringLiteral("papier (paper:) podano drugi raz; arkusz ma jeden rozmiar papieru");
    case Why::PaperValue:
        return QStringLiteral("papier (paper:) może być a4 albo letter, po nich może stać "
                              "landscape (poziomo), a podano %1")
            .arg(quoted(p.word));
    case Why::TextEmpty:
        return QStringLiteral("po text: brak tekstu akapitu");
    case Why::CaptionWithoutDiagram:
        return QStringLiteral("podpis (--caption) stoi pod diagramem; wiersz potrzebuje skali i "
                              "tonacji albo --blank");
    }
    // Reached only when p.why holds a value that no case names. The switch has no default label,
    // so a compiler that checks enum switches can warn about a newly added reason; until that
    // reason has words, orMessage() shows the error's message.
    return {};
}

// An empty `polish` is the only sign that there is no Polish wording, so a case that returns an
// empty string gives up its place to `message`.
QString orMessage(const QString& polish, const std::string& message) {
    return polish.isEmpty() ? QString::fromStdString(message) : polish;
}

} // namespace

QString problemPolish(const RequestError& error) {
    return orMessage(polish(error.problem), error.message);
}

// The fallback text is in `reason` here, not in `message`. The line number is not part of the
// phrase; the caller adds it, as the recovery offer does.
QString problemPolish(const WorksheetFileError& error) {
    return orMessage(polish(error.problem), error.reason);
}

QString counted(int n, const QString& one, const QString& few, const QString& many) {
    // 2, 3, 4, 22 … take the first plural; 5 … 21, 25 … and the teens the second.
    const bool isFew = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
    // 1 is tested by itself, since 21 ends in 1 yet takes `many`, as does 0. 112 takes `many` too,
    // because 112 % 100 is 12, while 104 passes both tests and takes `few`.
    return QStringLiteral("%1 %2").arg(QString::number(n), n == 1 ? one : isFew ? few : many);
}

QString tuningProblemPolish(const TuningProblem& problem) {
    switch (problem.why) {
    case TuningProblem::Why::StringWithoutNote:
        return QStringLiteral("jedna ze strun nie ma dźwięku (dźwięki oddziela się przecinkami)");
    case TuningProblem::Why::UnknownNote:
        return QStringLiteral("nieznany dźwięk %1").arg(quoted(problem.note));
    case TuningProblem::Why::StringCount:
        // After "podano" the noun stands in the accusative, hence "1 strunę", "3 struny", "13
        // strun". Each arg() call fills the lowest marker left, so the count, the minimum and the
        // maximum must stay in this order.
        return QStringLiteral("podano %1, a strój ma od %2 do %3 strun")
            .arg(counted(problem.strings, QStringLiteral("strunę"), QStringLiteral("struny"),
                         QStringLiteral("strun")))
            .arg(kMinTuningStrings)
            .arg(kMaxTuningStrings);
    }
    return {};
}

QString refusalSentence(const RequestError& error) {
    QString text = problemPolish(error);
    // text[0] must not be touched in an empty string, which is what comes back when an error has
    // neither Polish words nor a message.
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    // A phrase that ends by asking after a near name already has its closing mark, so "…czy
    // chodziło o „X”?" gets no full stop.
    return text.endsWith(QLatin1Char('?')) ? text : text + QLatin1Char('.');
}

} // namespace tonvera
