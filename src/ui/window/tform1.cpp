#include "tform1.h"

#include "access_keys.h"
#include "command_dialogs.h"
#include "command_errors.h"
#include "desktop_fonts.h"
#include "frame_placement.h"
#include "fretboard_layout.h"
#include "model/catalogue.h"
#include "neck_view.h"
#include "note_button.h"
#include "output/windows_text.h"
#include "result_label.h"
#include "sheet_file.h"
#include "sheet_printer.h"
#include "tform2.h"
#include "ui/column_menu/column_menu.h"
#include "ui/neck/neck_picture.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPrinter>

namespace tonvera {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// How a label is designed: its place, size, font height and caption.
struct LabelDesign {
    int number;
    const char* caption; ///< fixed text of a caption label; nullptr for a result label
    int left;
    int top;
    int width;
    int height;
    int pixelHeight;
    bool fitted; ///< sized to its text (caption labels and the signature)
    Qt::Alignment alignment;
};

/// The signature under the neck.
constexpr const char* kSignature = "Tonvera";

// clang-format off
constexpr std::array<LabelDesign, TForm1::kLabelCount> kLabels = {{
    {1, nullptr,        120,   8, 297, 24, 19, false, Qt::AlignLeft},
    {2, nullptr,        120,  40, 305, 24, 19, false, Qt::AlignLeft},
    {3, "dźwięki:",     541,  40,  76, 24, 19, true,  Qt::AlignRight},
    {4, nullptr,        632,  40, 345, 24, 19, false, Qt::AlignLeft},
    {5, "interwały:",   523,   8,  93, 24, 19, true,  Qt::AlignRight},
    {6, nullptr,        632,   8, 353, 24, 19, false, Qt::AlignLeft},
    {7, "skala:",        51,   8,  54, 24, 19, true,  Qt::AlignRight},
    {8, "tonacja:",      30,  38,  74, 24, 19, true,  Qt::AlignRight},
    {9, kSignature,     920, 256,  69, 16, 13, true,  Qt::AlignLeft},
}};
// clang-format on

/// Which caption label names which result label.
struct CaptionOf {
    int caption;
    int result;
};
constexpr std::array<CaptionOf, 4> kCaptions = {{{7, 1}, {8, 2}, {5, 6}, {3, 4}}};

} // namespace

TForm1::TForm1(QWidget* parent) : TForm1(loadNeckPicture, parent) {}

TForm1::TForm1(NeckDecoder decodeNeck, QWidget* parent)
    : QMainWindow(parent), dialogs_(std::make_unique<DesktopDialogs>()) {
    // Decoding the neck picture takes longer than building the rest of the window: it runs on
    // a thread of its own meanwhile, and the picture is waited for where it is first painted.
    auto neckPictures = std::make_unique<NeckPictures>(reportingFailures(std::move(decodeNeck)));

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tonvera"));
    setFont(sansFont(11));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientSize);
    setCentralWidget(client);

    createMenus();
    createNeck(std::move(neckPictures));
    createLabels();

    // Fixed size: the window is as big as the menu bar plus the client area, no more, no less.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The designed place is the frame's, not the client area's.
    (new FramePlacement(this, kPosition))->place();
}

TForm1::~TForm1() = default;

void TForm1::setCommandDialogs(std::unique_ptr<CommandDialogs> dialogs) {
    dialogs_ = std::move(dialogs);
}

template <class Handler> void TForm1::onTriggered(QAction* action, Handler handler) {
    connect(action, &QAction::triggered, this, [this, handler] { runCommand(this, handler); });
}

void TForm1::createMenus() {
    const QStringList titles = withAccessKeys(
        {QStringLiteral("Program"), QStringLiteral("Skala"), QStringLiteral("Tonacja")});
    Plik1 = menuBar()->addMenu(titles[0]);
    Plik1->setObjectName(QStringLiteral("Plik1"));
    skalamenu = new ColumnMenu(titles[1], this);
    skalamenu->setObjectName(QStringLiteral("skalamenu"));
    menuBar()->addMenu(skalamenu);
    tonacjamenu = menuBar()->addMenu(titles[2]);
    tonacjamenu->setObjectName(QStringLiteral("tonacjamenu"));

    createProgramMenu();
    createScaleMenu();
    createKeyMenu();
}

void TForm1::createProgramMenu() {
    const QStringList captions = withAccessKeys({
        QStringLiteral("Czyść"),
        QStringLiteral("Eskport skali do pliku txt"),
        QStringLiteral("Drukuj skalę"),
        QStringLiteral("Wszystkie dźwięki"),
        QStringLiteral("O programie..."),
        QStringLiteral("Koniec"),
    });
    const auto add = [this, &captions](int index, const char* name) {
        QAction* action = Plik1->addAction(captions[index]);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    Czy1 = add(0, "Czy1");
    Eskportskalidoplikutxt1 = add(1, "Eskportskalidoplikutxt1");
    Drukujskal1 = add(2, "Drukujskal1");
    Wszystkiedwiki1 = add(3, "Wszystkiedwiki1");
    Plik1->addSeparator()->setObjectName(QStringLiteral("N2"));
    Oprogramie1 = add(4, "Oprogramie1");
    Plik1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Koniec1 = add(5, "Koniec1");

    onTriggered(Czy1, [this] { Czy1Click(); });
    onTriggered(Eskportskalidoplikutxt1, [this] { Eskportskalidoplikutxt1Click(); });
    onTriggered(Drukujskal1, [this] { Drukujskal1Click(); });
    onTriggered(Wszystkiedwiki1, [this] { Wszystkiedwiki1Click(); });
    onTriggered(Oprogramie1, [this] { Oprogramie1Click(); });
    onTriggered(Koniec1, [this] { Koniec1Click(); });
}

void TForm1::createScaleMenu() {
    // A user's choice flips the item first (the checked one becomes unchecked, leaving the group
    // empty), and only then does the cycle run.
    scaleGroup_ = new QActionGroup(this);
    scaleGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const MenuRow& row : kScaleMenu) {
        switch (row.kind) {
        case MenuRowKind::Scale: {
            auto* action = new QAction(fromUtf8(row.caption), scaleGroup_);
            action->setObjectName(QStringLiteral("s%1").arg(row.number));
            action->setCheckable(true);
            skalamenu->addAction(action);
            numbered(scaleItems_, row.number) = action;
            onTriggered(action, [this] { cycle_.sklecenie(); });
            break;
        }
        case MenuRowKind::Separator:
            skalamenu->addSeparator()->setObjectName(QStringLiteral("N%1").arg(row.number));
            break;
        case MenuRowKind::ColumnBreak:
            skalamenu->addColumnBreak();
            break;
        }
    }
}

void TForm1::createKeyMenu() {
    QStringList names;
    for (std::string_view name : kNoteNames) {
        names.append(fromUtf8(name));
    }
    const QStringList captions = withAccessKeys(names);
    keyGroup_ = new QActionGroup(this);
    keyGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int key = 0; key < kNoteCount; ++key) {
        auto* action = new QAction(captions[key], keyGroup_);
        action->setObjectName(QStringLiteral("t%1").arg(key + 1));
        action->setCheckable(true);
        tonacjamenu->addAction(action);
        forNote(keyItems_, key) = action;
        onTriggered(action, [this] { cycle_.sklecenie(); });
    }
}

void TForm1::createNeck(std::unique_ptr<NeckPictures> pictures) {
    Image1 = new NeckView(std::move(pictures), centralWidget());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(-1, 56, 993, 217);
}

const std::array<NoteButton*, kNoteButtonCount>& TForm1::noteButtons() {
    if (noteButtons_.front() == nullptr) {
        createNoteButtons();
    }
    return noteButtons_;
}

// The buttons are all hidden until the first scale or key is shown, so they are only created
// then: the first frame is the same without them, and comes sooner.
void TForm1::createNoteButtons() {
    QWidget* client = centralWidget();
    for (const NoteButtonPlace& place : kNoteButtons) {
        const QString caption = fromUtf8(forNote(kNoteNames, place.note));
        auto* button = new NoteButton(caption, client);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(place.number));
        button->move(place.left, place.top);
        button->setAccessibleName(QStringLiteral("%1, struna %2 (%3), próg %4")
                                      .arg(caption)
                                      .arg(place.string)
                                      .arg(fromUtf8(numbered(kStringNames, place.string)))
                                      .arg(place.fret));
        button->hide();
        // Over the picture and under the labels, in the order they would have had if created
        // with the window: each one just under the label created first, so above the buttons
        // before it.
        button->stackUnder(Label(kLabels.front().number));
        const NoteButtonHandler handler = forNote(kNoteButtonHandlers, place.note);
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { runCommand(this, [this, handler] { (cycle_.*handler)(); }); });
        numbered(noteButtons_, place.number) = button;
    }
}

void TForm1::createLabels() {
    QWidget* client = centralWidget();
    for (const LabelDesign& spec : kLabels) {
        QLabel* label = spec.caption == nullptr ? new ResultLabel(client) : new QLabel(client);
        label->setObjectName(QStringLiteral("Label%1").arg(spec.number));
        label->setTextFormat(Qt::PlainText);
        label->setFont(sansFont(spec.pixelHeight, true));
        label->setAlignment(spec.alignment | Qt::AlignTop);
        label->setAutoFillBackground(true); // the text sits on the window colour
        int left = spec.left;
        int width = spec.width;
        if (spec.caption != nullptr) {
            label->setText(QString::fromUtf8(spec.caption));
        }
        if (spec.fitted) {
            // The stand-in face may be wider than the designed one: grow away from the
            // aligned edge rather than cut the caption.
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            if (textWidth > width) {
                if (spec.alignment & Qt::AlignRight) {
                    left -= textWidth - width;
                }
                width = textWidth;
            }
        }
        label->setGeometry(left, spec.top, width, spec.height);
        numbered(labels_, spec.number) = label;
    }
    // A screen reader reads a result with its caption ("skala:", then "Dorycka") through the
    // label relation a buddy makes. The captions carry no access key, so no shortcut comes of it.
    for (const CaptionOf& pair : kCaptions) {
        Label(pair.caption)->setBuddy(Label(pair.result));
    }
}

bool TForm1::scaleItemChecked(int item) const { return scaleMenuItem(item)->isChecked(); }

void TForm1::setScaleItemChecked(int item, bool checked) {
    scaleMenuItem(item)->setChecked(checked);
}

bool TForm1::keyItemChecked(NoteIndex key) const { return keyMenuItem(key + 1)->isChecked(); }

void TForm1::setKeyItemChecked(NoteIndex key, bool checked) {
    keyMenuItem(key + 1)->setChecked(checked);
}

void TForm1::setScaleLabel(std::string_view text) { Label(1)->setText(fromUtf8(text)); }

void TForm1::setKeyLabel(std::string_view text) { Label(2)->setText(fromUtf8(text)); }

void TForm1::setNotesLabel(std::string_view text) { Label(4)->setText(fromUtf8(text)); }

void TForm1::setIntervalsLabel(std::string_view text) { Label(6)->setText(fromUtf8(text)); }

void TForm1::Obraz(const NoteFlags& keyNotes) {
    for (NoteIndex note = 0; note < kNoteCount; ++note) {
        const bool shown = forNote(keyNotes, note) == 1;
        for (int number : forNote(kNoteGroups, note)) {
            SpeedButton(number)->setVisible(shown);
        }
    }
}

void TForm1::Kolor(std::string_view keyName) {
    for (NoteIndex note = 0; note < kNoteCount; ++note) {
        const bool root = keyName == forNote(kNoteNames, note);
        for (int number : forNote(kNoteGroups, note)) {
            SpeedButton(number)->setRoot(root);
        }
    }
}

void TForm1::JakoTekst() { TabLines_ = buildTabLines(cycle_.state().KeyNotes); }

SheetLines TForm1::sheetFromLabels() const {
    return sheetLines({.scale = Label(1)->text().toStdString(),
                       .key = Label(2)->text().toStdString(),
                       .intervals = Label(6)->text().toStdString(),
                       .notes = Label(4)->text().toStdString()},
                      TabLines_);
}

void TForm1::Eskportskalidoplikutxt1Click() {
    JakoTekst();
    const QString suggested =
        Label(1)->text() + QLatin1Char(' ') + Label(2)->text() + QStringLiteral(".txt");
    const std::optional<QString> fileName = dialogs_->chooseSaveFile(this, suggested);
    if (!fileName) {
        return;
    }
    try {
        writeSheetFile(*fileName, QByteArray::fromStdString(windowsTextFile(sheetFromLabels())));
    } catch (const EncodingError& e) {
        failSavingSheet(*fileName, QString::fromUtf8(e.what()));
    }
}

void TForm1::Drukujskal1Click() {
    JakoTekst();
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    if (!dialogs_->confirmPrint(this, *printer_)) {
        return;
    }
    printSheet(*printer_, sheetFromLabels());
}

void TForm1::Oprogramie1Click() {
    if (aboutDialog_ != nullptr) {
        // Modal without a loop of its own: the command, and a screen reader's action that
        // started it, returns at once while the dialog keeps the main window blocked.
        aboutDialog_->show();
    }
}

} // namespace tonvera
