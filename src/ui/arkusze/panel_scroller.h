#pragma once
// A side panel in a scroll area that may be narrower than the panel: beside the page it gives
// way, and scrolls what no longer fits.

class QScrollArea;
class QWidget;

namespace tonvera {

/// However narrow the window, a panel keeps a width that still shows what it holds.
inline constexpr int kPanelMinimumWidth = 200;

[[nodiscard]] QScrollArea* panelScroller(QWidget* panel);

} // namespace tonvera
