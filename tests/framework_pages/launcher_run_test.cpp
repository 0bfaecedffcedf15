// The test module created by its class id and driven as a launcher drives a module: the
// client's setup, input pattern, output directory and name append reach the sheet, which
// runs at once, closes itself and reports the completed run.
#include <gtest/gtest.h>

#include "framework/core/process_module.h"
#include "platform/com/class_registry.h"
#include "tests/framework_pages/pages_fixture.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

TEST(LauncherRunTest, AutomaticRunThroughTheModuleInterface) {
  EnsureTestApplication();
  TempHome home;
  MessageBoxScript boxes;
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  home.WriteFile("in/a.cnv", CnvText());
  home.WriteFile("in/b.cnv", CnvText());
  std::filesystem::create_directories(home.root() / "out");
  const std::string setup = (home.root() / "in/cast.psa").string();
  {
    CPagesTestModule writer;
    writer.Setup().Factor = 5;
    ASSERT_TRUE(writer.WritePsaFile(setup.c_str()));
  }
  void* object = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_PagesTestModule, nullptr, CLSCTX_INPROC_SERVER, IID_IProcessModule, &object), S_OK)
      << LastClassErrorDetail();
  auto* module = static_cast<IProcessModule*>(object);
  EXPECT_EQ(module->GetModuleID(), kPagesTestModuleId);
  EXPECT_EQ(module->LoadProgramSetup(setup.c_str(), TRUE), 1);
  EXPECT_EQ(module->SetInputFiles((home.root() / "in/*.cnv").c_str()), 1);
  EXPECT_EQ(module->SetOutputDir((home.root() / "out").c_str()), 1);
  module->SetNameAppend("_x");
  // A sheet that does not close itself fails the test instead of hanging it.
  WhenModal([](QWidget*) {});
  EXPECT_EQ(module->Run(TRUE, FALSE, FALSE), 1);
  EXPECT_EQ(module->GetLastProcessed(), 0);
  module->Release();
  CoFreeUnusedLibraries();
  CoUninitialize();
  EXPECT_EQ(ReadWholeFile(home.root() / "out/a_x.cnv"), "processed a.cnv factor=5");
  EXPECT_EQ(ReadWholeFile(home.root() / "out/b_x.cnv"), "processed b.cnv factor=5");
}

}  // namespace
}  // namespace castflow::test
