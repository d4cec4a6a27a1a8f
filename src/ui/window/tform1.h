#pragma once
// The main window: the menus, the result labels and the fretboard over the neck picture. It
// holds the selection (the check marks of the scale and key items) and shows what the
// recompute cycle computes; the music itself lives in the model.

#include "fretboard_layout.h"
#include "model/catalogue.h"
#include "model/scale_cycle.h"
#include "model/scale_window.h"
#include "neck_view.h"
#include "output/sheet.h"
#include "output/tablature.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QPrinter;
class QActionGroup;
class QLabel;
class QMenu;

namespace tonvera {

class ColumnMenu;
class CommandDialogs;
class NeckPictures;
class NeckView;
class NoteButton;
class TForm2;

class TForm1 : public QMainWindow, public ScaleWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    /// The window with its neck picture decoded by `decodeNeck` instead of from the resources.
    explicit TForm1(NeckDecoder decodeNeck, QWidget* parent = nullptr);
    ~TForm1() override;

    /// The About dialog, created after this window; "O programie..." shows it.
    void setAboutDialog(TForm2* dialog) { aboutDialog_ = dialog; }
    /// The file and print dialogs of the export and print commands.
    void setCommandDialogs(std::unique_ptr<CommandDialogs> dialogs);

    // ScaleWindow
    bool scaleItemChecked(int item) const override;
    void setScaleItemChecked(int item, bool checked) override;
    bool keyItemChecked(NoteIndex key) const override;
    void setKeyItemChecked(NoteIndex key, bool checked) override;
    void setScaleLabel(std::string_view text) override;
    void setKeyLabel(std::string_view text) override;
    void setNotesLabel(std::string_view text) override;
    void setIntervalsLabel(std::string_view text) override;
    void Obraz(const NoteFlags& keyNotes) override;
    void Kolor(std::string_view keyName) override;

    /// Rebuilds TabLines from the notes marked now; the export and the printout start with it.
    void JakoTekst();
    const TabLines& tabLines() const { return TabLines_; }

    const ScaleCycle& cycle() const { return cycle_; }

    // The commands of the "Program" menu.
    void Czy1Click() { cycle_.Czy1Click(); }
    void Wszystkiedwiki1Click() { cycle_.Wszystkiedwiki1Click(); }
    void Eskportskalidoplikutxt1Click();
    void Drukujskal1Click();
    void Oprogramie1Click();
    void Koniec1Click() { close(); }

    /// The twelve lines of the scale sheet from the labels as they are and TabLines.
    SheetLines sheetFromLabels() const;
    /// The printer of the print command; it keeps what the user chose for the rest of the run.
    QPrinter* printer() const { return printer_.get(); }

    // Components under their designer names, for the commands and for tests.
    /// The scale item s<item> of the "Skala" menu and the key item t<item> of "Tonacja".
    QAction* scaleMenuItem(int item) const { return numbered(scaleItems_, item); }
    QAction* keyMenuItem(int item) const { return numbered(keyItems_, item); }
    NoteButton* SpeedButton(int number) { return numbered(noteButtons(), number); }
    QLabel* Label(int number) const { return numbered(labels_, number); }
    QMenu* Plik1 = nullptr;
    ColumnMenu* skalamenu = nullptr;
    QMenu* tonacjamenu = nullptr;
    QAction* Czy1 = nullptr;
    QAction* Eskportskalidoplikutxt1 = nullptr;
    QAction* Drukujskal1 = nullptr;
    QAction* Wszystkiedwiki1 = nullptr;
    QAction* Oprogramie1 = nullptr;
    QAction* Koniec1 = nullptr;
    NeckView* Image1 = nullptr;

    /// The client area below the menu bar.
    static constexpr QSize kClientSize{992, 279};
    /// The top-left corner of the window's frame on the screen.
    static constexpr QPoint kPosition{13, 180};
    /// Label1..Label9: four results, four captions and the signature.
    static constexpr int kLabelCount = 9;

private:
    void createMenus();
    void createProgramMenu();
    void createScaleMenu();
    void createKeyMenu();
    void createNeck(std::unique_ptr<NeckPictures> pictures);
    const std::array<NoteButton*, kNoteButtonCount>& noteButtons();
    void createNoteButtons();
    void createLabels();
    template <class Handler> void onTriggered(QAction* action, Handler handler);

    ScaleCycle cycle_{*this};
    TabLines TabLines_;
    TForm2* aboutDialog_ = nullptr;
    std::unique_ptr<CommandDialogs> dialogs_;
    std::unique_ptr<QPrinter> printer_;
    QActionGroup* scaleGroup_ = nullptr;
    QActionGroup* keyGroup_ = nullptr;
    std::array<QAction*, kScaleCount> scaleItems_{};
    std::array<QAction*, kNoteCount> keyItems_{};
    std::array<NoteButton*, kNoteButtonCount> noteButtons_{};
    std::array<QLabel*, kLabelCount> labels_{};
};

} // namespace tonvera
