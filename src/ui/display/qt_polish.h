#pragma once
// Every word of both window programs is Polish, so the texts Qt makes itself (file and print
// dialogs, the buttons of message boxes it names) must be too, whatever the desktop's language.

namespace tonvera {

/// Installs Qt's own Polish translation into the running application; without Qt's
/// translations installed its texts stay English. Call once, after the application is made.
void installQtPolish();

} // namespace tonvera
