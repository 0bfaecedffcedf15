// Message boxes shown as real boxes on the user-interface thread.
#pragma once

#include "platform/msgbox/message_box.h"

namespace castflow::ui {

// Shows one box with the Win32 buttons, icon and default button of `request`, owned by
// the owner's window when there is one, as wide as its caption needs in the title bar and
// centred over that window (over the screen without one); callable from any thread (the
// caller waits).
// Escape answers Cancel, or No/OK where the set has no Cancel, as Windows does.
int ShowQtMessageBox(const MessageBoxRequest& request);

// Makes ShowQtMessageBox the handler of every MessageBox call.
void InstallQtMessageBoxHandler();

}  // namespace castflow::ui
