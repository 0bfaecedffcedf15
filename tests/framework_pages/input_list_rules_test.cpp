// The input list's rules on their own, without a sheet: which file becomes the first file
// when the module refuses one, what the later files are compared with, and what a "No" to
// the edited list leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "framework/pages/file_page_input_list.h"
#include "framework/pages/file_prop_page.h"  // BuildFilePageTemplate
#include "tests/framework_pages/pages_fixture.h"

namespace castflow::test {
namespace {

// Refuses the first files it is told to; records what the list asked of it.
class ScriptedOwner : public FilePageInputList::Owner {
 public:
  // Records the box and answers OK at once, so a test never waits for a user and can check that
  // none was shown.
  int PageMessageBox(const std::string& text, const std::string& caption, UINT) override {
    boxes.push_back(caption + ": " + text);
    return IDOK;
  }
  // Hands the question back to the list under test, so list_ must be set before this is called.
  int CheckInputFileList(const std::string& dir, CExStringArray& list) override { return list_->CheckList(dir, list); }
  // Stands for the module's check of a first file. It notes the bare name before deciding, so
  // refused files appear in firstChecks too.
  BOOL OnInputFilesChanged(const std::string& path) override {
    const std::string name = std::filesystem::path(path).filename().string();
    firstChecks.push_back(name);
    return refused.count(name) == 0 ? TRUE : FALSE;
  }
  // With nothing dropped there is no question: it agrees and leaves askedFirst and askedDropped as
  // they were.
  BOOL AcceptDroppedFiles(const std::string& firstName, const std::vector<std::string>& dropped) override {
    if (dropped.empty()) return TRUE;
    askedFirst = firstName;
    askedDropped = dropped;
    return accept ? TRUE : FALSE;
  }
  std::string GetInputFileFilter() override { return ""; }
  BOOL OffersOutputFile() override { return TRUE; }
  std::string GetOutputFileExtension() override { return "cnv"; }
  void RefreshDataPage() override {}
  void OnNewInputSelection() override {}
  void SuppressClick(int) override {}

  FilePageInputList* list_ = nullptr;
  std::set<std::string> refused;
  bool accept = true;
  std::vector<std::string> firstChecks;
  std::vector<std::string> boxes;
  std::string askedFirst;
  std::vector<std::string> askedDropped;
};

class InputListRulesTest : public PagesTest {
 protected:
  // owner_ and list_ need each other: the list gets the owner when it is built, and the owner gets
  // the list's address in the body.
  InputListRulesTest() : page_(BuildFilePageTemplate()), list_(page_, *module_, owner_) { owner_.list_ = &list_; }

  CExStringArray List(const std::vector<std::string>& names) {
    CExStringArray list(0, 10);
    for (const std::string& name : names) list.Add(name);
    return list;
  }

  // Members are built in the order of declaration, so page_ and owner_ must stay above list_,
  // which receives them.
  CDynPropertyPage page_;
  ScriptedOwner owner_;
  FilePageInputList list_;
};

// a.cnv is refused, so b.cnv is asked about and becomes the first file. c.cnv has the same
// variables and stays; d.cnv matches only the refused a.cnv and is dropped.
TEST_F(InputListRulesTest, ARefusedFirstFileHandsTheFirstPlaceOnAndLaterFilesAreComparedWithTheNewFirst) {
  const std::string dir = Path("cast");
  WriteCnv("cast/a.cnv", {"prDM", "t090C"});
  WriteCnv("cast/b.cnv", {"prDM", "sal00"});
  WriteCnv("cast/c.cnv", {"prDM", "sal00"});
  WriteCnv("cast/d.cnv", {"prDM", "t090C"});
  owner_.refused = {"a.cnv"};
  CExStringArray list = List({"a.cnv", "b.cnv", "c.cnv", "d.cnv"});

  // The list is edited in place, and the result is the number of files left.
  EXPECT_EQ(list_.CheckList(dir, list), 2);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b.cnv", "c.cnv"}));
  // The module checks first files only, until one is taken.
  EXPECT_EQ(owner_.firstChecks, (std::vector<std::string>{"a.cnv", "b.cnv"}));
  EXPECT_EQ(owner_.askedFirst, "b.cnv");
  // a.cnv is missing here because the module refused it; this question covers only files that
  // differ from the first.
  EXPECT_EQ(owner_.askedDropped, (std::vector<std::string>{"d.cnv"}));
  EXPECT_TRUE(owner_.boxes.empty());
}

TEST_F(InputListRulesTest, NoToTheEditedListOrNoFileTakenLeavesTheListAlone) {
  const std::string dir = Path("cast");
  WriteCnv("cast/a.cnv", {"prDM", "t090C"});
  WriteCnv("cast/b.cnv", {"prDM", "sal00"});
  owner_.accept = false;
  CExStringArray list = List({"a.cnv", "b.cnv"});
  // b.cnv differs from a.cnv and would be dropped, but the answer is No: the result is 0 and the
  // list keeps both names.
  EXPECT_EQ(list_.CheckList(dir, list), 0);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a.cnv", "b.cnv"}));

  // Back to Yes, so that the second 0 can come only from the refusals. The same list is used
  // again, as the first call left it whole.
  owner_.accept = true;
  owner_.refused = {"a.cnv", "b.cnv"};
  EXPECT_EQ(list_.CheckList(dir, list), 0);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a.cnv", "b.cnv"}));
}

}  // namespace
}  // namespace castflow::test
