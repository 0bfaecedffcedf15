// The module object: base of every module's object (CLagShift, CLayerMean, ...), the
// only class a module library makes creatable. It holds what a client sets through
// IProcessModule, owns the module's setup record, runs the worker thread of a run and
// opens, reads, converts and writes program setup files.
//
// A module derives from it, gives it its setup record when it is made (m_pSetup, which the
// object owns and frees only after its worker has ended) and supplies Run, CreateData,
// FillData and ProcessFile (and, when it reads other files than .cnv, CheckInputFile).
// Modules with the usual sheet derive through castflow::ModuleShell, which writes the
// record, Run and CreateData once.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/file_page_link.h"
#include "framework/core/module_data.h"
#include "framework/core/page_proxy.h"
#include "framework/core/process_module.h"
#include "framework/setup_values/ex_string_array.h"
#ifdef CASTFLOW_INSTRUMENT_CONFIG
#include "platform/rigsetup/config_ctd.h"
#endif

class CModulePsu;

namespace castflow {
class CompletedRun;
class CProcessThread;
struct RunPlan;
}

// What ProcessFile returns for a file that was processed while damaged parts of it were
// passed over (and said so): the run goes on as after a done file, but the file does not
// count as completed, so that a launcher's exit status tells it.
constexpr int PROCESS_FILE_DAMAGED = 2;

class CCastflow {
 public:
  CCastflow();
  virtual ~CCastflow();
  CCastflow(const CCastflow&) = delete;
  CCastflow& operator=(const CCastflow&) = delete;

  // ---- The module's operations (the contract of every module) ----
  // Shows the module's sheet modally; TRUE when the last run completed.
  virtual BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) = 0;
  // Accepts or refuses a name found by SetInputFiles; a refusal shows its own box.
  // The default accepts the extension "cnv".
  virtual BOOL CheckInputFile(const char* name);
  // Accepts a name with this extension (letter case ignored); else the '/I' option's box
  // that names the extension.
  BOOL CheckInputExtension(const char* name, const std::string& extension);
  // The module's engine record, owned and deleted by the worker.
  virtual SModuleData* CreateData() = 0;
  // FillBaseData, then the module's settings from its setup record.
  virtual void FillData(SModuleData* data) = 0;
  // TakeFilePaths (or the module's own paths and overwrite questions), then the engine
  // call; 0 when the file failed, PROCESS_FILE_DAMAGED when parts of it were passed over.
  virtual int ProcessFile(SModuleData* data, int index) = 0;

  // ---- Module interface ----
  // The object's own IProcessModule; clients reach the object only through it.
  IProcessModule* GetProcessModule() { return &m_xProcessModule; }
  HRESULT ExternalQueryInterface(REFIID riid, void** ppv);
  ULONG ExternalAddRef();
  ULONG ExternalRelease();  // deletes the object at zero

  // Bodies of the interface methods.
  int GetModuleID();
  int LoadProgramSetup(const char* path, BOOL fromCommandLine);
  int SetInstrumentPath(const char* path);
  int SetInputFiles(const char* pattern);
  int SetOutputDir(const char* dir);
  void SetNameAppend(const char* text);
  void SetOutputFile(const char* name);
  void SetExtraOptions(const char* text);
  int GetLastProcessed();
  void SetLastProcessed(int count);

  // ---- Program setup files ----
  BOOL OpenSetupFile(const char* path, BOOL showErrors);   // .psa, or an old .psu converted
  BOOL ReadPsaFile(const char* path, BOOL showErrors);
  BOOL WritePsaFile(const char* path);                     // never destroys a good file on failure
  static BOOL MakePsaFileName(std::string& out, const std::string& path);
  BOOL HasPsaPath();
  BOOL IsSetupFileOk() const { return m_SetupFileOk; }
  void SetSetupFileOk(BOOL ok) { m_SetupFileOk = ok; }

  // ---- Worker thread ----
  // Starts the worker of a run; a module without engine (the plotting module) may decide
  // that nothing needs reading and start none.
  virtual void StartProcessThread();
  // The worker; `plan` (none in a run started without the File Setup page) is the run's.
  static int ProcessThreadProc(CCastflow* module, std::unique_ptr<castflow::RunPlan> plan);
  BOOL IsProcessing();
  void SuspendProcessThread();
  void ResumeProcessThread();
  void StopProcessThread();
  // After WM_THREAD_EXIT: the page lets go of the worker that has ended.
  void DeleteProcessThread();
  BOOL ConfirmOverwrite(std::string& outputPath);
  // The output path of input file `index` (as the overwrite question leaves it) and its
  // input path, into `data`; FALSE when the file is skipped (or the run was cancelled).
  BOOL TakeFilePaths(SModuleData* data, int index);
  void FillBaseData(SModuleData* data);
  int AskOutputOverwrite(std::string& path, HWND owner, int fileCount);

#ifdef CASTFLOW_INSTRUMENT_CONFIG
  // Whether the instrument configuration loads this .con file (SetInstrumentPath); by
  // default it is loaded into m_ConfigCTD.
  virtual BOOL AcceptInstrumentFile(const std::string& path);
#endif

  // The File Setup page attaches itself when it initialises and detaches when it goes
  // away; the worker and the engines reach it only through GetWorkerWindow.
  void AttachPage(castflow::IFilePageLink* page) { m_PageProxy.Attach(page); }
  void DetachPage() { m_PageProxy.Detach(); }
  castflow::IFilePageLink* GetPageLink() { return m_PageProxy.GetPage(); }
  HWND GetWorkerWindow() { return &m_PageProxy; }

  // Display name of this module (MODULE_NAMES row of GetModuleID).
  std::string GetDisplayName();

  // ---- Fields ----
  std::string m_SetupPath;        // full path of the current program setup file
  std::unique_ptr<CModulePsu> m_pSetup;  // the module's setup record, made by its constructor
  std::string m_InputDir;         // directory of the names found by SetInputFiles
  CExStringArray m_InputFileArray;  // names found by SetInputFiles, no directory
  std::string m_OutputDir;        // from SetOutputDir (absolute)
  std::string m_NameAppend;
  std::string m_OutputFile;
  std::string m_ExtraOptions;     // tokens module:option, read by engines
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  std::string m_InstrumentPath;   // from SetInstrumentPath (absolute)
  CConfigCTD m_ConfigCTD;         // the configuration the module works with, and its file
#endif
  std::atomic<int> m_Stop{0};
  std::atomic<int> m_Answer{0};
  int m_Suspended = 0;
  std::string m_StartDir;         // current directory when the object was made
  int m_FirstIndex = 0;           // first input file of the next run
  // A client handed the count of files done (SetLastProcessed: a resumed batch line); it
  // holds for the client's input list.
  BOOL m_LastProcessedGiven = FALSE;
  // The plan of the next run (its list, the files it skips, its record of finished files
  // and its locks), built by the page; the worker takes it when it starts.
  std::unique_ptr<castflow::RunPlan> m_pRunPlan;
  // This object's last run that finished its list, while the program that ran the module
  // has not yet cleared it: a new run in the same window is a run of its own, and clears it.
  std::weak_ptr<castflow::CompletedRun> m_LastCompletedRun;
  int m_OverwriteWarning = 1;     // ConfirmOverwrite asks before overwriting
  int m_YesToAll = 0;             // "Yes to &All" chosen during this run
  int m_InputDirReset = 0;        // the page replaced an invalid input directory
  BOOL m_SetupFileOk = TRUE;      // the setup was read or written without any problem

 private:
  // The interface part: every slot forwards to the object.
  class XProcessModule final : public IProcessModule {
   public:
    explicit XProcessModule(CCastflow* owner) : m_pOwner(owner) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    int GetModuleID() override;
    int Run(BOOL autoStart, BOOL minimized, BOOL batch) override;
    int LoadProgramSetup(const char* path, BOOL fromCommandLine) override;
    int SetInstrumentPath(const char* path) override;
    int SetInputFiles(const char* pattern) override;
    int SetOutputDir(const char* dir) override;
    void SetNameAppend(const char* text) override;
    void SetOutputFile(const char* name) override;
    void SetExtraOptions(const char* text) override;
    int GetLastProcessed() override;
    void SetLastProcessed(int count) override;

   private:
    CCastflow* m_pOwner;
  };

  XProcessModule m_xProcessModule{this};
  castflow::CPageProxy m_PageProxy;  // the page, as the worker and the engines see it
  std::atomic<ULONG> m_RefCount{1};
  // Waits for any worker still using this object; called before the object is deleted.
  void WaitForWorkers();

  std::unique_ptr<castflow::CProcessThread> m_pWorker;
  // A worker that did not end when stopped; waited for only when the object goes away.
  std::unique_ptr<castflow::CProcessThread> m_pAbandonedWorker;
};
