// The menu window in-process on the offscreen platform: its menus, the modules, the
// instrument configuration dialogs and the calculator it starts, the files it is started
// with, and the program refusing to start without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "apps/suite_menu/menu_argument.h"
#include "apps/suite_menu/suite_menu_commands.h"
#include "apps/suite_menu/suite_menu_dlg.h"
#include "platform/com/class_registry.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/config_dialogs.h"
#include "platform/rigsetup/ctd.h"
#include "tests/support/psu_builder.h"
#include "tests/support/answer_script.h"
#include "tests/support/launcher_process.h"
#include "tests/support/temp_home.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::menu {
namespace {

namespace fs = std::filesystem;
using test::MessageBoxScript;

// Configuration dialogs that record what they were asked and cancel.
class RecordedConfigDialogs : public ConfigDialogs {
 public:
  std::string ChooseConFile(const std::string&) override { return {}; }
  // Records the instrument type and the path as "type path", then returns false, so no dialog
  // waits for a user. An item from the Configure menu leaves an empty path, hence entries such as
  // "136 " with a trailing blank, while a file given as argument adds its path after "137 ".
  bool EditConfiguration(CCTD& ctd, const std::string& path) override {
    edits.push_back(std::to_string(ctd.GetInstrumentType()) + " " + path);
    return false;
  }
  std::string ChooseSavePath(const std::string&) override { return {}; }
  std::vector<std::string> edits;
};

// Each test gets a fresh home, message box script and recording dialogs. SetUp swaps the recorder
// in for the program's configuration dialogs, and TearDown puts the former ones back while
// dialogs_ still exists, since the program holds a bare pointer to it.
class MenuWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Qt application must exist before a test builds its window, because widgets cannot be
    // made without one.
    test::EnsureTestApplication();
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    previous_dialogs_ = SetConfigDialogs(&dialogs_);
  }
  void TearDown() override {
    SetConfigDialogs(previous_dialogs_);
    CoUninitialize();
  }

  // Shows the window; once it is up, `inside` runs, then the window is closed by Exit.
  void WithWindow(CSuiteMenuDlg& window, const std::function<void()>& inside) {
    // The driver is set before DoModal, which blocks: the callback runs from within the modal
    // loop. When WithWindow returns the window has closed, so locals that `inside` fills by
    // reference can be checked afterwards.
    test::WhenModal([&](QWidget*) {
      inside();
      // The Run menu may still be popped up at this point; it is hidden first so that Exit is not
      // triggered underneath an open popup.
      if (QMenu* run = window.Menu().MenuWidget(kRunMenu)) run->hide();
      window.Menu().Trigger(ID_APP_EXIT);
    });
    window.DoModal();
  }

  // The menu pops up some time after the window is shown, so events are processed until it is
  // visible. After 2000 ms without it the result is false, which the caller checks.
  static bool RunMenuShown(CSuiteMenuDlg& window) {
    return test::ProcessEventsUntil([&] {
      QMenu* run = window.Menu().MenuWidget(kRunMenu);
      return run != nullptr && run->isVisible();
    }, 2000);
  }

  test::TempHome home_;
  MessageBoxScript boxes_;
  RecordedConfigDialogs dialogs_;
  ConfigDialogs* previous_dialogs_ = nullptr;
};

// "id text" per item, "-" per separator, as the realised menu shows them.
std::vector<std::string> MenuLines(CSuiteMenuDlg& window, int position, const std::vector<int>& ids) {
  // The ids come from the caller, in menu order and without separators, and are matched to the
  // actions one by one. The result holds one line per action, so a missing, extra or moved item
  // shows up as a difference between the lists.
  std::vector<std::string> lines;
  std::size_t next = 0;
  for (QAction* action : window.Menu().MenuWidget(position)->actions()) {
    if (action->isSeparator()) {
      lines.push_back("-");
    } else {
      // A separator uses up no id. Once the ids have run out, further items are given id 0.
      const int id = next < ids.size() ? ids[next++] : 0;
      const std::string text = action->text().toStdString();
      // The text is looked up again by id and compared with what the menu shows. If they differ,
      // the line gets " ?" instead of a blank, as in "32779 ?&2. Filter...", and the comparison
      // with the expected list fails. This ties the command number to the item and not just to its
      // position.
      lines.push_back(std::to_string(id) + (window.Menu().GetItemText(id) == text ? " " : " ?") + text);
    }
  }
  return lines;
}

TEST_F(MenuWindowTest, MenusHoldTheirItemsInOrderAndTheRunMenuPopsUpAtStart) {
  CSuiteMenuDlg window;
  bool popped = false;
  std::vector<std::string> run, configure, help;
  WithWindow(window, [&] {
    popped = RunMenuShown(window);
    // Just the 22 command ids are listed here; the six separators appear in the expected lines
    // below, 28 in all.
    run = MenuLines(window, kRunMenu,
                    {32777, 32779, 32771, 32776, 32780, 32778, 32774, 32782, 32781, 32775, 32787, 32788, 32772, 32773,
                     32783, 32784, 32785, 32786, 32801, 32802, 32798, 32789});
    configure = MenuLines(window, kConfigureMenu,
                          {32790, 32799, 32791, 32800, 32792, 32793, 32804, 32803, 32794, 32795});
    help = MenuLines(window, kHelpMenu, {57671, 57670, 57664});
    EXPECT_EQ(window.GetWindowText(), "Cruisedesk");
  });
  EXPECT_TRUE(popped);
  EXPECT_EQ(window.Menu().MenuTitle(kRunMenu), "&Run");
  EXPECT_EQ(window.Menu().MenuTitle(kConfigureMenu), "&Configure");
  EXPECT_EQ(window.Menu().MenuTitle(kHelpMenu), "&Help");
  // The texts are compared with their "&", so the mnemonic key is checked too: "1&1." answers to
  // the second digit and "&10." to the first.
  EXPECT_EQ(run, (std::vector<std::string>{
                     "32777 &1. Raw Decode...", "32779 &2. Filter...", "32771 &3. Lag Shift...",
                     "32776 &4. Wall Heat...", "32780 &5. Heave Cut...", "32778 &6. Derive...",
                     "32774 &7. Layer Mean...", "-", "32782 &8. Bottle Summary...", "32781 &9. Flag Pick...",
                     "32775 &10. Buoyancy...", "32787 1&1. Spike Trim...", "32788 1&2. Kernel Smooth...", "-",
                     "32772 1&3. Table Load...", "32773 1&4. Table Dump...", "32783 1&5. Section...",
                     "32784 1&6. Split...", "32785 1&7. Strip...", "32786 1&8. Translate...", "-",
                     "32801 1&9. Chart View...", "-", "32802 &20. FigurexW Version 1.1...", "-",
                     "32798 &Command Line Options...", "-", "32789 E&xit"}));
  EXPECT_EQ(configure, (std::vector<std::string>{
                           "32790 &1. 76 Tarrow CTD...", "32799 &2. 76 Tarrow plus CTD...", "32791 &3. 79 Tarrow CTD...",
                           "32800 &4. 79 Tarrow plus CTD...", "32792 &5. 81 Thermosalinograph...",
                           "32793 &6. 85 Drifton CTD...", "32804 &7. 185 Thermosalinograph...",
                           "32803 &8. 149 Quickfin CTD...", "32794 &9. 6971/6977 plus CTD...", "-",
                           "32795 &Confirm Configuration Change"}));
  EXPECT_EQ(help, (std::vector<std::string>{"57671 &Contents and Index...", "57670 Current &Topic...", "-",
                                            "57664 About Cruisedesk..."}));
}

TEST_F(MenuWindowTest, AModuleThatCannotBeCreatedShowsTheErrorBoxAndTheWindowStays) {
  CSuiteMenuDlg window;
  // The box is scripted before the trigger, because it comes up while Trigger is still running.
  boxes_.Expect("Error", "Class not registered");
  bool stayed = false;
  WithWindow(window, [&] {
    window.Menu().Trigger(32779);  // Filter: outside the suite
    // The title is checked as well, since it reads "... Running..." while a module is up and must
    // be back to the plain name after the failure.
    stayed = window.IsCreated() && window.GetWindowText() == "Cruisedesk";
  });
  EXPECT_TRUE(stayed);
}

TEST_F(MenuWindowTest, ConfigureItemsOpenTheirModelsDialogAndTheConfirmCheckToggles) {
  CSuiteMenuDlg window;
  bool checkedAtStart = false, uncheckedAfter = false, confirmOff = false;
  WithWindow(window, [&] {
    // The recorder cancels at once, so each Trigger returns and the loop can go through the items
    // in one run of the window.
    for (const ConfigureItem& item : kConfigureItems) window.Menu().Trigger(item.command);
    checkedAtStart = window.Menu().IsItemChecked(ID_CONFIRM_CONFIGURATION);
    window.Menu().Trigger(ID_CONFIRM_CONFIGURATION);
    uncheckedAfter = !window.Menu().IsItemChecked(ID_CONFIRM_CONFIGURATION);
    confirmOff = window.ConfigCTD().GetConfirm() == 0;
    // Toggled a second time, the check is on again; the last expectation reads the setting after
    // the window has closed.
    window.Menu().Trigger(ID_CONFIRM_CONFIGURATION);
  });
  EXPECT_EQ(dialogs_.edits, (std::vector<std::string>{"136 ", "2500 ", "137 ", "2501 ", "140 ", "139 ", "2502 ",
                                                      "2503 ", "8 "}));
  EXPECT_TRUE(checkedAtStart);
  EXPECT_TRUE(uncheckedAfter);
  EXPECT_TRUE(confirmOff);
  EXPECT_EQ(window.ConfigCTD().GetConfirm(), 1);
}

TEST_F(MenuWindowTest, AConArgumentOpensInItsDialogAndARefusedOnePopsUpTheRunMenu) {
  const std::string con = (home_.root() / "ship.con").string();
  std::string error;
  // The sample is written as type 137, the number that the recorded edit must show in front of the
  // path.
  ASSERT_TRUE(WriteSampleConFile(con, 137, &error)) << error;
  {
    CSuiteMenuDlg window(ReadMenuArgument("\"" + con + "\""));
    // The dialog may open only after the window is up, so events are processed until an edit is
    // recorded. The outcome of the wait is not used, as the next line fails anyway if nothing
    // came.
    WithWindow(window, [&] { test::ProcessEventsUntil([&] { return !dialogs_.edits.empty(); }, 2000); });
    EXPECT_EQ(dialogs_.edits, std::vector<std::string>{"137 " + con});
  }
  // Cleared so that the empty list at the end speaks for the second window alone.
  dialogs_.edits.clear();
  // The extension is right but the content is not, so the refusal has to come from reading the
  // file.
  const std::string notes = home_.WriteFile("notes.con", "not a configuration\n").string();
  CSuiteMenuDlg refused(ReadMenuArgument(notes));
  bool popped = false;
  WithWindow(refused, [&] { popped = RunMenuShown(refused); });
  EXPECT_TRUE(popped);
  EXPECT_TRUE(dialogs_.edits.empty());
}

TEST_F(MenuWindowTest, ASetupFileOfTheBinAveragingModuleOpensItsSheetWithIt) {
  // An old .psu of the bin averaging module: its display name is within the first 100 bytes.
  test::PsuBuilder psu;
  // The builder appends the fields in the order of these calls, so a field added, dropped or moved
  // shifts what follows it in the file.
  psu.Int(1).String("Layer Mean").String(home_.root().string()).Strings({}).String(home_.root().string()).String("")
      .String("").Int(0);
  psu.Int(1).Int(0).Double(2.0).Int(1).Int(0).Int(0);
  psu.Int(0).Int(0).Int(2).Int(0);
  psu.Int(0).Double(0.5).Double(2.5).Double(1.5);
  // The blank in the name is deliberate: it makes the quoting and joining of arguments below
  // matter.
  const fs::path path = home_.root() / "old bins.psu";
  {
    // The inner block closes the stream, so the bytes are on disk before the argument is read.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(psu.Bytes().data()), static_cast<std::streamsize>(psu.Bytes().size()));
  }
  // The program's argument as given, a path that starts with '/' and holds a blank.
  const std::string given = path.string();
  const char* argv[] = {"SuiteMenu", given.c_str()};
  const MenuArgument argument = ReadMenuArgument(MenuCommandLine(2, argv));
  ASSERT_EQ(argument.psu_module_id, 3);
  EXPECT_EQ(argument.path, given);
  // Not quoted, the path comes in two arguments and is still the one file.
  const std::string head = (home_.root() / "old").string();
  // The shell would split the unquoted path at its blank, giving "<home>/old" and "bins.psu";
  // joined with a blank they must give "<home>/old bins.psu" again.
  const char* split[] = {"SuiteMenu", head.c_str(), "bins.psu"};
  EXPECT_EQ(ReadMenuArgument(MenuCommandLine(3, split)).path, given);
  const std::string psa = (home_.root() / "old bins.psa").string();
  boxes_.Expect("Program Setup File New Format", path.string() + "\n\thas been converted to\n" + psa + ".");

  CSuiteMenuDlg window(argument);
  std::string sheetTitle, windowTitleDuringRun, windowTitleAfter;
  // WithWindow does not fit here: the first modal window is the module's sheet, and the menu
  // window comes after it. The drivers are therefore nested, one for each window in turn.
  test::WhenModal([&](QWidget* sheet) {
    sheetTitle = sheet->windowTitle().toStdString();
    windowTitleDuringRun = window.GetWindowText();
    // Set before Cancel is clicked, so that the driver is already waiting when the sheet closes
    // and the menu window comes up.
    test::WhenModal([&](QWidget*) {  // the menu window, once the sheet has closed
      windowTitleAfter = window.GetWindowText();
      window.Menu().Trigger(ID_APP_EXIT);
    });
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
      if (button->text() == "Cancel") button->click();
  });
  window.DoModal();
  EXPECT_EQ(sheetTitle, "Layer Mean");
  EXPECT_EQ(windowTitleDuringRun, "Layer Mean Running...");
  EXPECT_EQ(windowTitleAfter, "Cruisedesk");
  EXPECT_TRUE(window.Options().text.empty()) << "a .psu run empties the option text";
  EXPECT_TRUE(fs::exists(psa)) << "the module loaded the file given with /P";
}

// The children of this process that have ended and were not reaped.
int ZombieChildren() {
  // Walks /proc and counts the entries whose parent is this process and whose state is Z. Entries
  // without a readable stat file, such as a process that ended meanwhile, are skipped, and if
  // /proc cannot be opened the count is 0.
  int zombies = 0;
  DIR* proc = opendir("/proc");
  while (dirent* entry = proc != nullptr ? readdir(proc) : nullptr) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string text;
    if (!std::getline(stat, text)) continue;
    // The command name stands in parentheses and may itself hold blanks or ")", so parsing starts
    // after the last one: "42 (a) b) Z 17" leaves " Z 17", state Z and parent 17.
    const std::size_t close = text.rfind(')');
    // The "." entry leads to /proc/stat, whose first line has no ")" and is dropped here.
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == getpid() && state == 'Z')
      ++zombies;
  }
  if (proc != nullptr) closedir(proc);
  return zombies;
}

TEST_F(MenuWindowTest, TheCalculatorStartsByNameWithoutWaitingAndAMissingOneDoesNothing) {
  // Copied into a string, since the setenv below may invalidate what getenv returned.
  const std::string path = std::getenv("PATH");
  const fs::path bin = home_.root() / "bin";
  fs::create_directories(bin);
  // PATH now names just this still empty directory, so a calculator installed on the machine
  // cannot be found.
  setenv("PATH", bin.c_str(), 1);
  CSuiteMenuDlg window;
  WithWindow(window, [&] { window.Menu().Trigger(ID_CALCULATOR); });  // not installed: no box, nothing

  const fs::path started = home_.root() / "calculator-started";
  // The script inherits the narrowed PATH, so it sets its own to find sleep and touch. Its two
  // seconds are longer than the one second allowed to Trigger below, so a menu that waited would
  // be caught.
  home_.WriteFile("bin/FigurexW", "#!/bin/sh\nPATH=/usr/bin:/bin\nsleep 2\ntouch '" + started.string() + "'\n");
  fs::permissions(bin / "FigurexW", fs::perms::owner_all);
  CSuiteMenuDlg again;
  std::chrono::steady_clock::duration took{};
  WithWindow(again, [&] {
    const auto before = std::chrono::steady_clock::now();
    again.Menu().Trigger(ID_CALCULATOR);
    took = std::chrono::steady_clock::now() - before;
  });
  setenv("PATH", path.c_str(), 1);
  EXPECT_LT(took, std::chrono::seconds(1)) << "the menu window does not wait for the calculator";
  // The marker appears about two seconds after the start, when the window has long closed, which
  // shows that the calculator outlives it.
  EXPECT_TRUE(test::ProcessEventsUntil([&] { return fs::exists(started); }, 10000));
  EXPECT_EQ(ZombieChildren(), 0);
}

TEST_F(MenuWindowTest, AboutShowsTheSuitesAboutBox) {
  CSuiteMenuDlg window;
  std::string aboutTitle;
  WithWindow(window, [&] {
    // Set before the trigger, because the About box is modal and blocks inside Trigger until a
    // button closes it.
    test::WhenModal([&](QWidget* about) {
      aboutTitle = about->windowTitle().toStdString();
      for (QPushButton* button : about->findChildren<QPushButton*>()) button->click();
    });
    window.Menu().Trigger(ID_APP_ABOUT);
  });
  EXPECT_EQ(aboutTitle, "Cruisedesk");
}

TEST(MenuWindowProgramTest, WithoutADisplayItSaysSoAndStartsNothing) {
  test::TempHome home;
  // Tried without arguments and with a setup file, as a file to open must not get round the
  // display check.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"cast.psu"}}) {
    const test::ProcessResult run = test::RunProgram("SuiteMenu", args, home.root());
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.errors, "SuiteMenu needs a desktop (no display is set); run a module's launcher or the BatchRunner "
                          "instead.\n");
  }
}

TEST(HelpPageTest, ThePageBesideTheProgramsHoldsTheTopicsTheHelpMenusOpen) {
  const std::string page = test::ReadWholeFile(fs::path(std::getenv("CASTFLOW_BIN")) / "help" / "index.html");
  for (const char* anchor : {"id=\"contents\"", "id=\"topic-2048\"", "id=\"topic-2051\"", "id=\"raw-decode\"",
                             "id=\"layer-mean\"", "id=\"launchers\"", "id=\"batch-runner\""})
    EXPECT_NE(page.find(anchor), std::string::npos) << anchor;
}

// Sections are added one module at a time; a link whose anchor was renamed or lost would
// leave the reader on the top of the page.
TEST(HelpPageTest, EveryLinkWithinThePageHasItsAnchor) {
  const std::string page = test::ReadWholeFile(fs::path(std::getenv("CASTFLOW_BIN")) / "help" / "index.html");
  std::set<std::string> ids;
  // Collects the anchors: the search text is four characters long, so for id="contents" the name
  // runs from the "c" to the next quote.
  for (std::size_t at = page.find("id=\""); at != std::string::npos; at = page.find("id=\"", at + 1)) {
    const std::size_t start = at + 4;
    ids.insert(page.substr(start, page.find('"', start) - start));
  }
  int links = 0;
  // The "#" in the search text limits this to links within the page; links to other pages are not
  // looked at.
  for (std::size_t at = page.find("href=\"#"); at != std::string::npos; at = page.find("href=\"#", at + 1)) {
    const std::size_t start = at + 7;
    const std::string target = page.substr(start, page.find('"', start) - start);
    EXPECT_EQ(ids.count(target), 1u) << "#" << target;
    ++links;
  }
  // Without this the test would pass on an empty page or one whose links are written differently,
  // as the loop would then check nothing.
  EXPECT_GT(links, 10);
}

}  // namespace
}  // namespace castflow::menu
