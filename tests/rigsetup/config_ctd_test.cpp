// Choosing, editing and saving a configuration through the dialog seam.
#include <gtest/gtest.h>

#include <functional>

#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/config_ctd.h"
#include "platform/rigsetup/config_dialogs.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

// Answers the dialogs as a test says.
class ScriptedDialogs : public ConfigDialogs {
 public:
  // Installs itself for its own lifetime and puts the previous dialogs back at the end, even when
  // a test stops early at a failed ASSERT. Objects of this kind have to be destroyed in reverse
  // order of creation.
  ScriptedDialogs() { previous_ = SetConfigDialogs(this); }
  ~ScriptedDialogs() override { SetConfigDialogs(previous_); }

  std::string ChooseConFile(const std::string& start) override {
    startPaths.push_back(start);
    return chosen;
  }
  bool EditConfiguration(CCTD& ctd, const std::string& path) override {
    editedPaths.push_back(path);
    // The edit runs even when `accept` is false, so a test can check that changes made in a
    // cancelled dialog are thrown away.
    if (edit) edit(ctd);
    return accept;
  }
  std::string ChooseSavePath(const std::string& start) override {
    // Both path dialogs record into the same list, in call order.
    startPaths.push_back(start);
    return savePath;
  }

  // An empty string stands for a cancelled file dialog: SelectConFile then returns false without a
  // message box.
  std::string chosen;
  std::string savePath;
  bool accept = true;
  std::function<void(CCTD&)> edit;
  std::vector<std::string> startPaths;
  std::vector<std::string> editedPaths;

 private:
  ConfigDialogs* previous_;
};

class ConfigCtdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = (home.root() / "cast.con").string();
    std::string error;
    ASSERT_TRUE(WriteSampleConFile(path, 2500, &error)) << error;
    // Byte-for-byte reference for the tests that claim the file was left alone.
    original = test::ReadWholeFile(path);
    ASSERT_TRUE(config.SelectConFile(path));
  }

  // Members are destroyed in reverse order, so `home`, declared first, outlives the configuration
  // loaded from it.
  test::TempHome home;
  std::string path;
  std::string original;
  CConfigCTD config;
};

TEST_F(ConfigCtdTest, FileDialogChoiceIsLoadedOrRefusedWithABox) {
  ScriptedDialogs dialogs;
  test::MessageBoxScript boxes;
  const std::string other = (home.root() / "other.con").string();
  std::string error;
  ASSERT_TRUE(WriteSampleConFile(other, 139, &error)) << error;

  dialogs.chosen = "";
  EXPECT_FALSE(config.SelectConFile());
  dialogs.chosen = home.WriteFile("junk.con", "<xml/>\n").string();
  boxes.Expect("Cannot Open Instrument Configuration File",
               dialogs.chosen + ", line 1: not a Castflow instrument configuration file (it must begin with [instrument])");
  EXPECT_FALSE(config.SelectConFile());
  EXPECT_EQ(config.GetPath(), path);
  EXPECT_EQ(config.GetInstrumentType(), 2500);

  dialogs.chosen = other;
  EXPECT_TRUE(config.SelectConFile());
  EXPECT_EQ(config.GetPath(), other);
  EXPECT_EQ(config.GetInstrumentType(), 139);
  // All three dialogs start at `path`: neither the cancelled choice nor the refused one became the
  // loaded file, and the third dialog opened before `other` was loaded.
  EXPECT_EQ(dialogs.startPaths, (std::vector<std::string>{path, path, path}));
}

TEST_F(ConfigCtdTest, AnAcceptedChangeIsSavedAfterConfirmation) {
  ScriptedDialogs dialogs;
  test::MessageBoxScript boxes;
  dialogs.edit = [](CCTD& ctd) { ctd.GetSensor(0).serialNumber = "9999"; };

  boxes.Expect("Confirm Instrument Configuration Change", "Do you want to save your changes to " + path + "?", IDNO);
  EXPECT_FALSE(config.DispSelectedConFile());
  EXPECT_EQ(test::ReadWholeFile(path), original);
  // Declining drops the edit in memory as well as on disk, so the loaded configuration must not
  // take on the edit until the answer is yes.
  EXPECT_NE(config.GetCTD()->GetSensor(0).serialNumber, "9999");

  boxes.Expect("Confirm Instrument Configuration Change", "Do you want to save your changes to " + path + "?", IDYES);
  EXPECT_TRUE(config.DispSelectedConFile());
  EXPECT_EQ(config.GetCTD()->GetSensor(0).serialNumber, "9999");
  std::string error;
  std::unique_ptr<CCTD> onDisk = ReadConFile(path, &error);
  ASSERT_NE(onDisk, nullptr) << error;
  EXPECT_TRUE(*onDisk == *config.GetCTD());
  EXPECT_EQ(dialogs.editedPaths, (std::vector<std::string>{path, path}));

  // Without confirmation the change is written at once.
  config.SetConfirm(0);
  dialogs.edit = [](CCTD& ctd) { ctd.Data().scanRate = 16.0; };
  EXPECT_TRUE(config.DispSelectedConFile());
  EXPECT_EQ(ReadConFile(path, &error)->Data().scanRate, 16.0);
}

TEST_F(ConfigCtdTest, CancelledOrUnchangedDialogWritesNothing) {
  ScriptedDialogs dialogs;
  test::MessageBoxScript boxes;  // no box expected
  dialogs.accept = false;
  dialogs.edit = [](CCTD& ctd) { ctd.Data().scanRate = 99.0; };
  EXPECT_FALSE(config.DispSelectedConFile());
  dialogs.accept = true;
  dialogs.edit = nullptr;
  // Accepting without a change counts as nothing done: the result is false, with no question and
  // no write.
  EXPECT_FALSE(config.DispSelectedConFile());
  EXPECT_EQ(test::ReadWholeFile(path), original);
  EXPECT_EQ(config.GetCTD()->Data().scanRate, 4.0);

  // With no dialogs installed nothing can be chosen or edited.
  SetConfigDialogs(nullptr);
  EXPECT_FALSE(config.DispSelectedConFile());
  EXPECT_FALSE(config.SelectConFile());
}

TEST_F(ConfigCtdTest, ModelMenuEditsTheLoadedModelOrSavesANewOne) {
  ScriptedDialogs dialogs;
  test::MessageBoxScript boxes;
  config.SetConfirm(0);
  dialogs.edit = [](CCTD& ctd) { ctd.GetSensor(1).calibrationDate = "2025-06-01"; };
  // The loaded type fits this menu entry, so the loaded configuration is edited in place and keeps
  // its path.
  EXPECT_TRUE(config.Disp76TarrowPlusConDlg());  // the loaded one is a 76 Tarrow plus
  EXPECT_EQ(config.GetPath(), path);

  dialogs.savePath = (home.root() / "new.con").string();
  // Another model than the loaded one starts a new configuration: the editor gets an empty path,
  // and once accepted and saved under `savePath` it becomes the loaded one.
  EXPECT_TRUE(config.Disp81ThermosalConDlg());
  EXPECT_EQ(dialogs.editedPaths.back(), "");
  EXPECT_EQ(config.GetPath(), dialogs.savePath);
  EXPECT_EQ(config.GetInstrumentType(), 140);
  std::string error;
  ASSERT_NE(ReadConFile(dialogs.savePath, &error), nullptr) << error;

  dialogs.savePath = "";  // the user cancels the save dialog
  // With the save cancelled the new configuration is dropped and the one of type 140 stays loaded.
  EXPECT_FALSE(config.Disp185ThermosalConDlg());
  EXPECT_EQ(config.GetInstrumentType(), 140);
}

TEST_F(ConfigCtdTest, WriteFailureIsReportedAndTheFileKept) {
  test::MessageBoxScript boxes;
  // The fault goes into a clone, so the loaded configuration stays valid and can still be cloned
  // as the backup below.
  std::unique_ptr<CCTD> bad = config.GetCTD()->Clone();
  bad->GetSensor(0).GetCoefficients<TEMP_COEFF>()->h = std::numeric_limits<double>::quiet_NaN();
  const std::string reason = path + " was not written: sensor 0 (temperature): coefficient h is not a finite number";
  // The last argument decides whether the failure is shown: with 0 the reason is only kept for
  // GetLastError, with 1 a box shows it as well.
  EXPECT_FALSE(config.WriteConFile(path, *bad, 0));
  EXPECT_EQ(config.GetLastError(), reason);
  boxes.Expect("Instrument Configuration File Error", reason);
  EXPECT_FALSE(config.WriteConFile(path, *bad, 1));
  EXPECT_EQ(test::ReadWholeFile(path), original);

  // Restoring a backup writes it back exactly.
  std::unique_ptr<CCTD> backup = config.GetCTD()->Clone();
  std::string error;
  ASSERT_TRUE(WriteConFile(path, *MakeSampleCTD(2500), &error));
  EXPECT_TRUE(config.WriteConFile(path, *backup, 1));
  EXPECT_EQ(test::ReadWholeFile(path), original);
}

}  // namespace
}  // namespace castflow
