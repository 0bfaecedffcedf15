// A sheet without windows for the test module: it stands in for the File Setup page
// while a run goes, with the page's side of the message protocol. Messages that the
// worker sends from its thread wait until the loop of the thread that called Run has
// handled them, as they do with a real page.
#pragma once

#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "framework/core/file_page_link.h"
#include "platform/window/window_handle.h"

class CCastflow;

class CHeadlessSheet : public CMessageWindow, public castflow::IFilePageLink {
 public:
  // stopAt: index of the file at whose start the "user" presses Stop (-1: never).
  CHeadlessSheet(CCastflow* module, bool batch, int stopAt, const std::string& logPath);
  ~CHeadlessSheet() override;

  // Starts the worker and handles its messages until it has ended; true when the run
  // completed.
  bool RunToEnd();

  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void HandlePostedMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND GetPageWindow() override { return this; }
  bool IsBatchRun() override { return batch_; }
  void PumpSentMessages() override;
  void CloseSheet() override;
  void SetWaitCursor(bool) override {}

 private:
  struct Item {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool sent;
    bool done = false;
    LRESULT result = 0;
  };
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Log(const std::string& line);
  // Handles one queued item; sent-only restricts it to sent messages.
  bool HandleNext(bool sentOnly, bool wait);

  CCastflow* module_;
  bool batch_;
  int stopAt_;
  std::ofstream log_;
  std::thread::id uiThread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Item*> queue_;
  bool threadExited_ = false;
  bool closed_ = false;
  bool completed_ = false;
  std::string currentName_;
};
