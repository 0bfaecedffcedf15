/*
 * Runs the modal configuration dialog under a test's control and gives tests the sample and list
 * choices they share. RunDialog queues the test's steps, then blocks in DoModal until those steps
 * close the dialog. The steps work on the same dialog object, and the caller's configuration
 * carries the result.
 */
#include "tests/rigsetup_ui/config_dialog_fixture.h"

#include <QWidget>

#include "platform/rigsetup/con_samples.h"
#include "tests/support_ui/drop_down_list.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {

std::unique_ptr<CCTD> SampleConfiguration(int instrumentType) {
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(instrumentType);
  ctd->GetSensor(0).GetCoefficients<TEMP_COEFF>()->g = 4.3832746219837e-3;
  return ctd;
}

void ChooseFromList(castflow::ui::DialogWindow& window, int id, const std::string& text) {
  const int index = window.ComboFindStringExact(id, -1, text);
  // The assertion leaves only this helper, so a caller carries on after a missing entry, with the
  // test marked as failed.
  ASSERT_NE(index, CB_ERR) << "no entry '" << text << "' in list " << id;
  ChooseEntry(window, id, index);
}

QWidget* ControlOf(QWidget* window, int id) {
  for (QWidget* child : window->findChildren<QWidget*>()) {
    // Children without the id property are skipped before their id is read.
    if (child->property("castflow_control_id").isValid() && castflow::ui::DialogWindow::ControlIdOf(child) == id) {
      return child;
    }
  }
  return nullptr;
}

// Qt needs its application object before any widget is created.
ConfigDialogTest::ConfigDialogTest() { EnsureTestApplication(); }

BOOL ConfigDialogTest::RunDialog(CCTD& ctd, const std::function<void(CInstrumentConfigDlg&)>& steps,
                                 const std::string& path) {
  CInstrumentConfigDlg dialog(ctd, path);
  bool acted = false;
  // The steps must be queued before DoModal, which does not return while the dialog is open.
  WhenModal([&](QWidget*) {
    acted = true;
    steps(dialog);
  });
  const int result = dialog.DoModal();
  EXPECT_TRUE(acted) << "the dialog did not come up";
  return result == IDOK ? TRUE : FALSE;
}

}  // namespace castflow::test
