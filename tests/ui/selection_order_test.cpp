// The picking order of a multi-select file dialog, followed through its selection changes.
#include "platform/ui/selection_order.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// One event of the dialog. A kSelect step carries the whole selection after the change, not just
// the name picked; a kFolder step leaves the names empty and the loop ignores them.
struct Step {
  enum Kind { kSelect, kFolder } kind;
  Names selected;  // in the dialog's (listing) order
};

TEST(SelectionOrderTest, FollowsPicksUntilTheSelectionJumps) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Names dialogOrder;
    Names expected;
  };
  // Order can be followed while one name comes or goes at a time: {c}, {a, c}, {a, b, c} gives c,
  // a, b, and dropping a leaves c, b. From {c} straight to {a, b, c} nothing tells whether a or b
  // came first, so the dialog's order is expected.
  const Case cases[] = {
      {"one file", {{Step::kSelect, {"b.cnv"}}}, {"b.cnv"}, {"b.cnv"}},
      {"a, then c, then b",
       {{Step::kSelect, {"a.cnv"}}, {Step::kSelect, {"a.cnv", "c.cnv"}}, {Step::kSelect, {"a.cnv", "b.cnv", "c.cnv"}}},
       {"a.cnv", "b.cnv", "c.cnv"},
       {"a.cnv", "c.cnv", "b.cnv"}},
      {"one dropped keeps the others' order",
       {{Step::kSelect, {"c.cnv"}},
        {Step::kSelect, {"a.cnv", "c.cnv"}},
        {Step::kSelect, {"a.cnv", "b.cnv", "c.cnv"}},
        {Step::kSelect, {"b.cnv", "c.cnv"}}},
       {"b.cnv", "c.cnv"},
       {"c.cnv", "b.cnv"}},
      {"two added at once: the dialog's order",
       {{Step::kSelect, {"c.cnv"}}, {Step::kSelect, {"a.cnv", "b.cnv", "c.cnv"}}},
       {"a.cnv", "b.cnv", "c.cnv"},
       {"a.cnv", "b.cnv", "c.cnv"}},
      {"a folder change loses track",
       {{Step::kSelect, {"c.cnv"}}, {Step::kSelect, {"a.cnv", "c.cnv"}}, {Step::kFolder, {}}},
       {"a.cnv", "c.cnv"},
       {"a.cnv", "c.cnv"}},
      {"picked again after the folder change",
       {{Step::kFolder, {}}, {Step::kSelect, {"z.cnv"}}, {Step::kSelect, {"y.cnv", "z.cnv"}}},
       {"y.cnv", "z.cnv"},
       {"z.cnv", "y.cnv"}},
      {"names typed over the selection: the dialog's",
       {{Step::kSelect, {"c.cnv"}}, {Step::kSelect, {"a.cnv", "c.cnv"}}},
       {"a.cnv", "d.cnv"},
       {"a.cnv", "d.cnv"}},
  };
  for (const Case& c : cases) {
    // A fresh tracker for each case, so that no picks carry over from the one before.
    castflow::ui::SelectionOrder order;
    for (const Step& step : c.steps) {
      if (step.kind == Step::kFolder) {
        order.OnFolderChanged();
      } else {
        order.OnSelectionChanged(step.selected);
      }
    }
    // The dialog's final list goes in as well, since it may differ from the last selection seen:
    // c, a was tracked but a, d came back.
    EXPECT_EQ(order.Result(c.dialogOrder), c.expected) << c.what;
  }
}

}  // namespace
