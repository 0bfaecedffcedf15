/*
 * Checks the first input file's header and remembers which columns it has, which the data page
 * asks for when it lists the bin types. A file whose header is read passes only with an interval
 * in seconds. The check has to come before RefreshDataPage, because ShowFields reads the two
 * flags.
 */
#include "modules/LayerMean/layer_mean_file_page.h"

#include <filesystem>

#include "framework/pages/input_header_facts.h"
#include "framework/pages/same_interval_list.h"
#include "modules/LayerMean/layer_mean_data_page.h"

using castflow::InputHeaderFacts;
using castflow::ReadInputHeaderFacts;

namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

BOOL CLayerMeanFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  OnInputFilesChanged(Work().GetInputFilePath(0));
  RefreshDataPage();
  return TRUE;
}

BOOL CLayerMeanFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  // Only a check made while m_InitialLoad is set can clear the input list; the flag is dropped
  // ahead of every return, so a later refusal leaves the list alone.
  const BOOL firstCheck = m_InitialLoad;
  m_InitialLoad = FALSE;
  // No file to look at: every bin type stays on offer.
  if (IsInputFileMissing(firstInputPath)) {
    m_HasPressure = TRUE;
    m_HasDepth = TRUE;
    return TRUE;
  }
  InputHeaderFacts facts;
  std::string error;
  if (!ReadInputHeaderFacts(firstInputPath, &facts, &error)) {
    // The column flags keep their earlier values here, as they do when the interval is refused.
    PageMessageBox(error, "Input File Error", MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  if (facts.interval_unit == "seconds") {
    m_HasPressure = facts.has_pressure ? TRUE : FALSE;
    m_HasDepth = facts.has_depth ? TRUE : FALSE;
    return TRUE;
  }
  PageMessageBox(FileName(firstInputPath) + " does not have an interval type of 'seconds'.", "Cannot Select Input File",
                 MB_OK | MB_ICONWARNING);
  if (firstCheck) {
    PageMessageBox("To preserve your data setup, input file selections will be cleared.", "Notice",
                   MB_OK | MB_ICONINFORMATION);
    ClearInputFiles();
  }
  return FALSE;
}

void CLayerMeanFilePage::RefreshDataPage() {
  // A refresh may come before the data page exists or has a window.
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

int CLayerMeanFilePage::CheckInputFileList(const std::string& dir, CExStringArray& list) {
  // The columns on offer change only when the new selection is taken.
  const BOOL hadPressure = m_HasPressure;
  const BOOL hadDepth = m_HasDepth;
  const int accepted = CheckInputListSameInterval(*this, dir, list);
  if (accepted == 0) {
    m_HasPressure = hadPressure;
    m_HasDepth = hadDepth;
  }
  return accepted;
}
