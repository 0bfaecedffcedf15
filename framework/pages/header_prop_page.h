// The Header View page: the header of one selected input file at a time, read-only, up
// to and including its "*END*" line. The File Setup page adds it while input files are
// selected and removes it when there are none.
#pragma once

#include <string>

#include "framework/core/module_psu.h"
#include "platform/ui/property_sheet.h"

constexpr int IDC_HEADER_TEXT = 301;
constexpr int IDC_HEADER_NEXT = 302;
constexpr int IDC_HEADER_PRIOR = 303;
constexpr int IDC_HEADER_FILES = 304;

// Caption "Header View": "Prior" and "Next", the file list below them, the header below.
CBuildDlg BuildHeaderPageTemplate();

class CHeaderPropPage : public CDynPropertyPage {
 public:
  explicit CHeaderPropPage(CModulePsu* setup, const CBuildDlg& tmpl = BuildHeaderPageTemplate());

  // Shows the selected files and the first file's header.
  void FillFileList();
  // Shows the header of the current file; 0 when the edit shows an error text instead.
  BOOL ShowHeader();

  BOOL IsFilled() const { return m_Filled; }
  void MarkUnfilled() { m_Filled = FALSE; }
  int GetCurrentIndex() const { return m_CurrentIndex; }

  BOOL OnInitDialog() override;
  BOOL OnQueryCancel() override;

  // The header text of a file as the page shows it: the lines up to and including
  // "*END*", or one of the page's error texts.
  static std::string ReadHeaderText(const std::string& path, bool* ok = nullptr);

 protected:
  void OnClicked(int id) override;
  void OnSelChange(int id) override;
  void OnEditKillFocus(int id, int newFocusId) override;

 private:
  void SelectCurrent();

  CModulePsu* m_pSetup;
  CExStringArray& m_InputFileArray;
  BOOL m_Filled = FALSE;
  int m_LastIndex = -1;
  int m_CurrentIndex = 0;
};
