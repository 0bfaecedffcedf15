// The File Setup page's input and output files: the checks of every input selection, the
// input selection box, directories and names typed into their edits, the output directory
// box, the output file row and the Header View page that follows the selection.
#pragma once

#include <string>
#include <vector>

#include "framework/pages/file_page_controls.h"
#include "framework/pages/file_page_part.h"
#include "platform/quantity/calc_array.h"

class CHeaderPropPage;

class FilePageInputList : public FilePagePart {
 public:
  // What the list needs of the page: its box, and the module's own rules and hooks.
  class Owner {
   public:
    virtual int PageMessageBox(const std::string& text, const std::string& caption, UINT style) = 0;
    // The module's rules for a whole list (by default CheckList below).
    virtual int CheckInputFileList(const std::string& dir, CExStringArray& list) = 0;
    // The module's check of a first file; FALSE: not taken as first file.
    virtual BOOL OnInputFilesChanged(const std::string& firstInputPath) = 0;
    virtual BOOL AcceptDroppedFiles(const std::string& firstName, const std::vector<std::string>& dropped) = 0;
    virtual std::string GetInputFileFilter() = 0;
    virtual BOOL OffersOutputFile() = 0;
    virtual std::string GetOutputFileExtension() = 0;
    virtual void RefreshDataPage() = 0;
    // A new selection was taken: what an earlier run finished belongs to the old one.
    virtual void OnNewInputSelection() = 0;
    // A click that follows a typed path which already did that button's work.
    virtual void SuppressClick(int id) = 0;

   protected:
    ~Owner() = default;
  };

  FilePageInputList(CDynPropertyPage& page, CCastflow& module, Owner& owner)
      : FilePagePart(page, module), m_Owner(owner) {}

  // The framework's rules for a list: the header of every file, the module's check of the
  // first, the same variables as the first for the others. Number of files accepted; the
  // list becomes them (0 leaves it alone).
  int CheckList(const std::string& dir, CExStringArray& list);
  // At start-up: the client's list (SetInputFiles) or the setup's, checked. Files accepted;
  // `listed` gets how many were asked for.
  int CheckStartList(int& listed);
  // True when the checks at start-up left files of the given list out.
  bool ListWasCut() const { return m_ListCut; }
  // The first file of the start-up list that the record does not show done, when some
  // are; else `firstPath`.
  std::string FirstPathToDo(const std::string& firstPath) const {
    return m_FirstToDo.empty() ? firstPath : m_FirstToDo;
  }
  // The input list of a setup just opened or restored, checked again as a new selection.
  void RecheckInputList();

  BOOL IsInputFileMissing(const std::string& path);
  BOOL ReadInputVariables(const std::string& path, CCalcArray& variables, const int* excludedIds);
  void ClearInputFiles();
  void InvalidInputList();
  BOOL CheckInputDir();
  BOOL CheckOutputDir();
  void ShowInputCount(int n);
  // Shows or hides the output file row (the module's OffersOutputFile); with preset, a
  // shown row proposes the input's name with the module's extension.
  void UpdateOutputFile(BOOL preset);
  void UpdateHeaderPage();
  // Its controls filled from the setup record.
  void RefreshControls();
  // The input "Select..." button; off while no input can be chosen yet.
  void EnableSelection(BOOL enable);
  // Input and output in `dir`, with no files selected (a new instrument configuration).
  void StartInDirectory(const std::string& dir);

  // The buttons.
  void SelectInputFiles();
  void SelectOutputDir();
  // Typed into the edits, when the edit lost the focus.
  void OnInputDirTyped();
  void OnOutputDirTyped();
  void StoreTypedNames();

  // The next Select click skips its directory check (the caller has checked already).
  void SkipNextDirectoryCheck() { m_CheckDirectoriesOnSelect = FALSE; }
  // TRUE once after SkipNextDirectoryCheck: the check is due again from then on.
  bool TakeSkippedDirectoryCheck();

  void SetHeaderPage(CHeaderPropPage* page) { m_pHeaderPage = page; }
  CHeaderPropPage* GetHeaderPage() const { return m_pHeaderPage; }

  BOOL m_CheckDirectoriesOnSelect = TRUE;
  BOOL m_SelectOk = FALSE;  // the last input selection took files

 private:
  // Whether these files of `dir` are the setup's own input list, in the same order.
  bool IsStoredSelection(const std::string& dir, const CExStringArray& list) const;
  void FillInputList();
  // The directory (after the path clean-up) must be a valid path; else a box says so.
  BOOL CheckDirectory(const std::string& path, const char* caption);

  Owner& m_Owner;
  // The module's checks of a list given at start-up, over the files still to do: a file
  // the record shows done by this setup (changed in place, say) is kept unchecked.
  int CheckGivenList(const std::string& dir, CExStringArray& list);

  CHeaderPropPage* m_pHeaderPage = nullptr;
  bool m_ListCut = false;
  std::string m_FirstToDo;  // path; set by CheckGivenList, cleared by every other check of a list
};
