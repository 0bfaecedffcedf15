/*
 * Builds the module and its input files for the page tests and drives its sheet as a user would.
 * The constructor installs a hook that notes the two pages when the sheet creates them, and the
 * helpers for the sheet and pages rely on those pointers. A test therefore writes its casts and
 * setup first, then calls RunSheet with steps that use the pages.
 */
#include "tests/layermean_module/pages_fixture.h"

#include <QComboBox>

namespace castflow::test {

LayerMeanPagesTest::LayerMeanPagesTest() {
  module_ = new CLayerMean;
  layermean_module::SetPagesBuiltHook([this](CLayerMeanFilePage& file, CLayerMeanDataPage& data) {
    file_ = &file;
    data_ = &data;
  });
}

LayerMeanPagesTest::~LayerMeanPagesTest() {
  // The hook captures this fixture, so it is removed before the fixture goes away.
  layermean_module::SetPagesBuiltHook(nullptr);
  module_->ExternalRelease();
}

std::string LayerMeanPagesTest::WriteCnv(const std::string& relative, const SmallCnv& cnv) {
  return home_.WriteFile(relative, SmallCnvText(cnv)).string();
}

std::string LayerMeanPagesTest::WriteSetup(const std::string& relative, const std::string& inputDir,
                                           const std::vector<std::string>& inputs, const std::string& outputDir,
                                           const std::function<void(CLayerMeanPsu&)>& adjust, bool load) {
  CLayerMean writer;
  writer.Setup().InputDir = inputDir;
  for (const std::string& name : inputs) writer.Setup().InputFileArray.Add(name);
  writer.Setup().OutputDir = outputDir;
  if (adjust) adjust(writer.Setup());
  const std::filesystem::path path = home_.root() / relative;
  std::filesystem::create_directories(path.parent_path());
  EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
  // Without load the file is only written, and the module keeps the setup it had.
  if (load) {
    EXPECT_EQ(module_->LoadProgramSetup(path.c_str(), TRUE), 1);
  }
  return path.string();
}

BOOL LayerMeanPagesTest::RunSheet(std::function<void()> steps, BOOL autoStart) {
  // The steps are registered before Run, which is what brings up the sheet they wait for.
  WhenSheetUp(std::move(steps));
  return module_->Run(autoStart, FALSE, FALSE);
}

std::vector<std::string> LayerMeanPagesTest::Entries(const castflow::ui::DialogWindow& page, int id) {
  std::vector<std::string> entries;
  for (int i = 0; i < page.ComboGetCount(id); ++i) entries.push_back(page.ComboGetLBText(id, i));
  return entries;
}

void LayerMeanPagesTest::Choose(castflow::ui::DialogWindow& page, int id, const std::string& text) {
  auto* combo = qobject_cast<QComboBox*>(page.GetDlgItem(id));
  ASSERT_NE(combo, nullptr);
  const int index = combo->findText(QString::fromStdString(text));
  ASSERT_GE(index, 0) << text;
  combo->setCurrentIndex(index);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
  // emitted here for handlers that listen to it.
  emit combo->activated(index);
}

bool LayerMeanPagesTest::LeaveDataPage() { return Sheet().SetActivePage(0) != FALSE; }

}  // namespace castflow::test
