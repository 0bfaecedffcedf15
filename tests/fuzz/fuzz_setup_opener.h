// Opening a program setup file through one module's object, for fuzz_setup_files: a setup
// that opened is written as a .psa, as Exit does, and that file must read back whole into
// a fresh module. The reader takes strings up to its 260-character buffer, so a longer one
// (only a damaged .psu holds one) is cut once; from then on the setup must be written and
// read again byte for byte.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "framework/core/xml_read_errors.h"
#include "tests/fuzz/fuzz_support.h"

namespace castflow::fuzz {

using SetupOpener = void (*)(const std::string& path, bool showErrors);

inline std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class Module>
void OpenSetup(const std::string& path, bool showErrors) {
  Module module;
  if (!module.OpenSetupFile(path.c_str(), showErrors)) return;
  const std::string written = (ScratchDir() / "written.psa").string();
  if (!module.WritePsaFile(written.c_str())) return;
  Module next;
  Require(next.ReadPsaFile(written.c_str(), TRUE) && next.IsSetupFileOk() &&
              CXmlReadErrors::GetInstance()->GetCount() == 0,
          "a setup file the module wrote does not read back whole");
  const std::string again = (ScratchDir() / "again.psa").string();
  Require(next.WritePsaFile(again.c_str()), "a setup read back cannot be written");
  Module last;
  Require(last.ReadPsaFile(again.c_str(), TRUE) && CXmlReadErrors::GetInstance()->GetCount() == 0,
          "a setup file written again does not read back whole");
  const std::string third = (ScratchDir() / "third.psa").string();
  Require(last.WritePsaFile(third.c_str()), "a setup read back twice cannot be written");
  Require(FileText(again) == FileText(third), "a setup read back is written otherwise");
}

}  // namespace castflow::fuzz
