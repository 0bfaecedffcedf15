#include "framework/pages/recorded_files.h"

#include "framework/core/module_object.h"
#include "framework/core/module_psu.h"
#include "framework/core/run_record.h"
#include "framework/core/setup_fingerprint.h"

namespace castflow {

std::vector<char> FilesRecordedDone(CCastflow& module, const std::string& dir, const std::vector<std::string>& names,
                                    const std::string& outputDir) {
  std::vector<char> done(names.size(), 0);
  RunRecord record(module.m_SetupPath, outputDir);
  std::string problem;
  if (record.File().empty() || !record.Load(&problem)) return done;  // the run refuses a damaged record itself
  std::vector<ListedInput> list;
  for (const std::string& name : names)
    list.push_back({RecordedPath(dir.empty() ? name : dir + "/" + name), name});
  // (A completed run's entries count here too: they only spare files a comparison.)
  const std::vector<int> matches = record.Match(list, SetupFingerprint(*module.m_pSetup, module.m_ExtraOptions), true);
  for (std::size_t i = 0; i < names.size(); ++i) done[i] = matches[i] >= 0 ? 1 : 0;
  return done;
}

}  // namespace castflow
