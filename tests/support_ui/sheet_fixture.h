// What the tests of a module's pages share, whatever the module: a fresh settings home
// with a working folder "work" in it as the current directory, the box and file dialog
// scripts, and steps that act on the module's sheet once it is up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"
#include "tests/support_ui/file_dialog_script.h"

namespace castflow::test {

class SheetFixture : public ::testing::Test {
 protected:
  SheetFixture();
  ~SheetFixture() override;

  std::string Dir(const std::string& relative);  // created; full path

  // Arms `steps` to act on the pages once the next sheet is up; they should close it (or
  // let it close itself). A sheet still up five seconds later fails the test.
  static void WhenSheetUp(std::function<void()> steps);

  TempHome home_;
  MessageBoxScript boxes_;
  FileDialogScript dialogs_;

 private:
  std::filesystem::path previous_dir_;
};

}  // namespace castflow::test
