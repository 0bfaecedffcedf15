/*
 * Runs the module's property sheet and gives test steps access to its two pages. The constructor
 * sets a hook that keeps the pages' addresses once they are built, so the page accessors can be
 * used only after that. Setups are written by a separate module object and, if asked, loaded into
 * the tested one; RunSheet then registers the steps before it starts the sheet.
 */
#include "tests/tabledump_module/pages_fixture.h"

#include <QComboBox>

#include "tests/tabledump_module/small_cast.h"

namespace castflow::test {

TableDumpPagesTest::TableDumpPagesTest() {
  module_ = new CTableDump;
  tabledump_module::SetPagesBuiltHook([this](CTableDumpFilePage& file, CTableDumpDataPage& data) {
    file_ = &file;
    data_ = &data;
  });
}

TableDumpPagesTest::~TableDumpPagesTest() {
  // The hook's lambda holds this, so it is taken away before the fixture is gone.
  tabledump_module::SetPagesBuiltHook(nullptr);
  module_->ExternalRelease();
}

std::string TableDumpPagesTest::WriteCnv(const std::string& relative, const std::vector<std::string>& columns) {
  return home_.WriteFile(relative, SmallCast(columns)).string();
}

std::string TableDumpPagesTest::WriteSetup(const std::string& relative, const std::string& inputDir,
                                           const std::vector<std::string>& inputs, const std::string& outputDir,
                                           const std::function<void(CTableDumpPsu&)>& adjust, bool load) {
  CTableDump writer;
  writer.Setup().InputDir = inputDir;
  for (const std::string& name : inputs) writer.Setup().InputFileArray.Add(name);
  writer.Setup().OutputDir = outputDir;
  if (adjust) adjust(writer.Setup());
  const std::filesystem::path path = home_.root() / relative;
  std::filesystem::create_directories(path.parent_path());
  EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
  if (load) {
    EXPECT_EQ(module_->LoadProgramSetup(path.c_str(), TRUE), 1);
  }
  return path.string();
}

BOOL TableDumpPagesTest::RunSheet(std::function<void()> steps, BOOL autoStart) {
  WhenSheetUp(std::move(steps));
  return module_->Run(autoStart, FALSE, FALSE);
}

void TableDumpPagesTest::Choose(castflow::ui::DialogWindow& page, int id, const std::string& text) {
  auto* combo = qobject_cast<QComboBox*>(page.GetDlgItem(id));
  ASSERT_NE(combo, nullptr);
  const int index = combo->findText(QString::fromStdString(text));
  ASSERT_GE(index, 0) << text;
  combo->setCurrentIndex(index);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted by
  // hand.
  emit combo->activated(index);
}

bool TableDumpPagesTest::LeaveDataPage() { return Sheet().SetActivePage(0) != FALSE; }

}  // namespace castflow::test
