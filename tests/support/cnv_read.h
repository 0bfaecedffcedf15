// Reading back the .cnv files a run wrote: data rows and header values.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace castflow::test {

// Data rows of an ASCII .cnv: fields of 11 characters each.
std::vector<std::vector<double>> CnvRows(const std::string& path);
// "# key = value" of a .cnv header, trailing blanks removed; "<missing>" when absent.
std::string CnvHeaderValue(const std::string& path, const std::string& key);
// The whole file without its processing-date lines, with `folder` spelled as `as`: two runs'
// outputs compare equal when they hold the same data and header.
std::string ComparableText(const std::filesystem::path& file, const std::string& folder, const std::string& as);

}  // namespace castflow::test
