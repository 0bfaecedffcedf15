/*
 * Keeps one handler for the overwrite question and, while none is set, writes the question out and
 * answers yes.
 */
#include "framework/core/output_overwrite.h"

#include <filesystem>

#include "framework/core/guarded_hook.h"
#include "platform/msgbox/answered_box.h"

namespace castflow {
namespace {

GuardedHook<OutputOverwriteHandler> g_handler;

int AnswerOnStandardError(std::string& path, HWND, int) {
  WriteAnsweredBox({nullptr, OutputOverwriteQuestion(path), "Output File Already Exists", MB_YESNO}, IDYES);
  return IDC_OVERWRITE_YES;
}

}  // namespace

OutputOverwriteHandler SetOutputOverwriteHandler(OutputOverwriteHandler handler) {
  return g_handler.Set(std::move(handler));
}

std::string OutputOverwriteQuestion(const std::string& path) {
  return "Is it OK to overwrite " + std::filesystem::path(path).filename().string() + "?";
}

int ShowOutputOverwriteDialog(std::string& path, HWND owner, int fileCount) {
  // The handler is called through a local copy, so replacing the installed one while a question is
  // open does not disturb the call in progress.
  const OutputOverwriteHandler handler = g_handler.Get();
  if (!handler) return AnswerOnStandardError(path, owner, fileCount);
  return handler(path, owner, fileCount);
}

}  // namespace castflow
