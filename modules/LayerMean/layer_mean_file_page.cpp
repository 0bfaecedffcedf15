#include "modules/LayerMean/layer_mean_file_page.h"

#include <filesystem>
#include <vector>

#include "framework/variables/cnv_header.h"
#include "modules/LayerMean/input_header_facts.h"
#include "modules/LayerMean/layer_mean_data_page.h"

using castflow::layermean_module::InputHeaderFacts;
using castflow::layermean_module::ReadInputHeaderFacts;

namespace {

// How many names a message about dropped files lists.
constexpr int kNamesShown = 10;

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Files dropped from a selection for one reason, and the message that names them.
class DroppedFiles {
 public:
  explicit DroppedFiles(std::string what) : what_(std::move(what)) {}

  void Add(const std::string& firstName, const std::string& name) {
    ++count_;
    if (count_ == 1) {
      text_ = "The following input file selections do not have the same " + what_ + "\nas the first input file, " +
              firstName + ", and will not be included on the list:\n\n" + name;
    } else if (count_ <= kNamesShown) {
      text_ += ",\n" + name;
    }
  }
  bool Any() const { return count_ > 0; }
  std::string Question() const {
    std::string text = text_;
    if (count_ > kNamesShown) text += ",\nand other files not shown";
    return text + "\n\nDo you want to accept the edited list?";
  }

 private:
  std::string what_;
  std::string text_;
  int count_ = 0;
};

castflow::layermean_module::PagesBuiltHook& PagesBuilt() {
  static castflow::layermean_module::PagesBuiltHook hook;
  return hook;
}

}  // namespace

namespace castflow::layermean_module {

void SetPagesBuiltHook(PagesBuiltHook hook) { PagesBuilt() = std::move(hook); }

void NotifyPagesBuilt(CLayerMeanFilePage& file, CLayerMeanDataPage& data) {
  if (PagesBuilt()) PagesBuilt()(file, data);
}

}  // namespace castflow::layermean_module

BOOL CLayerMeanFilePage::OnInitDialog() {
  CFilePropPage::OnInitDialog();
  OnInputFilesChanged(Work().GetInputFilePath(0));
  RefreshDataPage();
  return TRUE;
}

BOOL CLayerMeanFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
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
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

int CLayerMeanFilePage::CheckInputFileList(const std::string& dir, CExStringArray& list) {
  // The columns on offer change only when the new selection is taken.
  const BOOL hadPressure = m_HasPressure;
  const BOOL hadDepth = m_HasDepth;
  auto refuse = [&]() {
    m_HasPressure = hadPressure;
    m_HasDepth = hadDepth;
    return 0;
  };

  CExStringArray accepted(0, 10);
  CCalcArray firstVariables;
  InputHeaderFacts first;
  std::string firstName;
  bool haveFirst = false;
  DroppedFiles otherVariables("set of data variables");
  DroppedFiles otherInterval("interval setting");
  for (const std::string& name : std::vector<std::string>(list.begin(), list.end())) {
    const std::string path = JoinPath(dir, name);
    if (!CheckCnvHeader(path)) continue;
    std::string error;
    if (!haveFirst) {
      const BOOL startingUp = m_InitialLoad;
      if (!OnInputFilesChanged(path)) {
        // While the page starts, a refused first file has cleared the selection.
        if (startingUp) return refuse();
        continue;
      }
      if (!ReadInputVariables(path, firstVariables, nullptr)) continue;
      if (!ReadInputHeaderFacts(path, &first, &error)) continue;
      haveFirst = true;
      firstName = name;
      accepted.Add(name);
      continue;
    }
    CCalcArray variables;
    InputHeaderFacts facts;
    if (!ReadCnvVariables(path, variables, nullptr, &error)) continue;
    if (!ReadInputHeaderFacts(path, &facts, &error)) continue;
    if (variables != firstVariables) {
      otherVariables.Add(firstName, name);
    } else if (facts.interval_unit != first.interval_unit || facts.interval_value != first.interval_value) {
      otherInterval.Add(firstName, name);
    } else {
      accepted.Add(name);
    }
  }

  const std::string module = m_pModule->GetDisplayName();
  if (otherVariables.Any() && PageMessageBox(otherVariables.Question(), module + ": Different Data Variables",
                                             MB_YESNO | MB_ICONWARNING) != IDYES)
    return refuse();
  if (otherInterval.Any() && PageMessageBox(otherInterval.Question(), module + ": Different Interval Setting",
                                            MB_YESNO | MB_ICONWARNING) != IDYES)
    return refuse();
  if (accepted.GetSize() == 0) return refuse();
  list = accepted;
  return accepted.GetSize();
}
