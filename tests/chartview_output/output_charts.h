// Charts the output tests write: a profile with a title, a rotated axis label and a long
// curve, and the checks every written metafile goes through (record walk, wmf2svg).
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "plot/chart/chart_model.h"
#include "tests/chartview_output/wmf_walker.h"

namespace castflow::plot::test {

inline constexpr const char* kTitle = "Station 12 temp\xC3\xA9rature";  // UTF-8
chart::ChartModel ProfileModel(int points = 2000);

// Walks the metafile (failing the test on a fault) and converts it with wmf2svg, which
// must exit with 0; returns the walk and puts the SVG text into *svg.
wmf::test::WalkedMetafile CheckMetafile(const std::string& bytes, const std::filesystem::path& scratch,
                                        std::string* svg = nullptr);

// Pages and their media boxes (width, height in points) of a PDF Qt wrote.
std::vector<std::pair<int, int>> PdfPages(const std::string& path);

}  // namespace castflow::plot::test
