#include "framework/pages/same_interval_list.h"

#include <filesystem>
#include <vector>

#include "framework/pages/input_header_facts.h"
#include "framework/variables/cnv_header.h"

namespace {

// How many names a message about dropped files lists.
constexpr int kNamesShown = 10;

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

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

}  // namespace

int CheckInputListSameInterval(CFilePropPage& page, const std::string& dir, CExStringArray& list) {
  CExStringArray accepted(0, 10);
  CCalcArray firstVariables;
  std::string firstUnit, firstValue, firstName;
  bool haveFirst = false;
  DroppedFiles otherVariables("set of data variables");
  DroppedFiles otherInterval("interval setting");
  auto readInterval = [&](const std::string& path, std::string* unit, std::string* value) {
    std::string error;
    if (castflow::ReadInputInterval(path, unit, value, &error)) return true;
    page.PageMessageBox(error, "Input File Error", MB_OK | MB_ICONWARNING);
    return false;
  };
  for (const std::string& name : std::vector<std::string>(list.begin(), list.end())) {
    const std::string path = JoinPath(dir, name);
    if (!CheckCnvHeader(path)) continue;
    if (!haveFirst) {
      const BOOL startingUp = page.m_InitialLoad;
      if (!page.OnInputFilesChanged(path)) {
        // While the page starts, a refused first file has cleared the selection.
        if (startingUp) return 0;
        continue;
      }
      if (!page.ReadInputVariables(path, firstVariables, nullptr)) continue;
      if (!readInterval(path, &firstUnit, &firstValue)) continue;
      haveFirst = true;
      firstName = name;
      accepted.Add(name);
      continue;
    }
    CCalcArray variables;
    std::string error, unit, value;
    if (!ReadCnvVariables(path, variables, nullptr, &error)) continue;
    if (variables != firstVariables) {
      otherVariables.Add(firstName, name);
      continue;
    }
    if (!readInterval(path, &unit, &value)) continue;
    if (unit != firstUnit || value != firstValue) {
      otherInterval.Add(firstName, name);
    } else {
      accepted.Add(name);
    }
  }

  const std::string module = page.GetModule()->GetDisplayName();
  if (otherVariables.Any() && page.PageMessageBox(otherVariables.Question(), module + ": Different Data Variables",
                                                  MB_YESNO | MB_ICONWARNING) != IDYES)
    return 0;
  if (otherInterval.Any() && page.PageMessageBox(otherInterval.Question(), module + ": Different Interval Setting",
                                                 MB_YESNO | MB_ICONWARNING) != IDYES)
    return 0;
  if (accepted.GetSize() == 0) return 0;
  list = accepted;
  return accepted.GetSize();
}
