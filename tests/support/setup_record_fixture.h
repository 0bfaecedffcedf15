// The fixture of a module's setup record tests: a settings home, the message boxes a test
// expects, and the module's .psa written from a changed setup.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/answer_script.h"
#include "tests/support/psa_text.h"
#include "tests/support/temp_home.h"

namespace castflow::test {

template <class TModule>
class SetupRecordTest : public ::testing::Test {
 protected:
  // The .psa of a TModule whose setup `change` has changed, as home_.root()/name.
  template <class TChange>
  std::filesystem::path WriteChanged(const std::string& name, TChange change) {
    const std::filesystem::path path = home_.root() / name;
    WriteChangedPsa<TModule>(path, change);
    return path;
  }

  TempHome home_;
  MessageBoxScript boxes_;
};

}  // namespace castflow::test
