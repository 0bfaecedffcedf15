// The plot setup record written to and read from .psa files, for the setup tests.
#pragma once

#include <filesystem>
#include <string>

#include "plot/setup/chart_view_psu.h"

namespace castflow::test {

// Writes `setup` as a .psa file; false when the document service refuses.
bool WritePsa(const std::filesystem::path& path, CChartViewPsu& setup);
// Reads `path` into `setup` after emptying the read-error collector; the record's result.
long ReadPsa(const std::filesystem::path& path, CChartViewPsu& setup);
// The .psa text of `setup`.
std::string PsaText(CChartViewPsu& setup, const std::filesystem::path& scratch);
// Replaces the first `from` in `text` by `to`; fails the test when there is none.
std::string Replaced(std::string text, const std::string& from, const std::string& to);

}  // namespace castflow::test
