// The dialogs behind CConfigCTD: choosing a .con file, editing the loaded configuration
// and saving a new one, as the module pages and the menu window call them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/config_ctd.h"
#include "platform/rigsetup_ui/config_dialogs_ui.h"
#include "tests/rigsetup_ui/config_dialog_fixture.h"
#include "tests/support/temp_home.h"
#include "tests/support_ui/file_dialog_script.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

// Fixture in which the real configuration dialogs run while file choices, message boxes and clicks
// are scripted. The scripted answers have to be in place before the call that opens a dialog,
// because that call returns only after the dialog has closed.
class ConfigDialogsSeamTest : public ConfigDialogTest {
 protected:
  ConfigDialogsSeamTest() {
    // Clearing the installed dialogs yields the earlier ones. They are taken before the install
    // below so that the destructor can put them back for later tests.
    previous_ = SetConfigDialogs(nullptr);
    InstallInstrumentConfigDialogs();
    path_ = (home_.root() / "cast.con").string();
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(WriteSampleConFile(path_, 2500, &error)) << error;
  }
  ~ConfigDialogsSeamTest() override { SetConfigDialogs(previous_); }

  // Once the configuration dialog is up: types `serial` as slot 0's serial number, OK.
  void WhenDialogUpSetSerial(const std::string& serial) {
    // The serial number is captured by value: the lambda runs once a dialog is up, after this
    // function has returned and its argument may be gone.
    WhenModal([serial](QWidget* window) {
      auto* edit = qobject_cast<QLineEdit*>(ControlOf(window, IDC_CON_SERIAL));
      auto* ok = qobject_cast<QAbstractButton*>(ControlOf(window, IDOK));
      ASSERT_TRUE(edit != nullptr && ok != nullptr);
      edit->setText(QString::fromStdString(serial));
      ok->click();
    });
  }

  TempHome home_;
  FileDialogScript files_;
  std::string path_;
  ConfigDialogs* previous_ = nullptr;
};

TEST_F(ConfigDialogsSeamTest, ChosenFileIsLoadedAndCancelChoosesNothing) {
  CConfigCTD config;
  // The path starts as a folder, so the first request must open there. After the choice it is the
  // file itself, which the second request must propose.
  config.SetPath(home_.root().string());
  files_.Choose("Select Instrument Configuration File", path_);
  EXPECT_TRUE(config.SelectConFile());
  EXPECT_EQ(config.GetPath(), path_);
  EXPECT_EQ(config.GetInstrumentType(), 2500);
  // Cancelling must return false and leave the path of the earlier choice in place.
  files_.Cancel("Select Instrument Configuration File");
  EXPECT_FALSE(config.SelectConFile());
  EXPECT_EQ(config.GetPath(), path_);
  const auto requests = files_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].initial_path, home_.root().string());
  EXPECT_EQ(requests[1].initial_path, path_);
  // A fatal check, since the next line indexes the first filter.
  ASSERT_EQ(requests[0].filters.size(), 1u);
  EXPECT_EQ(requests[0].filters[0].patterns, std::vector<std::string>{"*.con"});
}

TEST_F(ConfigDialogsSeamTest, AcceptedEditIsWrittenAfterConfirmation) {
  CConfigCTD config;
  ASSERT_TRUE(config.SelectConFile(path_));
  WhenDialogUpSetSerial("5120");
  boxes_.Expect("Confirm Instrument Configuration Change", "Do you want to save your changes to " + path_ + "?", IDYES);
  EXPECT_TRUE(config.DispSelectedConFile());
  std::string error;
  // The file is read again into a separate object, so the checks see what reached the disk and not
  // merely the edited configuration in memory.
  const std::unique_ptr<CCTD> onDisk = ReadConFile(path_, &error);
  ASSERT_NE(onDisk, nullptr) << error;
  EXPECT_EQ(onDisk->GetSensor(0).serialNumber, "5120");
  // Comparing whole configurations also catches a field other than the serial number that was lost
  // in writing.
  EXPECT_TRUE(*onDisk == *config.GetCTD());
}

TEST_F(ConfigDialogsSeamTest, NewConfigurationIsSavedUnderTheChosenName) {
  CConfigCTD config;
  ASSERT_TRUE(config.SelectConFile(path_));
  const std::string chosen = (home_.root() / "tsg.con").string();
  WhenModal([](QWidget* window) {
    EXPECT_EQ(window->windowTitle().toStdString(), "81 Thermosalinograph Configuration");
    auto* ok = qobject_cast<QAbstractButton*>(ControlOf(window, IDOK));
    ASSERT_NE(ok, nullptr);
    ok->click();
  });
  files_.Choose("Save Instrument Configuration File As", chosen);
  EXPECT_TRUE(config.Disp81ThermosalConDlg());
  EXPECT_EQ(config.GetPath(), chosen);
  ASSERT_EQ(files_.Requests().size(), 1u);
  EXPECT_EQ(files_.Requests()[0].initial_path, home_.root().string()) << "no existing file is proposed";
  std::string error;
  const std::unique_ptr<CCTD> onDisk = ReadConFile(chosen, &error);
  ASSERT_NE(onDisk, nullptr) << error;
  // Type 140 in the new file against 2500 in the loaded one shows that the save went to the chosen
  // name only.
  EXPECT_EQ(onDisk->GetInstrumentType(), 140);
  EXPECT_EQ(ReadConFile(path_, &error)->GetInstrumentType(), 2500) << "the loaded file is left alone";
}

}  // namespace
}  // namespace castflow::test
