/*
 * Turns a command line into one Request, the task to run and the values it needs, or throws a
 * RequestError whose message says what does not fit. readCommandLine splits the arguments into
 * options and words, reads the diagram options, then takes a single branch chosen by which options
 * are present. The helper of that branch refuses whatever the task would not use, and the Request
 * is filled in on the way. The page number and --pdf come last because both are judged against the
 * task the branch has set.
 */
#include "command_request.h"

#include "pipeline/positions.h"
#include "pipeline/quoted_argument.h"

namespace tonvera {

namespace {

/// --help and --version answer on their own: anything beside them would go unused.
void refuseCompanions(const CommandLine& line, const TypedOption& alone) {
    // Entries are compared by address, not by option id, so a second entry of the same option
    // counts as a companion too and is refused.
    for (const TypedOption& o : line.options) {
        if (&o != &alone) {
            throw RequestError{std::string(alone.name()) + " takes nothing else, got " +
                               quotedArgument(o.name())};
        }
    }
    if (!line.words.empty()) {
        throw RequestError{std::string(alone.name()) + " takes nothing else, got " +
                           quotedArgument(line.words.front())};
    }
}

/// The names are one list for every scale, so nothing that shapes one scale's output fits.
void checkListRequest(const CommandLine& line) {
    if (!line.words.empty()) {
        throw RequestError{"--list takes no scale or key, got " +
                           quotedArgument(line.words.front())};
    }
    // --cp1250 passes because it changes how the list is written. An option that gets through here
    // is not yet accepted: readPageNumber and readPdfRequest still run afterwards and refuse
    // --landscape, --page-number and --pdf for a list.
    for (const TypedOption& o : line.options) {
        if (o.is(OptionId::Svg) || o.shapesDiagram() || o.drawsOnItsOwn()) {
            throw RequestError{"--list prints the scale names; " + std::string(o.name()) +
                               " is for neck diagrams"};
        }
        if (o.findsOrPlays()) {
            throw RequestError{"--list takes only --cp1250, got " + quotedArgument(o.name())};
        }
    }
}

// Returns the error instead of throwing it, so that each caller keeps a visible throw. The text
// sheet, the --svg diagram and the single drawing share this one wording.
RequestError captionOffPage() {
    return RequestError{"--caption is written under a diagram on a page; give it to " +
                        choicesInWords(optionRow(OptionId::Page).choices, "--page ") +
                        ", or on a line of a --worksheet file"};
}

// Serves both the text sheet and the --svg diagram, which differ only in the options they allow.
// --positions and --caption are refused with or without --svg, and are tested first so that they
// get their own message rather than the advice to add --svg.
void checkScaleRequest(const CommandLine& line) {
    const bool svg = line.has(OptionId::Svg);
    if (line.has(OptionId::Positions)) {
        throw RequestError{"--positions draws a diagram for each position, and --svg writes one; "
                           "give it to " +
                           choicesInWords(optionRow(OptionId::Page).choices, "--page ") +
                           ", or on a line of a --worksheet file"};
    }
    if (line.has(OptionId::Caption)) {
        throw captionOffPage();
    }
    // Without --svg a diagram option would silently change nothing in the text sheet, so it is an
    // error. The reason given depends on the option: --names gets the one about note names, the
    // others the one about the fixed neck.
    const TypedOption* shaping = line.first([](const TypedOption& o) { return o.shapesDiagram(); });
    if (shaping != nullptr && !svg) {
        const std::string_view sheet =
            shaping->is(OptionId::Names)
                ? "the text sheet names the notes as the window does, with sharps"
                : "the text sheet is always six strings in standard tuning, frets 0 to 12";
        throw RequestError{std::string(shaping->name()) +
                           " shapes the neck diagram and needs --svg; " + std::string(sheet)};
    }
    if (svg && line.has(OptionId::Cp1250)) {
        throw RequestError{"--cp1250 is for the text sheet; the --svg diagram is UTF-8"};
    }
    // --find, --midi and --wav have branches of their own in readCommandLine, so an option caught
    // here, such as --tempo, accompanies a sound file that was not asked for.
    if (const TypedOption* playing =
            line.first([](const TypedOption& o) { return o.findsOrPlays(); })) {
        throw RequestError{std::string(playing->name()) + " is for --midi and --wav"};
    }
    // The caller reads words[0] and words[1] straight after this function returns, so it relies on
    // this check to have refused any other number of words.
    checkScaleAndKeyWords(line);
}

/// The file holds everything about the page, so nothing beside it would be used.
void readWorksheetRequest(const CommandLine& line, Request& request) {
    // Not null, because the caller takes this branch only when --worksheet is present. As the loop
    // compares addresses, a second --worksheet entry is refused like any other extra option.
    const TypedOption* file = line.find(OptionId::Worksheet);
    for (const TypedOption& o : line.options) {
        if (&o != file && !o.is(OptionId::Pdf) && !o.is(OptionId::PageNumber)) {
            throw RequestError{"--worksheet draws the page its file describes; " +
                               std::string(o.name()) + " goes on the file's lines"};
        }
    }
    // Must come before the value is dereferenced below: --worksheet may have been typed with
    // nothing after it.
    if (!file->value) {
        throw RequestError{"--worksheet takes a worksheet file, or - for standard input"};
    }
    if (!line.words.empty()) {
        throw RequestError{"--worksheet takes one file, got " + quotedArgument(line.words.front())};
    }
    request.worksheetFile = *file->value;
    request.task = Task::Worksheet;
}

/// A PDF on a terminal is only noise, and may leave the terminal in a bad state.
void readPdfRequest(const CommandLine& line, bool outIsTerminal, Request& request) {
    // Called for every task, so a command line without --pdf has to leave here untouched. The task
    // must already be set, since only a worksheet or a page can become a PDF.
    const TypedOption* pdf = line.find(OptionId::Pdf);
    if (pdf == nullptr) {
        return;
    }
    if (pdf->value) {
        throw RequestError{"--pdf takes no value, got " + quotedArgument(*pdf->value) +
                           "; redirect the PDF to a file (> lesson.pdf)"};
    }
    if (request.task != Task::Worksheet && request.task != Task::Page) {
        throw RequestError{"--pdf writes a worksheet's page, with --worksheet FILE or " +
                           choicesInWords(optionRow(OptionId::Page).choices, "--page ")};
    }
    // Tested after the task, so that --pdf with the wrong kind of output is told so first, and not
    // advised to redirect something that could not be written anyway.
    if (outIsTerminal) {
        throw RequestError{"--pdf writes a binary file, not text for a terminal; redirect it to "
                           "a file (> lesson.pdf)"};
    }
    request.pdf = true;
}

/// Which page to write, of a worksheet that may have several; whether there is such a page is
/// known only once the worksheet is laid out.
void readPageNumber(const CommandLine& line, Request& request) {
    const bool pages = request.task == Task::Worksheet || request.task == Task::Page;
    // Stands before the early return below, so --landscape is checked even when no --page-number
    // was given.
    if (line.has(OptionId::Landscape) && request.task != Task::Page) {
        throw RequestError{"--landscape turns the paper of " +
                           choicesInWords(optionRow(OptionId::Page).choices, "--page ") +
                           "; a worksheet file says it on its paper: line"};
    }
    const TypedOption* number = line.find(OptionId::PageNumber);
    // With no --page-number the request keeps its default page number, and the task does not
    // matter.
    if (number == nullptr) {
        return;
    }
    if (!pages) {
        throw RequestError{"--page-number chooses a page of --worksheet FILE or " +
                           choicesInWords(optionRow(OptionId::Page).choices, "--page ")};
    }
    const auto page = numberIn(number->value, 1, 9999);
    if (!page) {
        throw RequestError{"--page-number takes a page's number, 1 or more" +
                           gotValue(number->value)};
    }
    request.pageNumber = *page;
}

// Gives the paper or throws. A missing value and an unknown word both end as an empty optional, so
// they share one error that lists the choices.
Paper paperFrom(const TypedOption& page) {
    if (const auto paper = page.value ? paperFromWord(*page.value) : std::nullopt) {
        return *paper;
    }
    throw RequestError{"--page takes " + choicesInWords(page.option->choices) +
                       gotValue(page.value)};
}

/// --page, --blank and --chord-box write SVG of their own; what they take besides is checked
/// here.
void readDrawing(const CommandLine& line, Request& request) {
    const TypedOption* page = line.find(OptionId::Page);
    // From here on `blank` stands for either single drawing, --blank or --chord-box; its name()
    // tells the messages which one was typed.
    const TypedOption* blank = line.find(OptionId::Blank);
    if (blank == nullptr) {
        blank = line.find(OptionId::ChordBox);
    }
    // The caller comes here for --page, --blank, --chord-box or --title, so with neither pointer
    // set only --title can be the cause.
    if (page == nullptr && blank == nullptr) {
        throw RequestError{"--title names a worksheet and needs " +
                           choicesInWords(optionRow(OptionId::Page).choices, "--page ")};
    }
    // --pdf is the one option here whose fate depends on the drawing: it is let through with
    // --page and refused with a single drawing.
    for (const TypedOption& o : line.options) {
        if (o.is(OptionId::Svg) || o.is(OptionId::Cp1250) || o.findsOrPlays() ||
            (o.is(OptionId::Pdf) && page == nullptr)) {
            throw RequestError{std::string(o.name()) + " does not go with " +
                               std::string((page ? page : blank)->name()) +
                               ", which writes an SVG document of its own"};
        }
    }
    if (page != nullptr && blank != nullptr) {
        throw RequestError{
            std::string(blank->name()) +
            (blank->is(OptionId::Blank) ? " draws one empty neck" : " draws one chord") +
            " and does not go with --page; put it on a worksheet line"};
    }
    // A single drawing is finished inside this block. The page options are refused here, ahead of
    // readPageNumber, so that the message can name the drawing they were typed with.
    if (blank != nullptr) {
        for (const OptionId pageOnly : {OptionId::Landscape, OptionId::PageNumber}) {
            if (line.has(pageOnly)) {
                throw RequestError{std::string(optionRow(pageOnly).name) +
                                   " is for the pages of --page or --worksheet; " +
                                   std::string(blank->name()) + " writes one drawing"};
            }
        }
        if (line.has(OptionId::Caption)) {
            throw captionOffPage();
        }
        // One drawing is written, so only the first diagram is taken. A chord box is given
        // Task::Blank as well; the diagram itself carries the difference.
        request.diagram = diagramsFrom(line).front();
        request.task = Task::Blank;
        return;
    }
    // `page` cannot be null any more: the case with neither option has thrown, and the one with
    // only a single drawing has returned.
    request.page.paper = paperFrom(*page);
    request.page.landscape = line.has(OptionId::Landscape);
    if (line.words.empty()) {
        throw RequestError{"--page takes one or more SCALE KEY pairs (try --help)"};
    }
    // The words Dur, C, Dorycka make 3, and 3 % 2 is 1, so the last one, Dorycka, is named as the
    // scale that lacks its key.
    if (line.words.size() % 2 != 0) {
        throw RequestError{"missing the key after " + quotedArgument(line.words.back()) +
                           "; --page takes SCALE KEY pairs"};
    }
    if (const TypedOption* title = line.find(OptionId::Title)) {
        if (!title->value) {
            throw RequestError{"--title takes the worksheet's title"};
        }
        request.page.title = *title->value;
    }
    // Every diagram of the page takes the same options.
    const DiagramRequest options = diagramOptionsFrom(line);
    // Takes the words two at a time: four words give i = 0 and i = 2, the pairs 0 and 1, then 2
    // and 3. Each pair starts from a fresh copy of the shared options, so nothing carries over
    // from one diagram to the next.
    for (std::size_t i = 0; i + 1 < line.words.size(); i += 2) {
        DiagramRequest diagram = options;
        diagram.scale = scaleInKeyFrom(line.words[i], line.words[i + 1], options.naming);
        // With --positions one SCALE KEY pair adds an item for each of its positions, so the page
        // may hold more items than pairs were typed.
        if (line.has(OptionId::Positions)) {
            for (DiagramRequest& position : positionsOf(diagram)) {
                request.page.items.emplace_back(std::move(position));
            }
        } else {
            request.page.items.emplace_back(std::move(diagram));
        }
    }
    request.task = Task::Page;
}

/// The notes are the question; the answer is a list of names, so only the list's encoding fits.
void checkFindRequest(const CommandLine& line) {
    // The notes are not read here: the caller passes the words on as typed, together with the
    // naming to read them in.
    for (const TypedOption& o : line.options) {
        if (!o.is(OptionId::Find) && !o.is(OptionId::Cp1250) && !o.is(OptionId::Names)) {
            throw RequestError{"--find takes only notes, --cp1250 and --names, got " +
                               quotedArgument(o.name())};
        }
    }
    if (line.words.empty()) {
        throw RequestError{"--find needs one or more notes, such as --find C E G"};
    }
}

/// The chords are the scale's own, in its key: only the names they are written in may change.
void checkChordsRequest(const CommandLine& line) {
    // --cp1250 is refused here, unlike with --list and --find.
    for (const TypedOption& o : line.options) {
        if (!o.is(OptionId::Chords) && !o.is(OptionId::Names)) {
            throw RequestError{"--chords takes only a SCALE, a KEY and --names, got " +
                               quotedArgument(o.name())};
        }
    }
    checkScaleAndKeyWords(line);
}

// Called only when --tempo was typed; otherwise PlayRequest keeps its own default. A value that
// gives no number within the limits ends in the error, which states both limits.
int tempoFrom(std::optional<std::string_view> value) {
    if (const auto bpm = numberIn(value, kMinTempo, kMaxTempo)) {
        return *bpm;
    }
    throw RequestError{"--tempo takes beats a minute, a number from " + std::to_string(kMinTempo) +
                       " to " + std::to_string(kMaxTempo) + gotValue(value)};
}

/// A MIDI or WAV file on a terminal is only noise, and may leave the terminal in a bad state.
void checkSoundRequest(const CommandLine& line, bool outIsTerminal) {
    // Not null, as the caller comes here only with --midi or --wav. If both are given, one becomes
    // the writer and the loop below refuses the other, so a request never asks for two files.
    const TypedOption* writer = line.first(
        [](const TypedOption& o) { return o.is(OptionId::Midi) || o.is(OptionId::Wav); });
    for (const TypedOption& o : line.options) {
        // --shape and --frets describe a chord box, so they are accepted only beside --chord-box.
        // --soundfont is accepted only beside --wav.
        const bool box = line.has(OptionId::ChordBox);
        if (&o == writer || o.is(OptionId::Tempo) || o.is(OptionId::Tuning) ||
            o.is(OptionId::Names) || o.is(OptionId::ThreePerString) || o.is(OptionId::Chord) ||
            o.is(OptionId::ChordBox) || (box && (o.is(OptionId::Shape) || o.is(OptionId::Frets))) ||
            (o.is(OptionId::SoundFont) && writer->is(OptionId::Wav))) {
            continue;
        }
        // Reached only when the writer is --midi, because with --wav the test above has already
        // let --soundfont through.
        if (o.is(OptionId::SoundFont)) {
            throw RequestError{"--soundfont is for --wav; a MIDI file is played by the program "
                               "that opens it"};
        }
        throw RequestError{std::string(writer->name()) +
                           " takes only --tempo, --tuning, --names, --three-per-string, --chord, "
                           "--chord-box with --shape or --frets" +
                           (writer->is(OptionId::Wav) ? ", --soundfont" : "") + ", got " +
                           quotedArgument(o.name())};
    }
    // A chord box names its chord itself, so the SCALE and KEY words are required only without it.
    if (!line.has(OptionId::ChordBox)) {
        checkScaleAndKeyWords(line);
    }
    if (outIsTerminal) {
        throw RequestError{std::string(writer->name()) +
                           " writes a binary file, not text for a terminal; redirect it to a "
                           "file or a pipe" +
                           (writer->is(OptionId::Wav) ? " (| aplay)" : " (> scale.mid)")};
    }
}

// The check runs first and leaves exactly one writer, which is why testing for --midi alone is
// enough to choose between the two tasks.
void readSoundRequest(const CommandLine& line, bool outIsTerminal, Request& request) {
    checkSoundRequest(line, outIsTerminal);
    request.task = line.has(OptionId::Midi) ? Task::Midi : Task::Wav;
    PlayRequest play;
    play.diagram = diagramRequestFrom(line);
    if (const TypedOption* tempo = line.find(OptionId::Tempo)) {
        play.tempo = tempoFrom(tempo->value);
    }
    if (const TypedOption* font = line.find(OptionId::SoundFont)) {
        if (!font->value) {
            throw RequestError{"--soundfont takes the file of a General MIDI SoundFont (.sf2)"};
        }
        request.soundFont = font->value;
    }
    request.play = play;
}

} // namespace

// The order of the branches decides which option rules when several are present: --worksheet comes
// before --page, so --page beside it is refused as an extra option. --chord-box goes to the
// drawings unless --midi or --wav is there, in which case the chord is played. The text sheet is
// what remains when no other branch applies.
Request readCommandLine(std::span<const std::string_view> args, bool outIsTerminal) {
    const CommandLine line = splitWords(args);
    Request request;
    // The key, the notes and the tuning are read in the names --names chooses, and a wrong
    // value of a diagram's option is named whatever else is wrong.
    request.diagram = diagramOptionsFrom(line);
    // Copied out of the diagram options so that tasks without a diagram, such as --find, have the
    // naming too.
    request.naming = request.diagram.naming;
    request.cp1250 = line.has(OptionId::Cp1250);
    if (const TypedOption* alone =
            line.first([](const TypedOption& o) { return o.standsAlone(); })) {
        refuseCompanions(line, *alone);
        request.task = alone->is(OptionId::Help) ? Task::Help : Task::Version;
    } else if (line.has(OptionId::List)) {
        checkListRequest(line);
        request.task = Task::List;
    } else if (line.has(OptionId::Worksheet)) {
        readWorksheetRequest(line, request);
    } else if (line.has(OptionId::Page) || line.has(OptionId::Blank) || line.has(OptionId::Title) ||
               (line.has(OptionId::ChordBox) && !line.has(OptionId::Midi) &&
                !line.has(OptionId::Wav))) {
        readDrawing(line, request);
    } else if (line.has(OptionId::Chords)) {
        // Has to precede the next line, which reads the first two words without testing that they
        // exist.
        checkChordsRequest(line);
        request.diagram.scale = scaleInKeyFrom(line.words[0], line.words[1], request.naming);
        request.task = Task::Chords;
    } else if (line.has(OptionId::Find)) {
        checkFindRequest(line);
        request.task = Task::Find;
        request.notes = line.words;
    } else if (line.has(OptionId::Midi) || line.has(OptionId::Wav)) {
        readSoundRequest(line, outIsTerminal, request);
    } else {
        checkScaleRequest(line);
        request.diagram.scale = scaleInKeyFrom(line.words[0], line.words[1], request.naming);
        request.task = line.has(OptionId::Svg) ? Task::Diagram : Task::Sheet;
    }
    // These two run after every branch, so a page number or --pdf that a branch let through is
    // still refused when the task has no pages.
    readPageNumber(line, request);
    readPdfRequest(line, outIsTerminal, request);
    return request;
}

} // namespace tonvera
