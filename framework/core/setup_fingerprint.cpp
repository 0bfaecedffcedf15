#include "framework/core/setup_fingerprint.h"

#include <chrono>
#include <utility>

#include "framework/core/module_psu.h"
#include "platform/settings/path_key.h"
#include "platform/xml/xml_document.h"

namespace castflow {

std::string SetupFingerprint(CModulePsu& setup, const std::string& extraOptions) {
  // Where the files come from and go to is no part of how they are processed.
  std::string inputDir, outputDir, nameAppend, outputFile;
  CExStringArray list = setup.InputFileArray;
  std::swap(inputDir, setup.InputDir);
  std::swap(outputDir, setup.OutputDir);
  std::swap(nameAppend, setup.NameAppend);
  std::swap(outputFile, setup.OutputFile);
  const int lastProcessed = setup.LastProcessed;
  setup.InputFileArray.RemoveAll();
  setup.LastProcessed = 0;
  const std::string text = setup.WriteProcessingSettings([&setup] {
    std::string written;
    // Settings that cannot be written out match nothing recorded: every file is done anew.
    if (TDWXML::WriteDocumentText(setup.GetRootName().c_str(), &setup, &written) != 0)
      written = "unwritable " + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    return written;
  });
  std::swap(inputDir, setup.InputDir);
  std::swap(outputDir, setup.OutputDir);
  std::swap(nameAppend, setup.NameAppend);
  std::swap(outputFile, setup.OutputFile);
  setup.InputFileArray = list;
  setup.LastProcessed = lastProcessed;
  return PathKey(text + '\n' + extraOptions);
}

}  // namespace castflow
