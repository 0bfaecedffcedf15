// The test module driven exactly as a launcher drives a module: created through the class
// registry by its class id, set up through IProcessModule, run, and released.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>

#include "framework/core/output_overwrite.h"
#include "framework/core/process_module.h"
#include "platform/com/class_registry.h"
#include "tests/framework_core/test_module/test_module.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"

using castflow::test::MessageBoxScript;
using castflow::test::ReadWholeFile;
using castflow::test::TempHome;

namespace {

// Answers the overwrite dialog from a list, remembering what it was asked.
class OverwriteScript {
 public:
  struct Answer {
    int button;
    std::string newPath;  // for "&No"
  };
  // The handler captures this object, so the object must stay alive until its destructor puts the
  // previous handler back. Each question takes the front answer from the list.
  explicit OverwriteScript(std::deque<Answer> answers) : answers_(std::move(answers)) {
    previous_ = castflow::SetOutputOverwriteHandler([this](std::string& path, HWND owner, int fileCount) {
      std::lock_guard<std::mutex> lock(mutex_);
      // Question and file count are joined into one text, such as "Is it OK to overwrite a.cnv? of
      // 3", so a test can compare both at once.
      asked_.push_back(castflow::OutputOverwriteQuestion(path) + " of " + std::to_string(fileCount));
      if (owner == nullptr) ADD_FAILURE() << "overwrite dialog without owner";
      // With no answer left the test is marked as failed and Cancel is returned, which ends the
      // run instead of letting it go on with made-up answers.
      if (answers_.empty()) {
        ADD_FAILURE() << "unexpected overwrite question for " << path;
        return IDC_OVERWRITE_CANCEL;
      }
      Answer answer = answers_.front();
      answers_.pop_front();
      // The path came in by reference; changing it is how the new name gets back to the caller.
      if (answer.button == IDC_OVERWRITE_NO) path = answer.newPath;
      return answer.button;
    });
  }
  ~OverwriteScript() {
    // The earlier handler goes back first, then leftover answers are reported: a question that was
    // expected but not asked is a failure too.
    castflow::SetOutputOverwriteHandler(std::move(previous_));
    EXPECT_TRUE(answers_.empty()) << "overwrite answers left";
  }
  std::vector<std::string> Asked() {
    std::lock_guard<std::mutex> lock(mutex_);
    return asked_;
  }

 private:
  // Guards answers_ and asked_, which the handler changes while a run is under way and Asked reads
  // from the test.
  std::mutex mutex_;
  std::deque<Answer> answers_;
  std::vector<std::string> asked_;
  castflow::OutputOverwriteHandler previous_;
};

// Gives each test its own scratch folders and a module made through the class registry. The order
// matters: CoInitialize comes before the module is created, and the module is released before the
// libraries are freed and COM is closed.
class ModuleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    in_ = home_.root() / "in";
    out_ = home_.root() / "out";
    std::filesystem::create_directories(in_);
    std::filesystem::create_directories(out_);
    // The log lies beside the two folders, so neither the input pattern nor the checks on the
    // output folder can meet it.
    log_ = (home_.root() / "run.log").string();
    CreateModule();
  }
  void CreateModule() {
    // A test may call this again in its middle to go on with a fresh module that has no setup
    // loaded; the old reference is given up first.
    if (module_ != nullptr) module_->Release();
    void* object = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_TestModule, nullptr, CLSCTX_INPROC_SERVER, IID_IProcessModule, &object);
    ASSERT_EQ(hr, S_OK) << castflow::LastClassErrorDetail();
    module_ = static_cast<IProcessModule*>(object);
  }
  void TearDown() override {
    // Null when creation failed at the start or when the test released the module itself.
    if (module_ != nullptr) module_->Release();
    CoFreeUnusedLibraries();
    CoUninitialize();
  }

  // Input files by name and first line.
  void Inputs(std::initializer_list<std::pair<const char*, const char*>> files) {
    // The one line in each file is a command to the test module; the tests here use ok, slow,
    // fail, ask and hang.
    for (const auto& [name, command] : files) home_.WriteFile("in/" + std::string(name), std::string(command) + "\n");
  }
  // The usual launcher calls: /I, /O, /X; then Run.
  int RunModule(const std::string& extra = "", bool autoStart = false, bool batch = false) {
    EXPECT_EQ(module_->SetInputFiles((in_ / "*.cnv").c_str()), 1);
    EXPECT_EQ(module_->SetOutputDir(out_.c_str()), 1);
    // Options are separated by a blank: an extra "x:y" gives "test:log=<path> x:y". The log option
    // has to be in every call, since the tests read the log afterwards.
    module_->SetExtraOptions(("test:log=" + log_ + (extra.empty() ? "" : " " + extra)).c_str());
    return module_->Run(autoStart, FALSE, batch);
  }
  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    std::istringstream in(ReadWholeFile(log_));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The file is removed once read, so the next call returns only what was logged after this one.
    // A test with several runs can therefore check each by itself.
    std::filesystem::remove(log_);
    return lines;
  }
  std::string Output(const std::string& name) { return ReadWholeFile(out_ / name); }
  // A .psa of the test module, written by hand, whose input list holds `names` in the
  // input folder and whose output folder is the scratch root.
  std::string SetupWithInputs(const std::vector<std::string>& names) {
    // Two names give items with index 0 and 1 in an array of size 2; the count in the size
    // attribute comes from the same list, so the two always agree.
    std::string items;
    for (std::size_t i = 0; i < names.size(); ++i)
      items += "<ArrayItem index=\"" + std::to_string(i) + "\" value=\"" + names[i] + "\"/>";
    return home_
        .WriteFile("inputs.psa",
                   "<?xml version=\"1.0\"?>\n<Lag_Shift><ServerName value=\"Lag Shift\"/><InputDir value=\"" +
                       in_.string() + "\"/><InputFileArray size=\"" + std::to_string(names.size()) +
                       "\" GrowBy=\"10\">" + items + "</InputFileArray><OutputDir value=\"" + home_.root().string() +
                       "\"/><NameAppend value=\"\"/><OutputFile value=\"\"/><LastProcessed value=\"0\"/>"
                       "<Factor value=\"1\"/></Lag_Shift>\n")
        .string();
  }

  TempHome home_;
  MessageBoxScript boxes_;
  std::filesystem::path in_, out_;
  std::string log_;
  // Holds one reference, given back in CreateModule, in TearDown or by the test itself.
  IProcessModule* module_ = nullptr;
};

}  // namespace

TEST_F(ModuleRun, RunsEveryFileAndReportsEachStep) {
  // The expected order is B, a, c: 'B' (66) comes before 'a' (97), so files run in byte order and
  // not in an alphabetical order that ignores case.
  Inputs({{"B.cnv", "ok"}, {"a.cnv", "ok"}, {"c.cnv", "ok"}});
  // Both folders in this setup do not exist and its list is empty. The run works only because
  // RunModule's setters, called after the load, replace them; Factor 4 is what should survive from
  // the file into the output.
  const std::string psa = home_
                              .WriteFile("setup.psa",
                                         "<?xml version=\"1.0\"?>\n<Lag_Shift><ServerName value=\"Lag Shift\"/>"
                                         "<InputDir value=\"/nowhere\"/><InputFileArray size=\"0\" GrowBy=\"10\"/>"
                                         "<OutputDir value=\"/nowhere\"/><NameAppend value=\"\"/><OutputFile value=\"\"/>"
                                         "<LastProcessed value=\"0\"/><Factor value=\"4\"/></Lag_Shift>\n")
                              .string();
  EXPECT_EQ(module_->GetModuleID(), kTestModuleId);
  ASSERT_EQ(module_->LoadProgramSetup(psa.c_str(), TRUE), 1);
  // The addition goes before the extension, so B.cnv becomes B_p.cnv.
  module_->SetNameAppend("_p");
  EXPECT_EQ(RunModule("x:y", true), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"begin batch 3", "begin file 0 B.cnv", "end file 0 B.cnv",
                                             "begin file 1 a.cnv", "end file 1 a.cnv", "begin file 2 c.cnv",
                                             "end file 2 c.cnv", "end batch 3", "thread exit"}));
  // Names keep their spelling; the record carries the extra options and the module's setting.
  EXPECT_EQ(Output("B_p.cnv"), "processed B.cnv options=test:log=" + log_ + " x:y factor=4\n");
  EXPECT_TRUE(std::filesystem::exists(out_ / "c_p.cnv"));
  // A run that reaches its end goes back to 0, so that a later batch run starts at the first file
  // again.
  EXPECT_EQ(module_->GetLastProcessed(), 0);
}

TEST_F(ModuleRun, SettersShowTheirBoxesAndFail) {
  // Lets the "*.txt" pattern below find a file, so that its refusal is about the extension and not
  // about an empty result. No .cnv file exists yet, which is what the "*.cnv" case needs.
  home_.WriteFile("in/notes.txt", "x");
  boxes_.Expect("Program Setup File Error",
                "Must terminate the Lag Shift program.\nCannot determine the PSA file because the INI file is missing.");
  // With FALSE the path is taken to come from the INI file, and this exact text then means that
  // there is no INI file.
  EXPECT_EQ(module_->LoadProgramSetup("PSU not found", FALSE), 0);

  // From the command line the same text is a file name.
  boxes_.ExpectContaining("Program Setup File Error", "PSU not found cannot be opened for reading, contact Tidewell.");
  boxes_.Expect("Command Line Error, '/P' Option", "Must terminate the Lag Shift program.");
  EXPECT_EQ(module_->LoadProgramSetup("PSU not found", TRUE), 0);

  const std::string bad = home_.WriteFile("bad.psa", "not xml").string();
  // An unreadable file gives two boxes in this order: first the parser's own message, then the one
  // that ends the program.
  boxes_.ExpectContaining("Program Setup File Error", "Error on line");
  boxes_.Expect("Program Setup File Error",
                "Must terminate the Lag Shift program.\nAn invalid PSA file has been specified in the INI file.");
  EXPECT_EQ(module_->LoadProgramSetup(bad.c_str(), FALSE), 0);

  boxes_.Expect("Command Line Error, '/I' Option",
                "Must terminate the Lag Shift program.\nNo input files were found using " + (in_ / "*.cnv").string() + ".");
  EXPECT_EQ(module_->SetInputFiles((in_ / "*.cnv").c_str()), 0);

  boxes_.Expect("Command Line Error, '/I' Option",
                "Must terminate the Lag Shift program.\nInput files must use a '.cnv' extension.");
  EXPECT_EQ(module_->SetInputFiles((in_ / "*.txt").c_str()), 0);

  boxes_.Expect("Command Line Error, '/O' Option",
                "Must terminate the Lag Shift program.\n/no/such/dir is not a directory.");
  EXPECT_EQ(module_->SetOutputDir("/no/such/dir"), 0);
  // A path the system cannot take says why, shortened for the box.
  const std::string tooLong = "/" + std::string(5000, 'x');
  // The path is a slash and 5000 letters, 5001 characters in all. The box shows the first 200 of
  // them, the slash and 199 letters, followed by the dots and the full length.
  boxes_.Expect("Command Line Error, '/O' Option",
                "Must terminate the Lag Shift program.\n/" + std::string(199, 'x') +
                    "... (5001 characters in all) is not a directory (File name too long).");
  EXPECT_EQ(module_->SetOutputDir(tooLong.c_str()), 0);
  EXPECT_EQ(module_->SetInstrumentPath("/anything"), 1);  // plain build: nothing to set
}

TEST_F(ModuleRun, OutputFileNameOnlyForASingleInput) {
  // The loaded setup lists two files; the pattern finds one: the name is kept.
  Inputs({{"one.cnv", "ok"}});
  // Neither x.cnv nor y.cnv exists. If these two counted instead of the one file found by the
  // pattern, the output name would be dropped.
  const std::string psa = SetupWithInputs({"x.cnv", "y.cnv"});
  ASSERT_EQ(module_->LoadProgramSetup(psa.c_str(), TRUE), 1);
  // RunModule repeats this call, but here it comes before SetOutputFile so that the single input
  // is already known when the name is given.
  EXPECT_EQ(module_->SetInputFiles((in_ / "*.cnv").c_str()), 1);
  module_->SetOutputFile("named.cnv");
  EXPECT_EQ(RunModule("", true), 1);
  EXPECT_TRUE(std::filesystem::exists(out_ / "named.cnv"));

  // Without a pattern the loaded setup counts: one file there, so the name is kept.
  CreateModule();
  ASSERT_EQ(module_->LoadProgramSetup(SetupWithInputs({"one.cnv"}).c_str(), TRUE), 1);
  module_->SetOutputFile("chosen.cnv");
  // RunModule is not used here, because its setters would replace the input list and output folder
  // of the loaded setup, which are the very things under test.
  module_->SetExtraOptions(("test:log=" + log_).c_str());
  EXPECT_EQ(module_->Run(TRUE, FALSE, FALSE), 1);
  EXPECT_TRUE(std::filesystem::exists(home_.root() / "chosen.cnv"));  // the setup's output directory

  // The pattern finds two files: no single output name.
  CreateModule();
  // The file one.cnv is still in the folder from the start of the test, so the pattern now finds
  // two files.
  Inputs({{"two.cnv", "ok"}});
  EXPECT_EQ(module_->SetInputFiles((in_ / "*.cnv").c_str()), 1);
  module_->SetOutputFile("ignored.cnv");
  EXPECT_EQ(RunModule("", true), 1);
  EXPECT_FALSE(std::filesystem::exists(out_ / "ignored.cnv"));
  EXPECT_TRUE(std::filesystem::exists(out_ / "one.cnv"));
  EXPECT_TRUE(std::filesystem::exists(out_ / "two.cnv"));
  Log();
}

TEST_F(ModuleRun, StopDuringAFileEndsTheRunThere) {
  Inputs({{"a.cnv", "slow"}, {"b.cnv", "slow"}, {"c.cnv", "slow"}});
  // The stop index counts from 0, so the stop comes during b.cnv: a.cnv is finished, and b.cnv has
  // a begin line but no end line and leaves no output.
  EXPECT_EQ(RunModule("test:stop_at=1", true), 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"begin batch 3", "begin file 0 a.cnv", "end file 0 a.cnv",
                                             "begin file 1 b.cnv", "stop batch 1", "thread exit"}));
  EXPECT_TRUE(std::filesystem::exists(out_ / "a.cnv"));
  EXPECT_FALSE(std::filesystem::exists(out_ / "b.cnv"));
  // The index of the file that was interrupted is kept, so a batch run could start again with
  // b.cnv.
  EXPECT_EQ(module_->GetLastProcessed(), 1);
}

TEST_F(ModuleRun, OverwriteAnswers) {
  Inputs({{"a.cnv", "ok"}, {"b.cnv", "ok"}, {"c.cnv", "ok"}});
  // The old text makes each file raise a question, and shows afterwards whether the file was
  // written over.
  for (const char* name : {"a.cnv", "b.cnv", "c.cnv"}) home_.WriteFile("out/" + std::string(name), "old\n");
  {
    // Yes overwrites, Skip keeps the file and goes on, Cancel stops at that file.
    OverwriteScript overwrite({{IDC_OVERWRITE_YES, ""}, {IDC_OVERWRITE_SKIP, ""}, {IDC_OVERWRITE_CANCEL, ""}});
    EXPECT_EQ(RunModule(), 0);
    EXPECT_EQ(overwrite.Asked(), (std::vector<std::string>{"Is it OK to overwrite a.cnv? of 3",
                                                           "Is it OK to overwrite b.cnv? of 3",
                                                           "Is it OK to overwrite c.cnv? of 3"}));
  }
  // A skipped file still logs its begin and end, so the log cannot tell Skip from Yes; the
  // contents checked below can. Cancel shows as a begin line without an end, followed by the stop
  // at index 2.
  EXPECT_EQ(Log(), (std::vector<std::string>{"begin batch 3", "begin file 0 a.cnv", "end file 0 a.cnv",
                                             "begin file 1 b.cnv", "end file 1 b.cnv", "begin file 2 c.cnv",
                                             "stop batch 2", "thread exit"}));
  EXPECT_NE(Output("a.cnv"), "old\n");
  EXPECT_EQ(Output("b.cnv"), "old\n");
  EXPECT_EQ(Output("c.cnv"), "old\n");
  EXPECT_EQ(module_->GetLastProcessed(), 2);
  {
    // Yes to All: no more questions in this run.
    OverwriteScript overwrite({{IDC_OVERWRITE_YES_ALL, ""}});
    EXPECT_EQ(RunModule(), 1);
    EXPECT_EQ(overwrite.Asked().size(), 1u);
  }
  EXPECT_NE(Output("c.cnv"), "old\n");
  {
    // No with a new name writes there; an automatic run asks nothing.
    const std::string renamed = (out_ / "renamed.cnv").string();
    // The three answers serve the first run alone: a.cnv goes to the new name, and b.cnv and c.cnv
    // are overwritten. The second run starts automatically and must leave the count of questions
    // at 3.
    OverwriteScript overwrite({{IDC_OVERWRITE_NO, renamed}, {IDC_OVERWRITE_YES, ""}, {IDC_OVERWRITE_YES, ""}});
    for (const char* name : {"a.cnv", "b.cnv", "c.cnv"}) home_.WriteFile("out/" + std::string(name), "old\n");
    EXPECT_EQ(RunModule(), 1);
    EXPECT_EQ(Output("a.cnv"), "old\n");
    EXPECT_NE(ReadWholeFile(renamed).find("processed a.cnv"), std::string::npos);
    EXPECT_EQ(RunModule("", true), 1);
    EXPECT_EQ(overwrite.Asked().size(), 3u);
  }
  Log();
}

TEST_F(ModuleRun, FailedFiles) {
  // One row of the table below: the files with their commands, the kind of run, and what the run
  // must return and leave behind.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;
    bool batch;
    int nextFileAnswer;  // 0: no question expected
    int runResult;
    int lastProcessed;
    std::string lastLogLine;
  };
  // The next-file question comes only when a file is left and the run is not a batch. In
  // "continue" a.cnv fails, Yes goes on to b.cnv, and the run ends with 1 and the index back at 0.
  // In "batch" b.cnv fails with c.cnv still to do, yet the run stops without asking, returns 0 and
  // keeps index 1.
  const Case cases[] = {
      {"continue", {{"a.cnv", "fail"}, {"b.cnv", "ok"}}, false, IDYES, 1, 0, "end batch 2"},
      {"stop", {{"a.cnv", "fail"}, {"b.cnv", "ok"}}, false, IDNO, 0, 0, "stop batch 0"},
      {"batch", {{"a.cnv", "ok"}, {"b.cnv", "fail"}, {"c.cnv", "ok"}}, true, 0, 0, 1, "stop batch 1"},
      {"last file", {{"a.cnv", "ok"}, {"b.cnv", "fail"}}, false, 0, 0, 1, "stop batch 1"},
      {"single file", {{"a.cnv", "fail"}}, false, 0, 0, 0, "stop batch 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files of the row before would be found by the pattern too. The outputs may stay, because an
    // automatic run does not ask about overwriting.
    for (const auto& entry : std::filesystem::directory_iterator(in_)) std::filesystem::remove(entry.path());
    for (const auto& [name, command] : c.files) Inputs({{name, command}});
    // Enough to find the failing file, since each row has exactly one and it is the first or the
    // second.
    const char* failed = c.files[0].second == std::string("fail") ? "a.cnv" : "b.cnv";
    boxes_.Expect("Application Error", std::string("Cannot finish processing ") + failed + ".\nBad data.");
    if (c.nextFileAnswer != 0)
      boxes_.Expect("Application Error", "Do you want to process the next file?", c.nextFileAnswer);
    // A stopped run leaves its index behind, for instance 1 after the "batch" row; each row has to
    // start from 0.
    module_->SetLastProcessed(0);
    EXPECT_EQ(RunModule("", true, c.batch), c.runResult);
    // Checked for each row because the script is shared by all of them: a box left over here would
    // be matched against the next row's first box.
    EXPECT_TRUE(boxes_.AllAnswered());
    EXPECT_EQ(module_->GetLastProcessed(), c.lastProcessed);
    const std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 2u);
    // The last line is "thread exit", so the outcome of the run is the line before it.
    EXPECT_EQ(log[log.size() - 2], c.lastLogLine);
  }
  const std::vector<UINT> types = boxes_.ShownTypes();
  // Index 0 is the failure box of the first row and index 1 its next-file question. The second
  // button is the default there, so pressing Enter means No.
  EXPECT_EQ(types[1], static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING));
}

TEST_F(ModuleRun, BatchRunStartsWhereTheLastRunStopped) {
  Inputs({{"a.cnv", "ok"}, {"b.cnv", "ok"}, {"c.cnv", "ok"}});
  // Index 2 is c.cnv, the third file. The log still says "begin batch 3", as the count covers the
  // whole list and not just the files left to do.
  module_->SetLastProcessed(2);
  EXPECT_EQ(RunModule("", true, true), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"begin batch 3", "begin file 2 c.cnv", "end file 2 c.cnv",
                                             "end batch 3", "thread exit"}));
  EXPECT_FALSE(std::filesystem::exists(out_ / "a.cnv"));

  // 3 is one past the last index, so no file is run. The run still counts as a success and sets
  // the index back to 0, and the next batch run begins from the start.
  module_->SetLastProcessed(3);  // everything done earlier
  EXPECT_EQ(RunModule("", true, true), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"begin batch 3", "end batch 3", "thread exit"}));
  EXPECT_EQ(module_->GetLastProcessed(), 0);
}

TEST_F(ModuleRun, EngineQuestionsReachTheAnswerSlot) {
  Inputs({{"a.cnv", "ask"}});
  boxes_.Expect("Application Question", "Use the header?", IDNO);
  EXPECT_EQ(RunModule("", true), 1);
  // The module sees 2 for No and 1 for Yes, not the Windows button codes IDNO (7) and IDYES (6),
  // so the answer is translated on its way.
  EXPECT_EQ(Output("a.cnv").find("answer=2") != std::string::npos, true) << Output("a.cnv");
  boxes_.Expect("Application Question", "Use the header?", IDYES);
  EXPECT_EQ(RunModule("", true), 1);
  EXPECT_NE(Output("a.cnv").find("answer=1"), std::string::npos);
  Log();
}

TEST_F(ModuleRun, WorkerThatIgnoresTheStopIsLeftAndTheSheetCloses) {
  Inputs({{"a.cnv", "hang"}, {"b.cnv", "ok"}});
  boxes_.Expect("Thread Error",
                "The file processing thread did not terminate properly!\nYour application must be shutdown.");
  // The worker does not react to the stop, so the run must give up waiting, show the thread box
  // and return 0 while the worker is still alive.
  EXPECT_EQ(RunModule("test:stop_at=0", true), 0);
  const std::vector<std::string> log = Log();
  // Other runs end their log with "thread exit"; here the sheet closes without it.
  EXPECT_EQ(log.back(), "close");
  // Releasing the module waits for the worker, which still uses it.
  module_->Release();
  // Keeps TearDown from releasing the module a second time.
  module_ = nullptr;
}
