// The plotting File Setup page's input files: every selection must carry the variables of
// its first file (and, in TS plot types, the data of TS plots); the page makes the plot
// data of the files it accepts and answers the ranges of their columns.
#include <algorithm>
#include <limits>

#include "plot/pages/chart_view_file_page.h"
#include "platform/toolbox/path_helpers.h"

namespace {

std::string JoinPath(const std::string& dir, const std::string& name) {
  // An empty directory leaves the name unchanged, and a trailing slash is not doubled: "/data" and
  // "/data/" both give "/data/a.dat" for "a.dat".
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

// Filters the selection, prepares its plot data and then checks it against the plot type. The
// caller's list is overwritten only after the last check, so each refusal leaves it as passed in.
int CChartViewFilePage::SetInputFileList(const std::string& directory, CExStringArray& names) {
  CExStringArray kept(0, 10);
  CCalcArray reference;
  std::string referenceName;
  std::vector<std::string> dropped;
  for (const std::string& name : std::vector<std::string>(names.begin(), names.end())) {
    const std::string path = JoinPath(directory, name);
    // Missing or unreadable files are skipped without being listed as dropped; that list is for
    // files whose variables differ.
    if (!IsFile(path)) continue;
    CCalcArray variables;
    if (!ReadInputVariables(path, variables, nullptr)) continue;
    // The reference is the first file that can be read, not simply the first name. If the first of
    // three is missing, the second sets the variables that the third must match.
    if (referenceName.empty()) {
      reference = variables;
      referenceName = name;
    } else if (variables != reference) {
      dropped.push_back(name);
      continue;
    }
    kept.Add(name);
  }
  // Up to here the page's plot data is untouched, so a refusal can just return. Once
  // PrepareInputFiles has run, the kept list has to be prepared again.
  if (!AcceptDroppedFiles(referenceName, dropped)) return 0;
  if (kept.GetSize() == 0) return 0;
  if (!PrepareInputFiles(directory, kept)) {
    // The plot data must not belong to a refused list.
    PrepareKeptList();
    return 0;
  }
  // Must precede the TS test, which reads the flag set in this call. It also rebinds the axes to
  // the new file, so a refusal below has to go through PrepareKeptList.
  OnInputFilesChanged(JoinPath(directory, kept.GetAt(0)));
  if (Setup().IsTSPlot() && !m_TSDataAvailable) {
    PageMessageBox(
        "Chart View is in TS plot mode, but the files you have selected\nare missing data needed to generate TS plots.",
        "Cannot Select Input Files", MB_OK | MB_ICONWARNING);
    PrepareKeptList();
    return 0;
  }
  names = kept;
  return kept.GetSize();
}

void CChartViewFilePage::PrepareKeptList() {
  CChartViewPsu& setup = Setup();
  if (setup.InputFileArray.GetSize() > 0 && !PrepareInputFiles(setup.InputDir, setup.InputFileArray)) {
    InvalidInputList();
    PrepareInputFiles(setup.InputDir, setup.InputFileArray);
    ClearInputFiles();
  } else if (setup.InputFileArray.GetSize() == 0) {
    // With no names this closes the plot window and empties the plot data, so nothing of the
    // refused selection remains.
    PrepareInputFiles(setup.InputDir, setup.InputFileArray);
  }
  OnInputFilesChanged(setup.InputFileArray.GetSize() > 0 ? setup.GetInputFilePath(0) : std::string());
}

BOOL CChartViewFilePage::PrepareInputFiles(const std::string& directory, const CExStringArray& names) {
  // The window and the module let go of the plot data before clear() destroys it; in another order
  // they would hold dangling pointers.
  m_pChartView->PlotWindow().Close();
  m_pChartView->SetPlotData({});
  m_pChartView->m_DataLoaded = FALSE;
  m_pChartView->m_LastRunComplete = FALSE;
  m_PlotData.clear();
  // One object is made for each name before any is opened, so indexes match the list even if the
  // loop below stops early. Files behind a failed one stay unopened.
  for (int i = 0; i < names.GetSize(); ++i) m_PlotData.push_back(std::make_unique<CPlotDataFile>());
  BOOL ok = TRUE;
  for (int i = 0; i < names.GetSize() && ok; ++i) {
    CPlotDataFile& file = *m_PlotData[static_cast<std::size_t>(i)];
    if (!file.Open(JoinPath(directory, names.GetAt(i)), false) || !file.ReadHeader()) ok = FALSE;
    file.SetProgressTarget(this, &m_pModule->m_Stop);
  }
  std::vector<CPlotDataFile*> files;
  for (const auto& file : m_PlotData) files.push_back(file.get());
  // The module receives plain pointers; ownership stays with m_PlotData.
  m_pChartView->SetPlotData(std::move(files));
  return ok;
}

CPlotDataFile* CChartViewFilePage::GetPlotDataFile(int i) const {
  if (i < 0 || i >= GetFileCount()) return nullptr;
  return m_PlotData[static_cast<std::size_t>(i)].get();
}

int CChartViewFilePage::GetMaxPointCount() const {
  int most = 0;
  for (const auto& file : m_PlotData) most = std::max(most, file->GetPointCount());
  return most;
}

// Files without the column are passed over. If none has it, the result is the largest double, and
// GetSpanMaximum gives the lowest, so a minimum above the maximum means no data.
double CChartViewFilePage::GetSpanMinimum(int column) const {
  double low = std::numeric_limits<double>::max();
  for (const auto& file : m_PlotData)
    if (column >= 0 && column < file->GetColumnCount()) low = std::min(low, file->GetSpanMin(column));
  return low;
}

double CChartViewFilePage::GetSpanMaximum(int column) const {
  // lowest() is needed here because min() is the smallest positive double and would beat a column
  // of negative values.
  double high = std::numeric_limits<double>::lowest();
  for (const auto& file : m_PlotData)
    if (column >= 0 && column < file->GetColumnCount()) high = std::max(high, file->GetSpanMax(column));
  return high;
}

// Folds the files' range figures in the way the span is folded, with the same result when no file
// has the column.
double CChartViewFilePage::GetRangeMinimum(int column) const {
  double low = std::numeric_limits<double>::max();
  for (const auto& file : m_PlotData)
    if (column >= 0 && column < file->GetColumnCount()) low = std::min(low, file->GetRangeMin(column));
  return low;
}

double CChartViewFilePage::GetRangeMaximum(int column) const {
  double high = std::numeric_limits<double>::lowest();
  for (const auto& file : m_PlotData)
    if (column >= 0 && column < file->GetColumnCount()) high = std::max(high, file->GetRangeMax(column));
  return high;
}
