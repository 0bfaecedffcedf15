// Head of every engine record. The worker creates one record per run through the
// module's CreateData, fills the head with FillBaseData and the module's fields with
// FillData, sets the two paths and the file's own context per file and hands it to the
// engine.
//
// The instrument-configuration build (modules that read a .con file) is compiled with
// CASTFLOW_INSTRUMENT_CONFIG defined; its head carries the configuration path and the
// match flag between the file's own context and the extra options.
#pragma once

#include <atomic>
#include <string>

#include "platform/files/commit_watch.h"
#include "platform/window/window_handle.h"

struct SModuleData {
  virtual ~SModuleData() = default;

  std::atomic<int>* stop = nullptr;    // the module object's stop flag; engines poll it
  std::atomic<int>* answer = nullptr;  // answer slot, read after a WM_PROCESS_QUESTION returns
  HWND page = nullptr;                 // File Setup page: progress, errors and questions go here
  std::string InputPath;               // full path of the current input file
  std::string OutputPath;              // full path of the current output file
  // The file's own context, set by the run before each file and read back after it.
  // Every output the engine puts in place is first shown to this watcher (empty: a run
  // that keeps no record), which may refuse it. Kept before the fields that only the
  // instrument-configuration build has, so that code of either build finds it.
  castflow::CommitWatcher CommitWatch;
  bool InputDamaged = false;           // the reader refused the input as damaged (cut short)
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  std::string InstrumentPath;          // the setup's instrument configuration file
  int InstrumentMatch = 0;             // 1: use the configuration file that belongs to each input file
#endif
  std::string ExtraOptions;            // tokens module:option from the launcher's /X text
};
