#pragma once
// The program as it starts: the application's names and icon, the main window and the About
// dialog created after it. The executable and the start-up benchmark share it.

#include "tform1.h"
#include "tform2.h"

namespace tonvera {

/// Names the application "Tonvera", gives it its icon and Qt's Polish texts, and has writes to a
/// pipe nobody reads fail instead of ending the program; call once after QApplication.
void configureApplication();

class TonveraWindows {
public:
    TonveraWindows() { form1_.setAboutDialog(&form2_); }
    TForm1& mainWindow() { return form1_; }

private:
    TForm1 form1_;          // created first: the application's main window
    TForm2 form2_{&form1_}; // created hidden, shown by "O programie..."
};

} // namespace tonvera
