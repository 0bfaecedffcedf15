// What the configuration dialog tests share: a sample configuration with a calibration
// that "%g" would round, running the dialog with steps that act on it once it is up, and
// choosing from its lists as a user does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/rigsetup/ctd.h"
#include "platform/rigsetup_ui/instrument_config_dlg.h"
#include "tests/support/answer_script.h"

class QWidget;

namespace castflow::test {

// A 76 Tarrow plus sample: slots temperature, conductivity, strain-gauge pressure, TDW 143
// oxygen, transmissometer, WETstar, PAR; the temperature's g has 14 significant digits.
std::unique_ptr<CCTD> SampleConfiguration(int instrumentType = 2500);

// Selects the entry of drop-down list `id` whose text is `text` (found as the list finds
// it, whatever the case) as a user does; fails the test when there is none. Entries by
// number: ChooseEntry (tests/support_ui/drop_down_list.h).
void ChooseFromList(castflow::ui::DialogWindow& window, int id, const std::string& text);

// A control of a template window found from its top-level widget.
QWidget* ControlOf(QWidget* window, int id);

class ConfigDialogTest : public ::testing::Test {
 protected:
  ConfigDialogTest();

  // Runs the dialog on `ctd`; `steps` act on it once it is up and must end it.
  BOOL RunDialog(CCTD& ctd, const std::function<void(CInstrumentConfigDlg&)>& steps, const std::string& path = "/data/cast.con");

  MessageBoxScript boxes_;
};

}  // namespace castflow::test
