// Bodies of the module interface: what a launcher, the batch runner or the menu window
// sets before Run. The setters that can fail show their own box without an owner (no
// window of the module exists yet) and return 0, so that the client gives up.
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/core/module_object.h"
#include "framework/core/module_psu.h"
#include "platform/msgbox/message_box.h"
#include "platform/toolbox/file_search.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/toolbox/text_helpers.h"

namespace {


void CommandLineError(const std::string& text, char option) {
  const std::string caption = std::string("Command Line Error, '/") + option + "' Option";
  MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

int CCastflow::GetModuleID() { return m_pSetup != nullptr ? m_pSetup->GetModuleID() : -1; }

int CCastflow::LoadProgramSetup(const char* path, BOOL fromCommandLine) {
  const std::string text = path != nullptr ? path : "";
  // "PSU not found" is what the .ini lookup gives when the module has no entry yet.
  const bool iniMissing = !fromCommandLine && text == "PSU not found";
  if (!iniMissing && OpenSetupFile(AbsolutePath(text).c_str(), TRUE)) return 1;

  std::string message = "Must terminate the " + GetDisplayName() + " program.";
  if (fromCommandLine) {
    CommandLineError(message, 'P');
    return 0;
  }
  message += iniMissing ? "\nCannot determine the PSA file because the INI file is missing."
                        : "\nAn invalid PSA file has been specified in the INI file.";
  MessageBox(nullptr, message.c_str(), "Program Setup File Error", MB_OK | MB_ICONERROR);
  return 0;
}

#ifndef CASTFLOW_INSTRUMENT_CONFIG
int CCastflow::SetInstrumentPath(const char*) { return 1; }
#else
int CCastflow::SetInstrumentPath(const char* path) {
  const std::string text = path != nullptr ? path : "";
  std::error_code error;
  std::string reason = " is not a file.";
  if (!text.empty() && std::filesystem::is_regular_file(text, error)) {
    const std::string absolute = AbsolutePath(text);
    if (AcceptInstrumentFile(absolute)) {
      m_InstrumentPath = absolute;
      return 1;
    }
    reason = " is not a valid instrument configuration file.";
  }
  CommandLineError("Must terminate the " + GetDisplayName() + " program.\n" + text + reason, 'C');
  return 0;
}

BOOL CCastflow::AcceptInstrumentFile(const std::string& path) { return m_ConfigCTD.SelectConFile(path); }
#endif

int CCastflow::SetInputFiles(const char* pattern) {
  const std::string text = pattern != nullptr ? pattern : "";
  m_InputFileArray.RemoveAll();
  m_InputFileArray.SetGrowBy(10);
  // Names keep the spelling the file system gives them: another case is another file here.
  const std::vector<castflow::FoundFile> matches = castflow::FindFiles(text);
  for (const castflow::FoundFile& match : matches) {
    if (!CheckInputFile(match.name.c_str())) return 0;
    m_InputFileArray.Add(match.name);
  }
  if (matches.empty()) {
    CommandLineError("Must terminate the " + GetDisplayName() + " program.\nNo input files were found using " +
                         text + ".",
                     'I');
    return 0;
  }
  m_InputDir = matches.back().directory;
  return 1;
}

int CCastflow::SetOutputDir(const char* dir) {
  const std::string text = dir != nullptr ? dir : "";
  std::error_code error;
  if (!text.empty() && std::filesystem::is_directory(text, error)) {
    m_OutputDir = AbsolutePath(text);
    return 1;
  }
  // The system's reason where there is no such folder to be seen: missing, a path longer
  // than the system allows, no permission to look.
  std::string reason;
  if (!text.empty() && !std::filesystem::exists(text, error) && error) reason = " (" + error.message() + ")";
  CommandLineError("Must terminate the " + GetDisplayName() + " program.\n" + ShortenedForMessage(text) +
                       " is not a directory" + reason + ".",
                   'O');
  return 0;
}

void CCastflow::SetNameAppend(const char* text) { m_NameAppend = text != nullptr ? text : ""; }

void CCastflow::SetExtraOptions(const char* text) { m_ExtraOptions = text != nullptr ? text : ""; }

void CCastflow::SetOutputFile(const char* name) {
  // An explicit output name only makes sense for a single input file.
  const int count = m_InputFileArray.GetSize() > 0 ? static_cast<int>(m_InputFileArray.GetSize())
                    : m_pSetup != nullptr      ? static_cast<int>(m_pSetup->InputFileArray.GetSize())
                                               : 0;
  if (count == 1) m_OutputFile = name != nullptr ? name : "";
}

int CCastflow::GetLastProcessed() { return m_pSetup != nullptr ? m_pSetup->LastProcessed : 0; }

void CCastflow::SetLastProcessed(int count) {
  if (m_pSetup != nullptr) m_pSetup->LastProcessed = count;
  m_LastProcessedGiven = TRUE;
}
