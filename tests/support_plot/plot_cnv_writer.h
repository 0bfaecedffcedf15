// Small .cnv files for the plot tests, written through the suite's own .cnv writer pieces
// (CnvOutput, AppendValueText, EncodeBinaryValue), so that ASCII and binary files hold the
// same scans exactly as the modules would write them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/window/engine_messages.h"

namespace castflow::test {

struct PlotCnvColumn {
  std::string name;       // short name, e.g. "prDM"
  std::string long_name;  // e.g. "Pressure, Digiquartz [db]"
};

struct PlotCnvContent {
  std::vector<PlotCnvColumn> columns;
  std::vector<std::vector<double>> rows;  // one value a column
  bool binary = false;
  int nvalues = -1;  // -1: the number of rows
  std::string interval = "seconds: 0.5";
  std::string start_time = "May 18 2006 10:00:00";
};

// Pressure, temperature, conductivity (primary sensors) and the flag.
std::vector<PlotCnvColumn> PressureTemperatureConductivityFlag();

// The header lines before "*END*" (no line ends); spans from the rows.
std::vector<std::string> PlotCnvHeaderLines(const PlotCnvContent& content);
// The whole file with these header lines, "*END*" and the rows.
void WritePlotCnv(const std::filesystem::path& path, const PlotCnvContent& content,
                  const std::vector<std::string>& header_lines);
// The whole file with the usual header.
void WritePlotCnv(const std::filesystem::path& path, const PlotCnvContent& content);

// Records what a plot read sends to its progress window.
class PlotProgressRecorder : public CMessageWindow {
 public:
  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void HandlePostedMessage(UINT, WPARAM, LPARAM) override {}
  // Messages of that number, in order, with their wParam.
  std::vector<WPARAM> Sent(UINT message) const;

  std::vector<std::pair<UINT, WPARAM>> messages;
};

}  // namespace castflow::test
