// The variables a module takes over from its first input file with a setting that leaves
// them as they are (an advance of 0, no filter): which of them a cast has changes nothing
// in how it is processed, so they are no part of the settings a finished file is proven by.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/quantity/calc_array.h"

namespace castflow {

// `write()` run while the variables of `calcs` whose setting in `settings` (one per
// variable) is `untouched` are left out of both; both are as they were afterwards.
template <typename TSetting, typename Untouched>
std::string WriteWithoutUntouched(CCalcArray& calcs, std::vector<TSetting>& settings, Untouched untouched,
                                  const std::function<std::string()>& write) {
  CCalcArray allCalcs = calcs;
  std::vector<TSetting> allSettings = settings;
  for (int i = calcs.GetSize() - 1; i >= 0; --i) {
    const std::size_t at = static_cast<std::size_t>(i);
    if (at < settings.size() && untouched(settings[at])) {
      calcs.RemoveAt(i);
      settings.erase(settings.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  std::string text = write();
  calcs = std::move(allCalcs);
  settings = std::move(allSettings);
  return text;
}

}  // namespace castflow
