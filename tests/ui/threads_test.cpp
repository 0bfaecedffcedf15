// Window messages and boxes across threads: a worker's sent message is handled on the
// user-interface thread before the worker goes on; a waiting user-interface thread
// lets sent messages through; boxes and dialogs raised by a worker are answered.
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ui/qt_message_box.h"
#include "platform/ui/ui_application.h"
#include "platform/window/engine_messages.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/ui/sample_pages.h"

namespace {

using castflow::test::RecordingPage;

class ThreadsTest : public ::testing::Test {
 protected:
  ThreadsTest() : page((castflow::test::EnsureTestApplication(), castflow::test::BuildSampleFilePage())) {}

  void SetUp() override { sheet.AddPage(&page); }

  // Runs the sheet; `body` runs once it is up and must end it.
  void RunSheet(std::function<void()> body) {
    castflow::test::WhenModal([body = std::move(body)](QWidget*) { body(); }, 10000);
    sheet.DoModal();
  }

  CPropertySheet sheet{"Lag Shift"};
  RecordingPage page;
};

TEST_F(ThreadsTest, WorkersSentMessageIsHandledOnTheUiThreadBeforeItContinues) {
  std::atomic<bool> worker_done{false};
  std::vector<int> seen_by_worker;
  LRESULT result = 0;
  std::thread worker;
  RunSheet([&] {
    worker = std::thread([&] {
      for (int pos : {10, 50, 100}) {
        SendMessage(&page, WM_PROGRESS_POS, static_cast<WPARAM>(pos));
        seen_by_worker.push_back(page.progress);  // already handled when SendMessage returns
      }
      result = SendMessage(&page, WM_END_BATCH, 3);
      PostMessage(&page, WM_THREAD_EXIT);
      worker_done = true;
    });
    EXPECT_TRUE(castflow::test::ProcessEventsUntil([&] { return worker_done && page.messages.size() == 5; }));
    sheet.EndDialog(IDOK);
  });
  worker.join();
  EXPECT_EQ(seen_by_worker, (std::vector<int>{10, 50, 100}));
  EXPECT_EQ(result, static_cast<LRESULT>(WM_END_BATCH) + 1);
  EXPECT_EQ(page.messages.back(), WM_THREAD_EXIT);
  for (std::thread::id id : page.message_threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// The stop routine: the user-interface thread waits for the worker while the worker is
// blocked in SendMessage. Pumping lets the sent messages through but not the posted one.
TEST_F(ThreadsTest, WaitingUiThreadLetsSentMessagesThroughWithoutDeadlock) {
  std::atomic<bool> stop{false};
  std::atomic<bool> ended{false};
  std::thread worker;
  bool finished_in_time = false;
  std::size_t handled_before_exit = 0;
  RunSheet([&] {
    worker = std::thread([&] {
      while (!stop) SendMessage(&page, WM_PROGRESS_POS, 1);  // an engine's progress loop
      SendMessage(&page, WM_STOP_BATCH, 0);
      PostMessage(&page, WM_THREAD_EXIT);
      ended = true;
    });
    // Let the worker get going, then stop it the way the stop routine does.
    ASSERT_TRUE(castflow::test::ProcessEventsUntil([&] { return page.messages.size() > 3; }));
    stop = true;
    for (int wait = 0; wait < 20 && !finished_in_time; ++wait) {
      finished_in_time = castflow::ui::PumpSentMessages(250, [&] { return ended.load(); });
    }
    handled_before_exit = page.messages.size();
    EXPECT_EQ(page.messages.back(), WM_STOP_BATCH) << "the posted exit waits for the event loop";
    EXPECT_TRUE(castflow::test::ProcessEventsUntil([&] { return page.messages.back() == WM_THREAD_EXIT; }));
    sheet.EndDialog(IDCANCEL);
  });
  worker.join();
  EXPECT_TRUE(finished_in_time);
  EXPECT_GT(handled_before_exit, 3u);
}

TEST_F(ThreadsTest, MessagesToAWindowThatIsGoneAreDropped) {
  auto gone = std::make_unique<RecordingPage>(castflow::test::BuildSampleDataPage());
  CMessageWindow* handle = gone.get();
  PostMessage(handle, WM_THREAD_EXIT);
  gone.reset();
  castflow::test::ProcessEventsUntil([] { return false; }, 50);  // the queued message finds no window
  LRESULT result = -1;
  std::thread worker([&] { result = SendMessage(nullptr, WM_PROGRESS_POS, 1); });
  worker.join();
  EXPECT_EQ(result, 0);
}

// A worker's box goes through the installed handler: here the test's answer script,
// while the sheet runs and the worker waits.
TEST_F(ThreadsTest, BoxFromWorkerIsAnsweredByTheScript) {
  castflow::test::MessageBoxScript boxes;
  boxes.Expect("Application Error", "Do you want to process the next file?", IDYES);
  std::atomic<int> answer{0};
  std::thread worker;
  RunSheet([&] {
    worker = std::thread([&] {
      answer = MessageBox(&page, "Do you want to process the next file?", "Application Error",
                          MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING);
    });
    EXPECT_TRUE(castflow::test::ProcessEventsUntil([&] { return answer != 0; }));
    sheet.EndDialog(IDOK);
  });
  worker.join();
  EXPECT_EQ(answer, IDYES);
}

// The real box: shown on the user-interface thread, owned by the page's window, with the
// Win32 buttons, icon and default button; the worker waits for the click.
TEST_F(ThreadsTest, QtBoxFromWorkerIsShownOnTheUiThreadAndAnswered) {
  const castflow::MessageBoxHandler previous = castflow::SetMessageBoxHandler(&castflow::ui::ShowQtMessageBox);
  std::atomic<int> answer{0};
  std::thread worker;
  QWidget* box_owner = nullptr;
  QWidget* sheet_window = nullptr;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  std::string default_button;
  RunSheet([&] {
    sheet_window = sheet.Widget();
    castflow::test::WhenModal([&](QWidget* window) {
      auto* box = qobject_cast<QMessageBox*>(window);
      ASSERT_NE(box, nullptr);
      box_owner = box->parentWidget();
      icon = box->icon();
      default_button = box->defaultButton() ? box->defaultButton()->text().remove('&').toStdString() : "";
      EXPECT_EQ(box->windowTitle().toStdString(), "Application Error");
      EXPECT_TRUE(castflow::test::ClickMessageBoxButton(box, "Yes"));
    });
    worker = std::thread([&] {
      answer = MessageBox(&page, "Do you want to process the next file?", "Application Error",
                          MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING);
    });
    EXPECT_TRUE(castflow::test::ProcessEventsUntil([&] { return answer != 0; }, 8000));
    sheet.EndDialog(IDOK);
  });
  worker.join();
  castflow::SetMessageBoxHandler(previous);
  EXPECT_EQ(answer, IDYES);
  EXPECT_EQ(box_owner, sheet_window);
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(default_button, "No");
}

// Escape answers Cancel where there is one, else the single button.
TEST_F(ThreadsTest, QtBoxEscapeFollowsTheWin32Rules) {
  struct Case {
    UINT type;
    int answer;
  };
  for (const Case& c : {Case{MB_YESNOCANCEL, IDCANCEL}, Case{MB_OK, IDOK}, Case{MB_OKCANCEL | MB_DEFBUTTON1, IDCANCEL}}) {
    castflow::test::WhenModal([](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
    const int answer = castflow::ui::ShowQtMessageBox({nullptr, "text", "caption", c.type});
    EXPECT_EQ(answer, c.answer) << "type " << c.type;
  }
}

// The overwrite dialog pattern: a template dialog run by the worker, owned by the page.
class ChoiceDialog : public CDynDlg {
 public:
  ChoiceDialog(const CBuildDlg& t, HWND owner) : CDynDlg(t, owner) {}

 protected:
  void OnClicked(int id) override { EndDialog(id); }
};

TEST_F(ThreadsTest, DialogRunFromWorkerRunsOnTheUiThread) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Output File Already Exists");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 302, "Is it OK to overwrite a.cnv?", 120, 10);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, 304, "&Yes", 40, 14);
  t.PosBelow(304, 302, 8);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, 305, "Yes to &All", 40, 14);
  t.PosRight(305, 304, 4);
  t.SetMargins(8, 6);
  std::atomic<int> result{0};
  std::thread worker;
  ChoiceDialog* shown = nullptr;
  RunSheet([&] {
    ChoiceDialog dialog(t, &page);
    shown = &dialog;
    castflow::test::WhenModal([&](QWidget* window) {
      EXPECT_EQ(window->parentWidget(), sheet.Widget());
      shown->ClickButton(305);
    });
    worker = std::thread([&] { result = dialog.DoModal(); });
    EXPECT_TRUE(castflow::test::ProcessEventsUntil([&] { return result != 0; }, 8000));
    worker.join();
    sheet.EndDialog(IDOK);
  });
  EXPECT_EQ(result, 305);
}

}  // namespace
