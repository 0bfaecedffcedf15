// The Help commands: when the help page cannot be shown, a box says why and names the
// file to open by hand.
#include "platform/ui/help.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"
#include "tests/support_ui/modal_driver.h"

namespace {

class HelpTest : public ::testing::Test {
 protected:
  HelpTest() { castflow::test::EnsureTestApplication(); }
  ~HelpTest() override { unsetenv("CASTFLOW_HELP"); }

  castflow::test::TempHome home_;
};

TEST_F(HelpTest, APageThatCannotBeShownIsNamedInABox) {
  struct Case {
    const char* name;
    bool pageExists;
    const char* says;
  } cases[] = {
      // Here nothing can show a page (no display): the user is told where it is.
      {"no browser", true, "no web browser could be started"},
      {"no page", false, "cannot be found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string page = c.pageExists ? home_.WriteFile("help/index.html", "<html></html>").string()
                                          : (home_.root() / "missing" / "index.html").string();
    setenv("CASTFLOW_HELP", page.c_str(), 1);
    castflow::test::MessageBoxScript boxes;
    boxes.ExpectContaining(castflow::ui::kHelpCaption, c.says).ExpectContaining(castflow::ui::kHelpCaption, page);
    EXPECT_FALSE(castflow::ui::ShowHelpContents());
    EXPECT_FALSE(castflow::ui::ShowHelpTopic(2051));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(boxes.Shown()[0].find(page), std::string::npos) << boxes.Shown()[0];
    EXPECT_NE(boxes.Shown()[1].find(c.says), std::string::npos) << boxes.Shown()[1];
  }
}

}  // namespace
