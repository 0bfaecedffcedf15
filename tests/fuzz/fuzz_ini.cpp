// .ini files through the private profile functions: sections, keys, strings and integers
// read, then a key written and the file read again.
#include <string>
#include <vector>

#include "platform/profile/private_profile.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  const std::string path = fuzz::WriteScratchFile("suite.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  char buffer[256];
  for (const std::string& section : ReadProfileSections(path)) {
    for (const std::string& key : ReadProfileKeys(section, path)) {
      GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer, sizeof buffer, path.c_str());
      GetPrivateProfileInt(section.c_str(), key.c_str(), 7, path.c_str());
    }
  }
  if (WritePrivateProfileString("Layer Mean", "program setup path", "/data/cast.psa", path.c_str()) != 0) {
    GetPrivateProfileString("Layer Mean", "program setup path", "", buffer, sizeof buffer, path.c_str());
    fuzz::Require(std::string(buffer) == "/data/cast.psa", "a written key is not read back");
  }
  return 0;
}
