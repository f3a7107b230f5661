#pragma once
// Every dialog stands centred over the window that owns it when shown.

class QWidget;

namespace ms {

// left = owner's left + (owner's width - own width) / 2, top likewise, with
// outer (frame) sizes; a dialog without an owner stays where it is.
void CentreOverParent(QWidget& dialog);

}  // namespace ms
