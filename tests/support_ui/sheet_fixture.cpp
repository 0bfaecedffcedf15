/*
 * Gives each test its own working folder and arms steps for the next modal window through
 * WhenModal.
 */
#include "tests/support_ui/sheet_fixture.h"

#include "tests/support_ui/modal_driver.h"

namespace castflow::test {

SheetFixture::SheetFixture() {
  EnsureTestApplication();
  previous_dir_ = std::filesystem::current_path();
  std::filesystem::create_directories(home_.root() / "work");
  std::filesystem::current_path(home_.root() / "work");
}

// This body runs before home_ is destroyed, so the process has left that folder by then.
SheetFixture::~SheetFixture() { std::filesystem::current_path(previous_dir_); }

std::string SheetFixture::Dir(const std::string& relative) {
  std::filesystem::create_directories(home_.root() / relative);
  return (home_.root() / relative).string();
}

void SheetFixture::WhenSheetUp(std::function<void()> steps) {
  WhenModal([steps = std::move(steps)](QWidget*) {
    if (steps) steps();
  });
}

}  // namespace castflow::test
