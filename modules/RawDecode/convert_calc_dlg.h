// The raw data converter's choice of output variables: the dialog in which the user puts
// together the ordered list of variables to compute from raw scans, offering only what
// the instrument configuration can supply, and the check of a setup's list whenever the
// configuration changes.
#pragma once

#include <functional>
#include <string>

#include "platform/quantity/calc_array.h"
#include "platform/com/com_types.h"
#include "platform/msgbox/message_box.h"
#include "platform/window/window_handle.h"

class CCTD;

// Shows the variable-tree dialog (CCalcDlg) on `array`: the tree offers what the
// configuration can supply, the grid holds the output columns in order. OK puts the edited
// list in place (IDOK); Cancel leaves the array as it was (IDCANCEL). `state` keeps the
// offer selected last between openings (its index in the tree's offers; may be null).
// Without a configuration, or when it may not ask (an automatic run), the dialog does not
// open and the result is IDCANCEL.
int DispConvertCalcDlg(CCalcArray& array, int* state, const char* title, const CCTD* ctd, BOOL interactive,
                       HWND owner = nullptr);

namespace castflow::rawdecode_module {
// Shows a box; as CFilePropPage::PageMessageBox (text, caption, style) -> answer.
using AskUser = std::function<int(const std::string&, const std::string&, UINT)>;
}  // namespace castflow::rawdecode_module

// Checks `array` against the configuration loaded from `conPath` (reason: why the
// configuration is checked, 1 to 4 as the File Setup page asks). Variables it cannot
// supply are named to the user: interactively the user may remove them (TRUE) or keep the
// old configuration (FALSE); otherwise (an automatic run) the configuration is refused and
// the list stays as it was. TRUE when every variable can be computed.
BOOL FixCalcArray(CCalcArray& array, const CCTD* ctd, BOOL interactive, const std::string& conPath, int reason,
                  const castflow::rawdecode_module::AskUser& ask);
