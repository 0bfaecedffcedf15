#include "framework/core/output_overwrite.h"

#include <cstdio>
#include <filesystem>

#include "framework/core/guarded_hook.h"

namespace castflow {
namespace {

GuardedHook<OutputOverwriteHandler> g_handler;

int AnswerOnStandardError(std::string& path, HWND, int) {
  std::string line = "Output File Already Exists: " + OutputOverwriteQuestion(path) + "\n";
  std::fputs(line.c_str(), stderr);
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
  const OutputOverwriteHandler handler = g_handler.Get();
  if (!handler) return AnswerOnStandardError(path, owner, fileCount);
  return handler(path, owner, fileCount);
}

}  // namespace castflow
