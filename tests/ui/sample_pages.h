// Templates and small windows shared by the tests of the user-interface layer: a File
// Setup page laid out from the suite's table, and windows that record what reaches them.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/dyn_dlg.h"
#include "platform/ui/property_sheet.h"

namespace castflow::test {

// The File Setup page of the module sheets: labels, edits, buttons, list, progress bar
// placed below and right of each other with the table's gaps, four group frames and
// margins 8 and 6.
CBuildDlg BuildSampleFilePage();

// A page with one edit (301) that must hold a whole number greater than 0 when the page
// is left, and a check box (302).
CBuildDlg BuildSampleDataPage();

// A page that records its lifecycle calls and the messages it receives.
class RecordingPage : public CDynPropertyPage {
 public:
  explicit RecordingPage(const CBuildDlg& tmpl) : CDynPropertyPage(tmpl) {}

  std::vector<std::string> calls;
  std::vector<UINT> messages;
  std::vector<std::thread::id> message_threads;
  std::atomic<int> progress{-1};
  BOOL refuse_cancel = FALSE;
  int value = 1;  // stored by the data page's kill-active check

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnQueryCancel() override;
  void OnOK() override { calls.push_back("OnOK"); }
  void OnCancel() override { calls.push_back("OnCancel"); }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace castflow::test
