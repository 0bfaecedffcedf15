#include "framework/core/output_overwrite.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace castflow {
namespace {

std::mutex g_mutex;
OutputOverwriteHandler g_handler;

int AnswerOnStandardError(std::string& path, HWND, int) {
  std::string line = "Output File Already Exists: " + OutputOverwriteQuestion(path) + "\n";
  std::fputs(line.c_str(), stderr);
  return IDC_OVERWRITE_YES;
}

}  // namespace

OutputOverwriteHandler SetOutputOverwriteHandler(OutputOverwriteHandler handler) {
  std::lock_guard<std::mutex> lock(g_mutex);
  OutputOverwriteHandler previous = std::move(g_handler);
  g_handler = std::move(handler);
  return previous;
}

std::string OutputOverwriteQuestion(const std::string& path) {
  return "Is it OK to overwrite " + std::filesystem::path(path).filename().string() + "?";
}

int ShowOutputOverwriteDialog(std::string& path, HWND owner, int fileCount) {
  OutputOverwriteHandler handler;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    handler = g_handler;
  }
  if (!handler) return AnswerOnStandardError(path, owner, fileCount);
  return handler(path, owner, fileCount);
}

}  // namespace castflow
