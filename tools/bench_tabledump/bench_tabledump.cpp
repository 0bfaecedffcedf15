// Writes the table of a generated ASCII .cnv (by default 1,000,000 scans of 12 columns,
// about 134 MB) with every column, once in space mode and once tab-separated with the
// elapsed times as dates, and prints the input throughput of each. Then every value
// text of the space-mode table is checked against GetFormatStr of the value read back
// from the input.
//
//   bench_tabledump [scans] [directory] [keep]
//
// The files are written to `directory` (default: the system's temporary directory) and
// removed afterwards, unless "keep" is given. Run it on a quiet machine; it is not part
// of the test suite.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/cnv/cnv_header.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "engines/TableDumpCore/table_dump.h"
#include "tools/bench_cast/bench_cast.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 12;

double Dump(STableDumpData& data, double megabytes, const char* what) {
  auto start = std::chrono::steady_clock::now();
  const double cpu_start = castflow::bench::ProcessorSeconds();
  int result = DoTableDump(&data);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu_seconds = castflow::bench::ProcessorSeconds() - cpu_start;
  std::printf("%s: %.3f s, %.1f MB/s, result %d\n", what, seconds, megabytes / seconds, result);
  std::printf("%s: %.3f s of processor time, %.1f MB/s per core\n", what, cpu_seconds, megabytes / cpu_seconds);
  if (result != 1) std::exit(1);
  return seconds;
}

// Every text of the space-mode table against GetFormatStr of the input's value.
long CheckTexts(const fs::path& input, const fs::path& table) {
  castflow::CnvInput in;
  castflow::CnvHeader header;
  std::string error;
  if (!in.Open(input) || !castflow::ReadCnvHeader(in, &header, &error)) {
    std::printf("cannot read %s back: %s\n", input.c_str(), error.c_str());
    std::exit(1);
  }
  std::ifstream asc(table, std::ios::binary);
  std::string line;
  double values[kColumns];
  long checked = 0, wrong = 0;
  while (GetValues(values, header.variables.data(), kColumns, CNV_TEXT_ROWS, in) == 1) {
    if (!std::getline(asc, line)) break;
    std::size_t at = 0;
    for (int i = 0; i < kColumns; ++i) {
      char text[castflow::kValueTextCapacity];
      GetFormatStr(header.variables[i].calcId, header.variables[i].units, values[i], text);
      std::size_t n = std::strlen(text);
      if (line.compare(at, n, text) != 0 && ++wrong <= 5)
        std::printf("differs: column %d, value %.17g: \"%s\" in the table at %zu of \"%s\"\n", i, values[i], text, at,
                    line.c_str());
      at += n;
      ++checked;
    }
  }
  std::printf("checked %ld value texts against GetFormatStr: %ld differ\n", checked, wrong);
  return wrong;
}

}  // namespace

int main(int argc, char** argv) {
  long scans = argc > 1 ? std::atol(argv[1]) : 1000000;
  fs::path directory = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
  fs::path input = castflow::bench::BenchFile(directory, "bench_tabledump");
  std::string stem = (input.parent_path() / input.stem()).string();
  castflow::bench::WriteBenchCast(input, scans);
  double megabytes = static_cast<double>(fs::file_size(input)) / 1e6;
  std::printf("input: %ld scans x %d columns, %.1f MB\n", scans, kColumns, megabytes);

  STableDumpData data;
  data.InputPath = input.string();
  data.OutputPath = input.string();
  data.HdrPath = stem + ".hdr";
  data.AscPath = stem + ".asc";
  data.SelectArray.assign(kColumns, 1);
  Dump(data, megabytes, "every column, space mode");
  long wrong = CheckTexts(input, data.AscPath);

  data.AscPath = stem + "_tab.asc";
  data.ColumnSeparator.value = SEPARATOR_TAB;
  data.ConvertTime = 1;
  data.LabelColumns.value = LABELS_TOP_OF_FILE;
  Dump(data, megabytes, "every column, tab-separated, elapsed time as dates");

  data.AscPath = stem + "_two.asc";
  data.SelectArray.assign(kColumns, 0);
  data.SelectArray[0] = data.SelectArray[1] = 1;
  data.ConvertTime = 0;
  Dump(data, megabytes, "two columns, tab-separated");

  if (argc > 3 && std::string(argv[3]) == "keep") {
    std::printf("kept: %s and its tables\n", input.c_str());
  } else {
    std::error_code ec;
    for (const char* suffix : {".cnv", ".hdr", ".asc", "_tab.asc", "_two.asc"}) fs::remove(stem + suffix, ec);
  }
  return wrong == 0 ? 0 : 1;
}
