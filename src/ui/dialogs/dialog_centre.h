#pragma once
// Every dialog and tool window stands centred over the window that owns it
// when shown, wide enough for its title, and wholly on the screen.

class QWidget;

namespace ms {

// left = owner's left + (owner's width - own width) / 2, top likewise, with
// outer (frame) sizes; then moved as little as needed to lie inside the
// available area of the owner's screen (a window larger than that area
// keeps its top left corner on it). First it is widened, where needed, to
// show its whole title beside the caption's buttons. A window without an
// owner is only kept on its screen.
void CentreOverParent(QWidget& dialog);

}  // namespace ms
