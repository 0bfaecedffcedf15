// Error routing to the page of each run, the message table, and the small engine helpers.
#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engines/EngineSupport/engine_helpers.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/window/engine_messages.h"
#include "tests/support/answer_script.h"

namespace {

// A page that records the error texts it is sent.
class RecordingPage : public CMessageWindow {
 public:
  // May run on several threads, so the list is locked. The text arrives as a pointer in wParam and
  // is copied into a string here; a null pointer is recorded as "(none)", as a string can't be
  // built from null.
  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (message == WM_PROCESS_ERROR) {
      errors_.push_back(wParam != 0 ? reinterpret_cast<const char*>(wParam) : "(none)");
    }
    return 0;
  }
  void HandlePostedMessage(UINT, WPARAM, LPARAM) override {}
  // Returns a copy made under the lock, so the caller can compare it without holding the mutex.
  std::vector<std::string> Errors() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
  }

 private:
  // Mutable so that the const Errors() can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> errors_;
};

TEST(ErrorReporting, TextAndNameReachTheAssignedPage) {
  RecordingPage page;
  AssignMsgWnd(&page);
  DisplayErrorText("Error, can't open ", "/data/cast 01.cnv");
  DisplayErrorText("Error, to many output variables", "");
  DisplayErrorText("Error, no data in ", nullptr);
  // The page is a local, so it is unassigned before it is destroyed; this also leaves the thread
  // without a page for later tests.
  AssignMsgWnd(nullptr);
  EXPECT_EQ(page.Errors(), (std::vector<std::string>{"Error, can't open /data/cast 01.cnv",
                                                     "Error, to many output variables", "Error, no data in "}));
}

TEST(ErrorReporting, EachWorkerThreadReportsToItsOwnPage) {
  RecordingPage first, second;
  std::atomic<int> ready{0};
  // Captures the counter by reference, which holds because both threads are joined before it goes
  // out of scope.
  auto run = [&ready](RecordingPage* page, const char* name) {
    AssignMsgWnd(page);
    ++ready;
    while (ready < 2) std::this_thread::yield();  // both pages assigned before anyone reports
    // Were the assigned page shared between threads, the later assignment would win and one page
    // would collect both names.
    for (int i = 0; i < 50; ++i) DisplayErrorText("Error, can't open ", name);
  };
  std::thread a(run, &first, "a.cnv");
  std::thread b(run, &second, "b.cnv");
  // Both threads must finish before the lists are compared, or some of the 50 reports could still
  // be on their way.
  a.join();
  b.join();
  EXPECT_EQ(first.Errors(), std::vector<std::string>(50, "Error, can't open a.cnv"));
  EXPECT_EQ(second.Errors(), std::vector<std::string>(50, "Error, can't open b.cnv"));
  EXPECT_EQ(castflow::AssignedMsgWnd(), nullptr);  // this thread never assigned one
}

TEST(ErrorReporting, WithoutAPageTheErrorIsShownInABox) {
  castflow::test::MessageBoxScript boxes;
  // The expected box is scripted before the error is raised, since it is answered during the call.
  boxes.Expect("Application Error", "Error, zero length data file name");
  AssignMsgWnd(nullptr);
  DisplayErrorText("Error, zero length data file name", "");
}

TEST(MessageTable, JulianDayLabelsAndUnknownNumbers) {
  EXPECT_STREQ(GetMessageA(497), "hh:mm:ss");
  EXPECT_STREQ(GetMessageA(0), "hh:mm:ss.ss");
  EXPECT_STREQ(GetMessageA(218), "mmm dd yyyy hh:mm:ss");
  EXPECT_STREQ(GetMessageA(928), "dd mmm yyyy hh:mm:ss");
  // Unknown and negative numbers give an empty string, not null; EXPECT_STREQ tells the two apart.
  EXPECT_STREQ(GetMessageA(12345), "");
  EXPECT_STREQ(GetMessageA(-1), "");
}

TEST(EngineHelpers, ChangeFileExtension) {
  // Only a dot after the last slash starts an extension: in "/data.v2/cast01" the dot belongs to
  // the folder, so ".CON" is appended. With several dots in the name, just the last part is
  // replaced.
  const struct {
    const char* path;
    const char* ext;
    const char* result;
  } cases[] = {
      {"/data/cast01.ros", ".SN", "/data/cast01.SN"},
      {"/data/cast.01.ros", ".BL", "/data/cast.01.BL"},
      {"/data/cast01", ".CON", "/data/cast01.CON"},
      {"/data.v2/cast01", ".CON", "/data.v2/cast01.CON"},
      {"cast01.hex", ".CON", "cast01.CON"},
  };
  for (const auto& c : cases) {
    // The function edits the string in place, so each case works on its own copy.
    std::string path = c.path;
    ChangeFileExtension(path, c.ext);
    EXPECT_EQ(path, c.result);
  }
}

TEST(EngineHelpers, StandardDeviationAndTemperatureIds) {
  // 2, 4, 4, 4, 5, 5, 7, 9: sum 40, squares 232, sample standard deviation sqrt(32 / 7).
  EXPECT_NEAR(SDev(40.0, 232.0, 8), std::sqrt(32.0 / 7.0), 1e-12);
  // With one value the sample formula would divide by n - 1 = 0, so counts below two give 0.
  EXPECT_EQ(SDev(5.0, 25.0, 1), 0.0);
  EXPECT_EQ(SDev(0.0, 0.0, 0), 0.0);
  // Identical values whose squares round below the mean's: never the root of a negative.
  EXPECT_EQ(SDev(3 * 0.1, 3 * 0.1 * 0.1 - 1e-18, 3), 0.0);
  for (int id : {81, 96, 97, 115, 116}) EXPECT_TRUE(TempCalc(id)) << id;
  // 82 and 98 sit right beside accepted ids, so a test by range instead of by exact id would fail
  // here.
  for (int id : {0, 12, 62, 82, 98}) EXPECT_FALSE(TempCalc(id)) << id;
}

TEST(EngineHelpers, PositionTexts) {
  // Degrees plus minutes over 60, negated for S and W: "117 15.6 W" is -(117 + 15.6 / 60) =
  // -117.26. A plain decimal without a letter keeps its own sign.
  const struct {
    const char* text;
    double degrees;
  } cases[] = {
      {"47 30.00 S", -47.5}, {" 32 52.02 N", 32.867}, {"117 15.6 W", -117.26}, {"8 3.0 E", 8.05}, {"-12.25", -12.25},
  };
  for (const auto& c : cases) {
    double degrees = 0.0;
    EXPECT_EQ(GetLatLon(c.text, &degrees), 1) << c.text;
    EXPECT_NEAR(degrees, c.degrees, 1e-9) << c.text;
  }
  // A text that can't be read returns 0 and must leave the caller's value alone; 99.0 is a marker
  // that would show a write.
  double unchanged = 99.0;
  EXPECT_EQ(GetLatLon("unknown", &unchanged), 0);
  EXPECT_EQ(unchanged, 99.0);
}

}  // namespace
