#pragma once
// Where the worksheet program keeps what it remembers between runs (the recent files, the
// panels' places, the folder of the last export): under its own names, as desktop programs do,
// in ~/.config/Tonvera/tonvera-arkusze.conf.

namespace tonvera {

/// Names the organisation and the application. Settings kept by a version that named no
/// organisation (under ~/.config/Unknown Organization/) are carried over once, while the new
/// file holds none.
void nameArkuszeApplication();

} // namespace tonvera
