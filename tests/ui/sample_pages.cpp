/*
 * Builds two page templates for the user-interface tests and implements a page that logs what
 * reaches it. Each template is laid out in one pass: a control is added with its text and size,
 * then placed against one added earlier, so the order of the calls matters. Frames and margins
 * come last, once the controls have their places. The page appends to vectors that a test reads,
 * and its return values let a test see leaving or cancelling refused.
 */
#include "tests/ui/sample_pages.h"

#include "platform/ui/edit_readers.h"
#include "platform/window/engine_messages.h"

namespace castflow::test {

CBuildDlg BuildSampleFilePage() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "File Setup");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 201, "Program setup file", t.FindExtent("Program setup file") + 8, 10);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, 318, "", 276, 12);
  t.PosBelow(318, 201, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 310, "Open...", 48, 12);
  t.PosBelow(310, 318, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 320, "Save", 48, 12);
  t.PosRight(320, 310, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 321, "Save As...", 48, 12);
  t.PosRight(321, 320, 4);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 319, "Restore", 48, 12);
  t.PosRight(319, 321, 4);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 203, "Input directory", t.FindExtent("Input directory") + 8, 10);
  t.PosBelow(203, 310, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, 301, "", 232, 12);
  t.PosBelow(301, 203, 2);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 304, "", 80, 10);
  t.PosBelow(304, 301, 4);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, 303, "", 232, 96);
  t.PosBelow(303, 304, 2);
  // List 232, gap 4 and button 40 make 276, the width of edit 318 and of the progress bar.
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 302, "Select...", 40, 12);
  t.PosRight(302, 303, 4);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 204, "Output directory", t.FindExtent("Output directory") + 8, 10);
  t.PosBelow(204, 303, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, 312, "", 232, 12);
  t.PosBelow(312, 204, 2);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 311, "Select...", 40, 12);
  t.PosRight(311, 312, 4);
  // Labels 205 and 314 share this width and the edits beside them take the rest with no gap, so
  // both rows stay 232 wide: an extent of 44 gives 52 + 180.
  const int label = t.FindExtent("Name append") + 8;
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 205, "Name append", label, 12);
  t.PosBelow(205, 312, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, 309, "", 232 - label, 12);
  t.PosRight(309, 205, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 314, "Output file", label, 12);
  t.PosBelow(314, 205, 4);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, 313, "", 232 - label, 12);
  t.PosRight(313, 314, 0);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 315, "Not processing", 232, 10);
  t.PosBelow(315, 314, 12);
  t.SetControl(STYLE_PROGRESS, PROGRESS_CLASS, 317, "", 276, 10);
  t.PosBelow(317, 315, 4);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 316, "", 20, 10);
  t.PosBelow(316, 317, 4);
  // The frames name their controls by id, and each control of the page belongs to exactly one of
  // the four.
  t.DrawBox(401, {201, 318, 310, 320, 321, 319}, 4, 4, 4);
  t.DrawBox(402, {203, 301, 304, 303, 302}, 4, 4, 4);
  t.DrawBox(403, {204, 312, 311, 205, 309, 314, 313}, 4, 4, 4);
  t.DrawBox(404, {315, 317, 316}, 4, 4, 4);
  t.AlignFramesRight();
  t.SetMargins(8, 6);
  return t;
}

CBuildDlg BuildSampleDataPage() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 201, "Scans per block", t.FindExtent("Scans per block") + 8, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, 301, "1", 48, 12);
  t.PosRight(301, 201, 0);
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, 302, "Exclude scans marked bad", t.FindExtent("Exclude scans marked bad") + 20, 10);
  t.PosBelow(302, 201, 12);
  t.SetMargins(8, 6);
  return t;
}

BOOL RecordingPage::OnInitDialog() {
  calls.push_back("OnInitDialog");
  return TRUE;
}

BOOL RecordingPage::OnSetActive() {
  calls.push_back("OnSetActive");
  return TRUE;
}

BOOL RecordingPage::OnKillActive() {
  calls.push_back("OnKillActive");
  // The File Setup page has a 301 too, a directory edit, so the caption must also match before the
  // text is tested as a number.
  if (HasControl(301) && Template().Caption() == "Data Setup") {
    try {
      EditToIntTest(this, 301, value, nullptr, TEST_GREATER, 0);
    } catch (const castflow::ui::UserException&) {
      // A rejected number becomes a refusal to leave the page; the call is already logged by then.
      return FALSE;
    }
  }
  return TRUE;
}

BOOL RecordingPage::OnQueryCancel() {
  calls.push_back("OnQueryCancel");
  return !refuse_cancel;
}

// Message and thread id are pushed together, so equal indexes belong to one message. The result,
// message + 1, differs for each message and shows a sender that its own message was answered.
LRESULT RecordingPage::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  messages.push_back(message);
  message_threads.push_back(std::this_thread::get_id());
  if (message == WM_PROGRESS_POS) progress = static_cast<int>(wParam);
  return static_cast<LRESULT>(message) + 1;
}

}  // namespace castflow::test
