/*
 * Builds the synthetic chart the output tests draw and checks the files written from it. A
 * metafile is walked in memory first, then saved to the scratch folder and converted by wmf2svg;
 * faults are recorded as non-fatal failures, so the walk still reaches the caller. PDF page sizes
 * come from matching media boxes in the raw bytes.
 */
#include "tests/chartview_output/output_charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace castflow::plot::test {

chart::ChartModel ProfileModel(int points) {
  chart::ChartModel model;
  model.family = chart::ChartFamily::SingleY;
  model.title = kTitle;
  model.axes[0].shown = true;
  model.axes[1].shown = true;
  model.axes[0].label = "Pressure [db]";
  model.axes[1].label = "Temperature [ITS-90, deg C]";
  std::vector<double> x(points), y(points);
  // With 2000 points, i = 1000 gives pressure 500 and temperature 20 - 7.5 + sin(50), about 12.24.
  // The series below swaps the two, so pressure runs along the chart's y.
  for (int i = 0; i < points; ++i) {
    x[i] = i * 0.5;
    y[i] = 20.0 - 15.0 * i / points + std::sin(i * 0.05);
  }
  chart::ChartSeries series;
  series.x = chart::SeriesValues::Copy(y);
  series.y = chart::SeriesValues::Copy(x);
  series.color = 0x0000FF;
  series.axis = 1;
  model.series.push_back(std::move(series));
  return model;
}

wmf::test::WalkedMetafile CheckMetafile(const std::string& bytes, const std::filesystem::path& scratch,
                                        std::string* svg) {
  const wmf::test::WalkedMetafile walked = wmf::test::WalkMetafile(bytes);
  EXPECT_EQ(walked.error, "");
  // Numbers the files so that repeated calls with one scratch folder do not overwrite each other.
  static int serial = 0;
  const std::filesystem::path in = scratch / ("walk" + std::to_string(++serial) + ".wmf");
  const std::filesystem::path out = in.string() + ".svg";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // converter starts.
  std::ofstream(in, std::ios::binary) << bytes;
  const std::string command = "wmf2svg -o '" + out.string() + "' '" + in.string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << "wmf2svg refused " << in;
  std::ostringstream text;
  text << std::ifstream(out).rdbuf();
  if (svg != nullptr) *svg = text.str();
  return walked;
}

std::vector<std::pair<int, int>> PdfPages(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  const std::string pdf = text.str();
  std::vector<std::pair<int, int>> pages;
  const std::regex box(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), box); it != std::sregex_iterator(); ++it) {
    // Fractions of a point are cut off: 595.28 becomes 595.
    pages.emplace_back(static_cast<int>(std::stod((*it)[1])), static_cast<int>(std::stod((*it)[2])));
  }
  return pages;
}

}  // namespace castflow::plot::test
