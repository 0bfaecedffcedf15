// "Modify..." and its undo: the backup of a modified configuration file goes back to the
// file on Cancel, on a No to the save question and on Restore, after the "Notice" box;
// Save keeps the change; a change the module refuses is undone at once.
#include <filesystem>

#include <QAbstractButton>
#include <QLineEdit>

#include "framework/pages/module_prop_sheet.h"
#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup_ui/instrument_config_dlg.h"
#include "tests/framework_pages_con/con_pages_fixture.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

constexpr const char* kNotice =
    "Program must undo the modifications made to your instrument configuration file,\nso that all your output "
    "variables can be calculated.";

// Sets up two configuration files of different instrument types in different directories and keeps
// their original contents, so an undo can be checked against the exact text. The loaded setup
// names a.con.
class ConModifyTest : public ConPagesTest {
 protected:
  void SetUp() override {
    cast_ = Dir("cast");
    conA_ = WriteCon("cast/a.con", 2500);
    conB_ = WriteCon("other/b.con", 139);
    originalA_ = ReadWholeFile(conA_);
    originalB_ = ReadWholeFile(conB_);
    setup_ = WriteSetup("cast/cast.psa", conA_, cast_, {}, cast_);
    ASSERT_EQ(module_->LoadProgramSetup(setup_.c_str(), TRUE), 1);
  }
  // The next Modify gives slot 0 this serial number and is saved after the confirmation.
  void ModifySerial(const std::string& serial, const std::string& path) {
    // The serial is captured by value, because the edit runs later, when Modify is clicked. The
    // confirmation is queued before the click for the same reason: it comes up during the click.
    configEdit_.edit = [serial](CCTD& ctd) { ctd.GetSensor(0).serialNumber = serial; };
    boxes_.Expect("Confirm Instrument Configuration Change", "Do you want to save your changes to " + path + "?",
                  IDYES);
    File().ClickButton(IDC_INSTRUMENT_MODIFY);
  }
  // Reads the file afresh instead of asking the module. A failed read returns the error in angle
  // brackets, which shows the cause in the failure message and does not match a serial number.
  std::string SerialOnDisk(const std::string& path) {
    std::string error;
    std::unique_ptr<CCTD> ctd = ReadConFile(path, &error);
    return ctd ? ctd->GetSensor(0).serialNumber : "<" + error + ">";
  }

  std::string cast_, conA_, conB_, originalA_, originalB_, setup_;
};

TEST_F(ConModifyTest, ModifyThenCancelWritesTheBackupBackAfterTheNotice) {
  RunSheet([&] {
    ModifySerial("9999", conA_);
    EXPECT_EQ(SerialOnDisk(conA_), "9999");
    EXPECT_EQ(File().Instrument().m_ConfigModified, 1);
    EXPECT_EQ(module_->m_ConfigCTD.GetCTD()->GetSensor(0).serialNumber, "9999");
    // Queued after the modification, since the box belongs to the Cancel that follows.
    boxes_.Expect("Notice", kNotice);
    Sheet().PressButton(IDCANCEL);
  });
  // Reason 1 comes from checking the configuration when the sheet opens, reason 4 from the
  // modification.
  EXPECT_EQ(reasons_, (std::vector<int>{1, 4}));
  EXPECT_EQ(ReadWholeFile(conA_), originalA_);
  // The configuration held in memory must go back as well, not just the file.
  EXPECT_NE(module_->m_ConfigCTD.GetCTD()->GetSensor(0).serialNumber, "9999");
}

TEST_F(ConModifyTest, ModifyThenSaveKeepsTheChange) {
  RunSheet([&] {
    ModifySerial("9999", conA_);
    // Saving the setup makes the modification final: the mark is cleared, so Cancel finds nothing
    // to undo.
    File().ClickButton(IDC_SETUP_SAVE);
    EXPECT_EQ(File().Instrument().m_ConfigModified, 0);
    Sheet().PressButton(IDCANCEL);  // no Notice
  });
  EXPECT_EQ(SerialOnDisk(conA_), "9999");
}

TEST_F(ConModifyTest, ChangeTheModuleRefusesIsUndoneAtOnceKeepingEarlierOnes) {
  bool refuse = false;
  // `refuse` is captured by reference, so setting it while the sheet is up changes the answer to
  // the next reason 4. Other reasons are still accepted.
  answer_ = [&](int reason) { return reason == 4 && refuse ? FALSE : TRUE; };
  RunSheet([&] {
    // With the confirmation off, the two modifications below are saved without a box.
    Sheet().SetConfirmInstrumentChange(FALSE);
    configEdit_.edit = [](CCTD& ctd) { ctd.GetSensor(0).serialNumber = "1111"; };
    File().ClickButton(IDC_INSTRUMENT_MODIFY);
    EXPECT_EQ(SerialOnDisk(conA_), "1111");
    // The module refuses the second change: the file goes back to the first one.
    refuse = true;
    configEdit_.edit = [](CCTD& ctd) { ctd.GetSensor(0).serialNumber = "2222"; };
    File().ClickButton(IDC_INSTRUMENT_MODIFY);
    EXPECT_EQ(SerialOnDisk(conA_), "1111");
    EXPECT_EQ(module_->m_ConfigCTD.GetCTD()->GetSensor(0).serialNumber, "1111");
    // The refused change is gone, but the accepted one is still pending. There are thus two levels
    // of undo: a refusal goes back one step to 1111, and Cancel goes back to the content from
    // before the first modification.
    EXPECT_EQ(File().Instrument().m_ConfigModified, 1);
    boxes_.Expect("Notice", kNotice);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(reasons_, (std::vector<int>{1, 4, 4}));
  EXPECT_EQ(ReadWholeFile(conA_), originalA_);
}

TEST_F(ConModifyTest, UnchangedOrCancelledDialogKeepsNoModification) {
  RunSheet([&] {
    // Two ways to change nothing: first the dialog is cancelled although an edit was made, then it
    // is accepted without an edit.
    configEdit_.accept = false;
    configEdit_.edit = [](CCTD& ctd) { ctd.GetSensor(0).serialNumber = "9999"; };
    File().ClickButton(IDC_INSTRUMENT_MODIFY);
    configEdit_.accept = true;
    configEdit_.edit = nullptr;
    File().ClickButton(IDC_INSTRUMENT_MODIFY);
    EXPECT_EQ(File().Instrument().m_ConfigModified, 0);
    Sheet().PressButton(IDCANCEL);  // no Notice
  });
  EXPECT_EQ(configEdit_.shown, 2);
  // Reason 4 is absent, so the module is not asked about a modification that did not happen.
  EXPECT_EQ(reasons_, std::vector<int>{1});
  EXPECT_EQ(ReadWholeFile(conA_), originalA_);
}

TEST_F(ConModifyTest, EachModifiedFileGetsItsOwnBackupBackAndNoOtherFile) {
  dialogs_.Choose("Select Instrument Configuration File", conB_);
  RunSheet([&] {
    ModifySerial("9999", conA_);
    File().ClickButton(IDC_INSTRUMENT_SELECT);
    ASSERT_EQ(module_->Setup().InstrumentPath, conB_);
    // The first file's modification is still pending when the second one is made, so two backups
    // exist side by side. One Notice covers both.
    ModifySerial("7777", conB_);
    boxes_.Expect("Notice", kNotice);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(ReadWholeFile(conA_), originalA_);
  EXPECT_EQ(ReadWholeFile(conB_), originalB_) << "b.con gets its own content back, not a.con's";
}

TEST_F(ConModifyTest, NoToTheSaveQuestionAndRestoreUndoTheModification) {
  // One choice is queued for each of the two sheets below.
  dialogs_.Choose("Select Instrument Configuration File", conB_).Choose("Select Instrument Configuration File", conB_);
  // Exit with an edited setup, answered No.
  RunSheet([&] {
    ModifySerial("9999", conA_);
    // Selecting b.con changes the setup itself, which gives Exit something to ask about. It also
    // means that a.con is no longer the current file when its backup goes back.
    File().ClickButton(IDC_INSTRUMENT_SELECT);
    boxes_.Expect("Program Setup Has Changed", "Do you want to save your changes to " + setup_ + "?", IDNO)
        .Expect("Notice", kNotice);
    Sheet().PressButton(IDOK);
  });
  EXPECT_EQ(ReadWholeFile(conA_), originalA_);

  // The second half starts with a new module, so nothing from the first sheet carries over, and
  // loads the setup again from disk. The No answer left that file naming a.con.
  module_->ExternalRelease();
  module_ = new CConTestModule;
  ASSERT_EQ(module_->LoadProgramSetup(setup_.c_str(), TRUE), 1);
  // Restore puts the setup's file back and undoes the modification made before.
  RunSheet([&] {
    ModifySerial("8888", conA_);
    File().ClickButton(IDC_INSTRUMENT_SELECT);
    // This time the Notice comes from Restore, while the sheet stays open.
    boxes_.Expect("Notice", kNotice);
    File().ClickButton(IDC_SETUP_RESTORE);
    EXPECT_EQ(module_->Setup().InstrumentPath, conA_);
    EXPECT_EQ(File().GetDlgItemText(IDC_INSTRUMENT_PATH), conA_);
    // Type 2500 belongs to a.con and 139 to b.con, so this shows that the configuration was read
    // again along with the path.
    EXPECT_EQ(module_->m_ConfigCTD.GetInstrumentType(), 2500);
    EXPECT_NE(module_->m_ConfigCTD.GetCTD()->GetSensor(0).serialNumber, "8888");
    EXPECT_EQ(File().Instrument().m_ConfigModified, 0);
    Sheet().PressButton(IDCANCEL);  // nothing left to undo
  });
  EXPECT_EQ(ReadWholeFile(conA_), originalA_);
}

TEST_F(ConModifyTest, OpeningAnotherSetupKeepsTheChangeAndChecksItsConfiguration) {
  const std::string conC = WriteCon("third/c.con", 137);
  const std::string other = WriteSetup("third/other.psa", conC, Dir("third"), {}, Dir("third"));
  dialogs_.Choose("Open Program Setup File", other);
  RunSheet([&] {
    ModifySerial("9999", conA_);
    // No save question is expected here: a modified configuration file does not count as a change
    // to the setup that names it.
    File().ClickButton(IDC_SETUP_OPEN);
    EXPECT_EQ(module_->Setup().InstrumentPath, conC);
    EXPECT_EQ(module_->m_ConfigCTD.GetInstrumentType(), 137);
    // Opening another setup drops the pending undo, so the later Cancel leaves the new serial in
    // a.con.
    EXPECT_EQ(File().Instrument().m_ConfigModified, 0);
    Sheet().PressButton(IDCANCEL);  // no Notice
  });
  // The second 1 is the check of c.con, made when its setup was opened.
  EXPECT_EQ(reasons_, (std::vector<int>{1, 4, 1}));
  EXPECT_EQ(SerialOnDisk(conA_), "9999");
}

}  // namespace
}  // namespace castflow::test

namespace castflow::test {
namespace {

TEST_F(ConModifyTest, ModifyShowsTheConfigurationDialogOnTheSetupsFile) {
  // Uses the real dialog in place of the scripted edit, so the serial has to pass through its
  // controls.
  configEdit_.realDialog = true;
  RunSheet([&] {
    // Set before Modify is clicked, because that click does not return while the dialog is up.
    WhenModal([&](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle().toStdString(), "76 Tarrow plus CTD Configuration");
      auto* serial = qobject_cast<QLineEdit*>(ControlOfWindow(dialog, IDC_CON_SERIAL));
      auto* ok = qobject_cast<QAbstractButton*>(ControlOfWindow(dialog, IDOK));
      ASSERT_TRUE(serial != nullptr && ok != nullptr);
      serial->setText("T-0815");
      // Queued before OK is clicked, since the question comes up during that click.
      boxes_.Expect("Confirm Instrument Configuration Change", "Do you want to save your changes to " + conA_ + "?",
                    IDYES);
      ok->click();
    });
    File().ClickButton(IDC_INSTRUMENT_MODIFY);
    EXPECT_EQ(SerialOnDisk(conA_), "T-0815");
    boxes_.Expect("Notice", kNotice);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(ReadWholeFile(conA_), originalA_);
}

}  // namespace
}  // namespace castflow::test
