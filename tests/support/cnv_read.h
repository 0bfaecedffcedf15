// Reading back the .cnv files a run wrote: data rows and header values.
#pragma once

#include <string>
#include <vector>

namespace castflow::test {

// Data rows of an ASCII .cnv: fields of 11 characters each.
std::vector<std::vector<double>> CnvRows(const std::string& path);
// "# key = value" of a .cnv header, trailing blanks removed; "<missing>" when absent.
std::string CnvHeaderValue(const std::string& path, const std::string& key);

}  // namespace castflow::test
