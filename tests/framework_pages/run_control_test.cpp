// Running from the sheet: automatic and batch runs, stopping, Cancel after a stopped run,
// the save question at Exit, Start Process from the Data Setup page, engine errors.
#include <atomic>
#include <chrono>
#include <thread>

#include "framework/core/run_plan.h"
#include "framework/core/run_report.h"
#include "framework/pages/module_prop_sheet.h"
#include "platform/window/engine_messages.h"
#include "tests/framework_pages/pages_fixture.h"
#include "tests/support/launcher_process.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

class RunControlTest : public PagesTest {
 protected:
  // A cast directory with these files and a setup listing them, loaded as a client would.
  std::string LoadCast(const std::vector<std::pair<std::string, std::string>>& files, int lastProcessed = 0) {
    dir_ = Dir("cast");
    out_ = Dir("out");
    std::vector<std::string> names;
    for (const auto& [name, engine] : files) {
      WriteCnv("cast/" + name, {"prDM", "t090C"}, engine);
      names.push_back(name);
    }
    const std::string setup = WriteSetup("cast/cast.psa", dir_, names, out_, lastProcessed);
    EXPECT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
    return setup;
  }
  int SavedLastProcessed(const std::string& setup) {
    CPagesTestModule reader;
    EXPECT_TRUE(reader.ReadPsaFile(setup.c_str(), TRUE));
    return reader.Setup().LastProcessed;
  }
  bool Output(const std::string& stem) { return std::filesystem::exists(out_ + "/" + stem + ".cnv"); }
  bool WaitUntilIdle() {
    return ProcessEventsUntil([&] { return !module_->IsProcessing() && !File().IsBusy(); });
  }

  std::string dir_, out_;
};

TEST_F(RunControlTest, AutomaticBatchRunClosesTheSheetSkipsTheIniAndReturnsOne) {
  const std::string setup = LoadCast({{"a.cnv", ""}, {"b.cnv", ""}}, 1);
  const BOOL result = RunSheet(nullptr, TRUE, FALSE, TRUE);
  EXPECT_EQ(result, 1);
  // The count of a file done, with no record of finished files behind it, skips nothing
  // and asks nothing.
  EXPECT_TRUE(Output("a"));
  EXPECT_TRUE(Output("b"));
  EXPECT_EQ(SavedLastProcessed(setup), 0) << "Cancel saves the count that changed";
  EXPECT_EQ(IniValue("program setup path"), "<missing>") << "a sheet that closed itself leaves the .ini alone";
}

TEST_F(RunControlTest, StoppedRunLeavesTheSheetOpenAndCancelSavesTheNewLastProcessed) {
  const std::string setup = LoadCast({{"a.cnv", ""}, {"b.cnv", "slow"}, {"c.cnv", ""}});
  bool stillOpen = false;
  const BOOL result = RunSheet(
      [&] {
        ASSERT_TRUE(ProcessEventsUntil([&] { return File().GetDlgItemText(IDC_STATUS) == "Processing 2/3: b.cnv..."; }));
        EXPECT_EQ(Sheet().GetDlgItemText(IDC_START_PROCESS), "Stop Process");
        EXPECT_EQ(Sheet().GetMenuBar().GetItemText(ID_START_STOP), "Stop &Process");
        EXPECT_FALSE(File().IsWindowEnabled(IDC_SETUP_OPEN));
        Sheet().ClickButton(IDC_START_PROCESS);
        ASSERT_TRUE(WaitUntilIdle());
        stillOpen = Sheet().IsCreated();
        EXPECT_EQ(File().GetDlgItemText(IDC_STATUS), "Processing stopped, 2/3: b.cnv");
        EXPECT_EQ(Sheet().GetDlgItemText(IDC_START_PROCESS), "Start Process");
        EXPECT_TRUE(File().IsWindowEnabled(IDC_SETUP_OPEN));
        EXPECT_FALSE(File().m_AutoStart) << "a stop ends automatic mode";
        Sheet().PressButton(IDCANCEL);
      },
      TRUE);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Output("a"));
  EXPECT_FALSE(Output("c"));
  EXPECT_EQ(SavedLastProcessed(setup), 1);
  EXPECT_EQ(IniValue("program setup path"), setup) << "the user closed the sheet: the .ini is written";
}

TEST_F(RunControlTest, AFileStoppedByTheUserIsNotDoneAndNoNextFileIsOffered) {
  // The engine of b.cnv ends its file as failed when it is stopped. The next-file question
  // (answered Yes) would count b.cnv as done and go on with c.cnv.
  const std::string setup = LoadCast({{"a.cnv", ""}, {"b.cnv", "unfinished when stopped"}, {"c.cnv", ""}});
  RunSheet(
      [&] {
        ASSERT_TRUE(ProcessEventsUntil([&] { return File().GetDlgItemText(IDC_STATUS) == "Processing 2/3: b.cnv..."; }));
        Sheet().ClickButton(IDC_START_PROCESS);  // "Stop Process"
        ASSERT_TRUE(WaitUntilIdle());
        EXPECT_EQ(File().GetDlgItemText(IDC_STATUS), "Processing stopped, 2/3: b.cnv");
        EXPECT_EQ(module_->Setup().LastProcessed, 1) << "the run ends at the stopped file";
        Sheet().PressButton(IDCANCEL);
      },
      TRUE);
  EXPECT_EQ(boxes_.Shown(), std::vector<std::string>{}) << "no question about the next file";
  EXPECT_TRUE(Output("a"));
  EXPECT_FALSE(Output("c"));
  EXPECT_EQ(SavedLastProcessed(setup), 1) << "the next run starts again at b.cnv";
}

TEST_F(RunControlTest, ASecondRunInTheSameWindowIsARunOfItsOwn) {
  // A program that clears a completed run's record itself (a launcher, as it exits) keeps
  // it while its window is open: Start Process again there does every file, unasked.
  LoadCast({{"a.cnv", ""}, {"b.cnv", ""}});
  std::shared_ptr<CompletedRun> kept;
  RunListener keeper;
  keeper.run_completed = [&](std::shared_ptr<CompletedRun> run) { kept = std::move(run); };
  const RunListener previous = SetRunListener(keeper);
  RunSheet([&] {
    Sheet().ClickButton(IDC_START_PROCESS);
    ASSERT_TRUE(ProcessEventsUntil([&] { return Output("b"); }));
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_TRUE(kept) << "the first run finished its list";
    for (const char* stem : {"a", "b"}) std::filesystem::remove(out_ + "/" + stem + ".cnv");
    Sheet().ClickButton(IDC_START_PROCESS);
    EXPECT_TRUE(ProcessEventsUntil([&] { return Output("b"); }));
    ASSERT_TRUE(WaitUntilIdle());
    Sheet().PressButton(IDCANCEL);
  });
  SetRunListener(previous);
  EXPECT_EQ(boxes_.Shown(), std::vector<std::string>{}) << "no question about files done";
  EXPECT_TRUE(Output("a"));
  EXPECT_TRUE(Output("b"));
}

TEST_F(RunControlTest, AClientsListOfOtherFilesIsANewSelection) {
  // The setup stopped at its second file (LastProcessed 1), with no record of finished
  // files behind the count: a batch run skips nothing on the count alone, whatever list
  // it is handed.
  struct Case {
    const char* what;
    std::string pattern;
    int handedCount;  // SetLastProcessed, -1 for none
    std::vector<std::string> written, notWritten;
  };
  LoadCast({{"a.cnv", ""}, {"b.cnv", ""}, {"c.cnv", ""}}, 1);
  const std::string other = Dir("other");
  for (const char* name : {"d.cnv", "e.cnv"}) WriteCnv(std::string("other/") + name);
  const std::vector<Case> cases = {
      {"other files", other + "/*.cnv", -1, {"d", "e"}, {"a", "b", "c"}},
      {"the setup's own list, resumed", dir_ + "/*.cnv", -1, {"a", "b", "c"}, {}},
      {"other files with the count the client handed over", other + "/*.cnv", 1, {"d", "e"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(out_)) std::filesystem::remove(entry.path());
    ASSERT_EQ(module_->LoadProgramSetup((dir_ + "/cast.psa").c_str(), TRUE), 1);
    ASSERT_EQ(module_->SetInputFiles(c.pattern.c_str()), 1);
    if (c.handedCount >= 0) module_->SetLastProcessed(c.handedCount);
    EXPECT_EQ(RunSheet(nullptr, TRUE, FALSE, TRUE), 1);
    for (const std::string& stem : c.written) EXPECT_TRUE(Output(stem)) << stem;
    for (const std::string& stem : c.notWritten) EXPECT_FALSE(Output(stem)) << stem;
  }
}

TEST_F(RunControlTest, AClientsSingleFileGetsItsOwnOutputNameUnlessOneIsGiven) {
  struct Case {
    const char* what;
    std::string outputFile;  // the client's, "" for none
    std::string written;
  };
  const std::vector<Case> cases = {
      {"stored name of another cast", "", "z"},
      {"the client's name", "named.cnv", "named"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadCast({{"a.cnv", ""}});
    WriteCnv("other/z.cnv");
    module_->Setup().OutputFile = "a.cnv";
    module_->m_OutputFile.clear();
    ASSERT_EQ(module_->SetInputFiles(Path("other/z.cnv").c_str()), 1);
    if (!c.outputFile.empty()) module_->SetOutputFile(c.outputFile.c_str());
    EXPECT_EQ(RunSheet(nullptr, TRUE), 1);
    EXPECT_EQ(OutputNames(out_), std::vector<std::string>{c.written + ".cnv"});
    EXPECT_EQ(ReadWholeFile(out_ + "/" + c.written + ".cnv"), "processed z.cnv factor=1");
    std::filesystem::remove(out_ + "/" + c.written + ".cnv");
  }
}

TEST_F(RunControlTest, CancelAfterNewSelectionAndStoppedRunSavesZeroWithTheOldSelection) {
  const std::string setup = LoadCast({{"a.cnv", ""}, {"b.cnv", "slow"}});
  WriteCnv("cast/c.cnv", {"prDM", "t090C"}, "slow");
  WriteCnv("cast/d.cnv");
  dialogs_.Choose("Select One or More Input Files", {dir_ + "/c.cnv", dir_ + "/d.cnv"});
  RunSheet([&] {
    File().ClickButton(IDC_INPUT_SELECT);
    Sheet().ClickButton(IDC_START_PROCESS);
    ASSERT_TRUE(ProcessEventsUntil([&] { return module_->IsProcessing(); }));
    SendMessage(&File(), WM_START_STOP, 0, 0);  // "Stop &Process"
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(module_->Setup().LastProcessed, 0) << "stopped in the first file";
    Sheet().PressButton(IDCANCEL);
  });
  CPagesTestModule reader;
  ASSERT_TRUE(reader.ReadPsaFile(setup.c_str(), TRUE));
  EXPECT_EQ(Names(reader.Setup().InputFileArray), (std::vector<std::string>{"a.cnv", "b.cnv"}));
  EXPECT_EQ(reader.Setup().LastProcessed, 0);
}

TEST_F(RunControlTest, CancelToTheSaveQuestionKeepsTheSheetOpen) {
  const std::string setup = LoadCast({{"a.cnv", ""}});
  const std::string before = ReadWholeFile(setup);
  const std::string question = "Do you want to save your changes to " + setup + "?";
  boxes_.Expect("Program Setup Has Changed", question, IDCANCEL);
  boxes_.Expect("Program Setup Has Changed", question, IDNO);
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    Data().SetDlgItemText(301, "7");
    ASSERT_TRUE(Sheet().SetActivePage(0));
    EXPECT_EQ(module_->Setup().Factor, 7);
    EXPECT_FALSE(Sheet().PressButton(IDOK));
    EXPECT_TRUE(Sheet().IsCreated());
    // The close box takes the same path as Exit.
    Sheet().Widget()->close();
  });
  EXPECT_EQ(ReadWholeFile(setup), before) << "No leaves the file alone";
}

TEST_F(RunControlTest, ASaveThatDidNotHappenKeepsTheSheetOpen) {
  LoadCast({{"a.cnv", ""}});
  // The setup's name is taken by a directory: the file cannot be written.
  const std::string blocked = Dir("cast/blocked.psa");
  boxes_.ExpectContaining("Program Setup Has Changed", "blocked.psa?", IDYES);
  boxes_.Expect("Program Setup File Error", blocked + " cannot be opened for writing, contact Tidewell.");
  dialogs_.Cancel("Save Program Setup File As");
  boxes_.ExpectContaining("Program Setup Has Changed", "blocked.psa?", IDNO);
  RunSheet([&] {
    module_->m_SetupPath = blocked;
    ASSERT_TRUE(Sheet().SetActivePage(1));
    Data().SetDlgItemText(301, "6");
    EXPECT_FALSE(Sheet().PressButton(IDOK));
    EXPECT_TRUE(Sheet().IsCreated()) << "the changes are still there to be saved elsewhere";
    Sheet().PressButton(IDOK);
  });
}

TEST_F(RunControlTest, StartProcessFromTheDataSetupPageChecksItsFieldsAndComesBack) {
  LoadCast({{"a.cnv", ""}});
  boxes_.ExpectContaining("Invalid Entry", "Factor");
  RunSheet([&] {
    ASSERT_TRUE(Sheet().SetActivePage(1));
    Data().SetDlgItemText(301, "0");
    Sheet().ClickButton(IDC_START_PROCESS);
    ASSERT_TRUE(ProcessEventsUntil([&] { return boxes_.AllAnswered(); }));
    WaitUntilIdle();
    EXPECT_FALSE(Output("a")) << "an invalid data setup starts nothing";
    EXPECT_EQ(Sheet().GetActiveIndex(), 1);

    Data().SetDlgItemText(301, "3");
    Sheet().ClickButton(IDC_START_PROCESS);
    ASSERT_TRUE(ProcessEventsUntil([&] { return File().m_Completed != 0; }));
    WaitUntilIdle();
    EXPECT_EQ(File().RunControl().m_ActivePageAtStart, 1);
    EXPECT_EQ(Sheet().GetActiveIndex(), 1) << "back on the Data Setup page after the run";
    EXPECT_EQ(File().GetDlgItemText(IDC_STATUS), "Processing complete");
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(ReadWholeFile(out_ + "/a.cnv"), "processed a.cnv factor=3");
}

TEST_F(RunControlTest, EngineErrorInAnAutomaticRunEndsAutomaticMode) {
  LoadCast({{"a.cnv", "fail"}});
  boxes_.Expect("Application Error", "Cannot finish processing a.cnv.\nBad data.");
  bool stillOpen = false;
  const BOOL result = RunSheet(
      [&] {
        ASSERT_TRUE(ProcessEventsUntil([&] { return boxes_.AllAnswered(); }));
        ASSERT_TRUE(WaitUntilIdle());
        stillOpen = Sheet().IsCreated();
        EXPECT_EQ(File().GetDlgItemText(IDC_STATUS), "Processing stopped, 1/1: a.cnv");
        Sheet().PressButton(IDCANCEL);
      },
      TRUE);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, 0);
}

TEST_F(RunControlTest, EngineQuestionKeepsAutomaticModeAndGetsItsAnswer) {
  LoadCast({{"a.cnv", "ask"}});
  boxes_.Expect("Application Question", "Use the header?", IDYES);
  EXPECT_EQ(RunSheet(nullptr, TRUE), 1) << "the sheet closed itself after the run";
  EXPECT_EQ(ReadWholeFile(out_ + "/a.cnv"), "answer=" + std::to_string(ANSWER_YES));
}

TEST_F(RunControlTest, AnEngineNoticeIsShownWithoutABoxAndStaysAfterTheRun) {
  LoadCast({{"a.cnv", "note"}, {"b.cnv", ""}});
  const BOOL result = RunSheet([&] {
    Sheet().ClickButton(IDC_START_PROCESS);
    ASSERT_TRUE(ProcessEventsUntil([&] { return File().m_Completed != 0; }));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(File().GetDlgItemText(IDC_STATUS), "Processing complete; An earlier output was removed.");
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(Output("a"));
  EXPECT_TRUE(Output("b"));
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(RunControlTest, MinimizedSheetIsRestoredByAPageMessage) {
  LoadCast({});
  boxes_.Expect("Cannot Start Process", "Input files have not been selected.");
  dialogs_.Cancel("Select One or More Input Files");
  RunSheet(
      [&] {
        EXPECT_TRUE(Sheet().IsMinimized());
        SendMessage(&File(), WM_START_STOP, 0, 0);
        EXPECT_FALSE(Sheet().IsMinimized());
        ASSERT_TRUE(ProcessEventsUntil([&] { return dialogs_.AllAnswered(); }));
        Sheet().PressButton(IDCANCEL);
      },
      FALSE, TRUE);
}

TEST_F(RunControlTest, ANewRunStartedBeforeTheLastOnesEndWasTakenInIsNotWaitedFor) {
  LoadCast({{"a.cnv", "slow"}});
  RunSheet([&] {
    SendMessage(&File(), WM_START_STOP, 0, 0);  // start
    ASSERT_TRUE(module_->IsProcessing());
    SendMessage(&File(), WM_START_STOP, 0, 0);  // stop: the worker's end notice is still queued
    ASSERT_FALSE(module_->IsProcessing());
    SendMessage(&File(), WM_START_STOP, 0, 0);  // start again at once
    ASSERT_TRUE(module_->IsProcessing());
    // The old notice arrives while the new worker runs, and the page goes on answering it.
    ProcessEventsUntil([] { return false; }, 200);
    EXPECT_TRUE(module_->IsProcessing());
    SendMessage(&File(), WM_START_STOP, 0, 0);  // stop
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(File().GetDlgItemText(IDC_STATUS), "Processing stopped, 1/1: a.cnv");
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(RunControlTest, AutomaticRunWhoseInputsFailTheirChecksDoesNotStart) {
  const std::string setup = LoadCast({{"a.cnv", ""}});
  std::filesystem::remove(dir_ + "/a.cnv");
  boxes_.Expect("Input File Error", dir_ + "/a.cnv could not be opened.");
  boxes_.Expect("Input File List Is Invalid", "Input file selections will be cleared.");
  bool stillOpen = false;
  const BOOL result = RunSheet(
      [&] {
        ProcessEventsUntil([] { return false; }, 200);
        stillOpen = Sheet().IsCreated();
        EXPECT_FALSE(module_->IsProcessing());
        EXPECT_EQ(File().GetDlgItemText(IDC_INPUT_COUNT), "Input files, 0 selected");
        Sheet().PressButton(IDCANCEL);
      },
      TRUE);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(result, 0);
}

TEST_F(RunControlTest, FilesDoneEarlierAreSkippedWhenTheUserSaysSo) {
  // The count of files done, with no record behind it: the question is asked, and Yes
  // skips those of the files counted whose output is there (b's is not).
  LoadCast({{"a.cnv", ""}, {"b.cnv", ""}, {"c.cnv", ""}}, 2);
  WriteWholeFile(out_ + "/a.cnv", "made earlier");
  boxes_.Expect("2 Files Have Already Been Processed", "Do you want to skip these files?", IDYES);
  const BOOL result = RunSheet([&] {
    Sheet().ClickButton(IDC_START_PROCESS);
    ASSERT_TRUE(ProcessEventsUntil([&] { return File().m_Completed != 0; }));
    WaitUntilIdle();
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ReadWholeFile(out_ + "/a.cnv"), "made earlier");
  EXPECT_TRUE(Output("b"));
  EXPECT_TRUE(Output("c"));
}

TEST_F(RunControlTest, StartWithoutInputFilesSaysSoAndOpensTheFileBox) {
  LoadCast({});
  boxes_.Expect("Cannot Start Process", "Input files have not been selected.");
  dialogs_.Cancel("Select One or More Input Files");
  RunSheet([&] {
    SendMessage(&File(), WM_START_STOP, 0, 0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return dialogs_.AllAnswered(); }));
    EXPECT_FALSE(module_->IsProcessing());
    Sheet().PressButton(IDCANCEL);
  });
}

// An engine reports its position far more often than the eye follows. A position the page
// shows already is answered on the engine's thread, without waiting for the window's thread
// (busy here: it does not pump until told to); a new one is shown, at the latest before the
// next other message of the run; after the bar was reset for the next file any position is
// news again, and the end of a file is always shown at once.
TEST_F(RunControlTest, APositionAlreadyShownDoesNotWaitForTheWindowANewOneIsShown) {
  LoadCast({});
  RunSheet([&] {
    // From another thread; true when they all returned while this thread did not pump. The
    // messages are let through afterwards either way, so that the thread ends.
    auto sentWithoutPumping = [&](std::vector<std::pair<UINT, int>> messages) {
      std::atomic<bool> done{false};
      std::thread engine([&] {
        for (auto [message, position] : messages) SendMessage(&File(), message, static_cast<WPARAM>(position), 0);
        done = true;
      });
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
      while (!done && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const bool returned = done;
      EXPECT_TRUE(ProcessEventsUntil([&] { return done.load(); }));
      engine.join();
      return returned;
    };
    SendMessage(&File(), WM_PROGRESS_POS, 40, 0);
    EXPECT_EQ(File().GetDlgItemText(IDC_PERCENT), "40%");
    EXPECT_TRUE(sentWithoutPumping(std::vector<std::pair<UINT, int>>(1000, {WM_PROGRESS_POS, 40})));
    sentWithoutPumping({{WM_PROGRESS_POS, 41}, {WM_END_FILE, 0}});
    EXPECT_EQ(File().GetDlgItemText(IDC_PERCENT), "41%");
    EXPECT_EQ(File().GetProgressPos(IDC_PROGRESS), 41);
    EXPECT_FALSE(sentWithoutPumping({{WM_PROGRESS_POS, 100}}));
    EXPECT_EQ(File().GetDlgItemText(IDC_PERCENT), "100%");
    // The next file starts the bar at 0: its first position is shown at once.
    SendMessage(&File(), WM_BEGIN_FILE, 0, reinterpret_cast<LPARAM>("b.cnv"));
    EXPECT_EQ(File().GetProgressPos(IDC_PROGRESS), 0);
    EXPECT_FALSE(sentWithoutPumping({{WM_PROGRESS_POS, 41}}));
    EXPECT_EQ(File().GetDlgItemText(IDC_PERCENT), "41%");
    EXPECT_EQ(File().GetProgressPos(IDC_PROGRESS), 41);
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
