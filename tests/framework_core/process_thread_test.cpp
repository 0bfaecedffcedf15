// The worker's thread: a suspended worker waits at its gate before its next message, and
// the stop routine's waits see the end of the thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "framework/core/process_thread.h"

using namespace std::chrono_literals;

TEST(ProcessThread, ClosedGateHoldsTheWorkerUntilOpened) {
  std::atomic<int> messages{0};
  std::atomic<bool> finish{false};
  castflow::CProcessThread thread([&] {
    while (!finish) {
      castflow::CProcessThread::PassCurrentGate();  // before each message
      ++messages;
      std::this_thread::sleep_for(1ms);
    }
  });
  thread.Start();
  while (messages < 3) std::this_thread::sleep_for(1ms);
  thread.CloseGate();
  std::this_thread::sleep_for(20ms);  // the message under way may still be counted
  const int held = messages;
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(messages, held);
  EXPECT_FALSE(thread.HasEnded());

  thread.OpenGate();
  while (messages < held + 3) std::this_thread::sleep_for(1ms);
  finish = true;
  EXPECT_TRUE(thread.WaitForEnd(2000ms));
  EXPECT_TRUE(thread.HasEnded());
}

TEST(ProcessThread, WaitsTimeOutWhileTheWorkerRuns) {
  std::atomic<bool> finish{false};
  castflow::CProcessThread thread([&] {
    while (!finish) std::this_thread::sleep_for(1ms);
  });
  thread.Start();
  EXPECT_FALSE(thread.WaitForEnd(30ms));
  finish = true;
  thread.Join();
  EXPECT_TRUE(thread.HasEnded());
  castflow::CProcessThread::PassCurrentGate();  // not a worker: nothing to wait for
}
