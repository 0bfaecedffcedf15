/*
 * Turns rows of doubles into a .cnv file in two steps: header lines are worked out from the
 * content, then written out with the end mark and the rows as text or as four-byte values. The
 * steps are separate so that a test can change header lines in between and hand them to the longer
 * WritePlotCnv, which does not compare them with the rows. The message recorder at the end is
 * independent of the file code.
 */
#include "tests/support_plot/plot_cnv_writer.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "framework/cnv/cnv_output.h"
#include "framework/cnv/cnv_values.h"
#include "framework/variables/variable_functions.h"

namespace castflow::test {

namespace {

// std::string::copy adds no terminator; the zeroed record and the limit of one less than the array
// keep even a cut name terminated.
VARIABLE Lookup(const std::string& name) {
  VARIABLE v{};
  name.copy(v.name, std::min(name.size(), sizeof v.name - 1));
  v.calcId = -1;
  v.units = -1;
  GetVariableIDFromName(&v, 0);
  return v;
}

}  // namespace

std::vector<PlotCnvColumn> PressureTemperatureConductivityFlag() {
  return {{"prDM", "Pressure, Digiquartz [db]"},
          {"t068C", "Temperature [IPTS-68, deg C]"},
          {"c0S/m", "Conductivity [S/m]"},
          {"flag", "0.000e+00"}};
}

std::vector<std::string> PlotCnvHeaderLines(const PlotCnvContent& content) {
  const std::size_t n = content.columns.size();
  std::vector<std::string> lines = {"* Tidewell Data File:", "* FileName = /data/cast01.hex"};
  // Zero counts as given: nvalues 0 with three rows still writes "# nvalues = 0".
  const int nvalues = content.nvalues >= 0 ? content.nvalues : static_cast<int>(content.rows.size());
  lines.push_back("# nquan = " + std::to_string(n));
  lines.push_back("# nvalues = " + std::to_string(nvalues));
  lines.push_back("# units = specified");
  for (std::size_t i = 0; i < n; ++i)
    lines.push_back("# name " + std::to_string(i) + " = " + content.columns[i].name + ": " + content.columns[i].long_name);
  for (std::size_t i = 0; i < n; ++i) {
    // The first row sets both ends, so values 5 and 7 span 5 to 7 and not 0 to 7; without rows the
    // span stays 0 to 0. Each row must hold a value for every column here.
    double low = 0.0, high = 0.0;
    for (std::size_t r = 0; r < content.rows.size(); ++r) {
      const double v = content.rows[r][i];
      low = r == 0 ? v : std::min(low, v);
      high = r == 0 ? v : std::max(high, v);
    }
    char text[96];
    std::snprintf(text, sizeof text, "# span %zu = %10.4f, %10.4f", i, low, high);
    lines.push_back(text);
  }
  lines.push_back("# interval = " + content.interval);
  lines.push_back("# start_time = " + content.start_time + " [Instrument's time stamp, header]");
  lines.push_back("# bad_flag = -9.990e-29");
  lines.push_back(std::string("# file_type = ") + (content.binary ? "binary" : "ascii"));
  return lines;
}

void WritePlotCnv(const std::filesystem::path& path, const PlotCnvContent& content,
                  const std::vector<std::string>& header_lines) {
  std::vector<VARIABLE> variables;
  for (const PlotCnvColumn& column : content.columns) variables.push_back(Lookup(column.name));
  CnvOutput out;
  if (!out.Open(path)) throw std::runtime_error("cannot write " + path.string());
  // Byte for byte as given: a damaged header line (a NUL in it) stays damaged.
  for (const std::string& line : header_lines) {
    out.Write(line);
    out.Write("\r\n");
  }
  out.WriteLine("*END*");
  std::string row;
  for (const auto& values : content.rows) {
    row.clear();
    // A short row writes fewer values, and values beyond the columns are dropped.
    for (std::size_t i = 0; i < values.size() && i < variables.size(); ++i) {
      if (content.binary) {
        char bytes[4];
        EncodeBinaryValue(values[i], variables[i].calcId, bytes);
        // The length is given because an encoded value may contain zero bytes, at which a plain
        // string append would stop.
        row.append(bytes, 4);
      } else {
        AppendValueText(row, variables[i].calcId, variables[i].units, values[i]);
      }
    }
    // Binary rows follow one another without line ends.
    if (content.binary) out.Write(row);
    else out.WriteLine(row);
  }
  if (!out.Close()) throw std::runtime_error("cannot write " + path.string());
}

void WritePlotCnv(const std::filesystem::path& path, const PlotCnvContent& content) {
  WritePlotCnv(path, content, PlotCnvHeaderLines(content));
}

LRESULT PlotProgressRecorder::HandleSentMessage(UINT message, WPARAM wParam, LPARAM) {
  messages.emplace_back(message, wParam);
  return 0;
}

std::vector<WPARAM> PlotProgressRecorder::Sent(UINT message) const {
  std::vector<WPARAM> found;
  for (const auto& [m, w] : messages)
    if (m == message) found.push_back(w);
  return found;
}

}  // namespace castflow::test
