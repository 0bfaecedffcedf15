// Shared pieces of the fuzz targets: a scratch directory of this process, files written
// from the fuzzer's bytes, boxes that answer by themselves, a page that swallows the
// engines' messages, and the check that stops a run when a promise of the suite breaks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/window/engine_messages.h"

namespace castflow::fuzz {

// Called once by LLVMFuzzerInitialize (defined here for every target): the scratch
// directory of this process inside the folder TMPDIR names (removed when the process
// ends; those of processes that died are removed by the next start), the settings
// directory inside it (no run touches the user's settings) and silent message boxes.
void Initialize();

// The scratch directory of this process.
const std::filesystem::path& ScratchDir();

// A directory inside the scratch directory for files a target writes once per process
// (sample configurations); ClearScratch keeps it, as it keeps the settings.
const std::filesystem::path& KeptDir();

// Writes `bytes` to `name` in the scratch directory and returns the full path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

// Removes every file of the scratch directory but the settings and KeptDir.
void ClearScratch();

// Stops the run with `what` on standard error: a promise of the suite was broken.
void Require(bool condition, const char* what);

// The File Setup page of an engine run: takes every message, answers questions with No.
class QuietPage : public CMessageWindow {
 public:
  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void HandlePostedMessage(UINT, WPARAM, LPARAM) override {}
};

// An engine record with the head the worker fills: the page, the stop flag, the answer
// slot and the paths.
template <typename Record>
struct EngineRun {
  QuietPage page;
  std::atomic<int> stop{0}, answer{ANSWER_NONE};
  Record record;
  EngineRun(const std::string& input, const std::string& output) {
    record.page = &page;
    record.stop = &stop;
    record.answer = &answer;
    record.InputPath = input;
    record.OutputPath = output;
  }
};

// A 4-byte integer of the leading setting bytes, little end first.
int ReadInt32(const std::uint8_t* bytes);

// Splits the fuzzer's bytes at the first "\n--8<--\n": the part before and the part after
// (empty when there is no such line).
void SplitAtCutLine(std::string_view bytes, std::string_view* first, std::string_view* second);

// Reads back a .cnv or .ros a module wrote, as the next module would: its page check must
// accept it and the engines' reader must read every row its header counts.
void RequireReadable(const std::string& path);

}  // namespace castflow::fuzz
