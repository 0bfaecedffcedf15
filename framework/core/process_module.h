// The one interface that every module object offers its clients (launchers, batch
// runner, menu window). Clients create a module by its class id through the class
// registry, ask for this interface, call its setters and Run, and release it; they
// never link against a module library. The slot order is fixed: slots 0 to 2 are
// IUnknown's, then the 11 methods below in this order.
#pragma once

#include "framework/core/module_names.h"
#include "platform/com/com_types.h"

// {6F3B2C1A-84D7-4E59-9A0B-C4F1D2E3A5B7}: the same in every module and every client.
inline constexpr IID IID_IProcessModule = {
    0x6F3B2C1A, 0x84D7, 0x4E59, {0x9A, 0x0B, 0xC4, 0xF1, 0xD2, 0xE3, 0xA5, 0xB7}};

struct IProcessModule : IUnknown {
  // Slot 3: module id, the row id of MODULE_NAMES (0 to 18).
  virtual int GetModuleID() = 0;
  // Slot 4: shows the module's sheet modally; 1 when the last run of this call completed.
  virtual int Run(BOOL autoStart, BOOL minimized, BOOL batch) = 0;
  // Slots 5 to 8 return 0 after showing their own message box, else 1.
  virtual int LoadProgramSetup(const char* path, BOOL fromCommandLine) = 0;
  virtual int SetInstrumentPath(const char* path) = 0;
  virtual int SetInputFiles(const char* pattern) = 0;
  virtual int SetOutputDir(const char* dir) = 0;
  // Slots 9 to 11: the module keeps its own copy of the text.
  virtual void SetNameAppend(const char* text) = 0;
  virtual void SetOutputFile(const char* name) = 0;
  virtual void SetExtraOptions(const char* text) = 0;
  // Slots 12 and 13: index of the file where the last run stopped, 0 after a complete run.
  virtual int GetLastProcessed() = 0;
  virtual void SetLastProcessed(int count) = 0;

 protected:
  ~IProcessModule() = default;  // objects are destroyed by Release
};
