// Every reader of a .cnv header and its rows: the engines' header reader and row reader,
// the page checks and the variable list of the pages.
#include <string>
#include <vector>

#include "framework/cnv/cnv_header.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "framework/pages/input_header_check.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace castflow;
  const std::string path = fuzz::WriteScratchFile("cast.cnv", std::string_view(reinterpret_cast<const char*>(data), size));
  CnvInput in;
  if (in.Open(path)) {
    CnvHeader header;
    std::string error;
    if (ReadCnvHeader(in, &header, &error) && header.nquan > 0 &&
        header.variables.size() >= static_cast<std::size_t>(header.nquan)) {
      std::vector<double> values(static_cast<std::size_t>(header.nquan));
      for (int row = 0; row < 100000; ++row) {
        if (GetValues(values.data(), header.variables.data(), header.nquan,
                      header.binary ? CNV_BINARY_ROWS : CNV_TEXT_ROWS, in) != 1)
          break;
      }
    }
  }
  CheckCnvHeader(path);
  CCalcArray array;
  std::string reason;
  ReadCnvVariables(path, array, nullptr, &reason);
  return 0;
}
