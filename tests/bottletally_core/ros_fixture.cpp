/*
 * Prepares one engine run in a temporary directory and cuts its output into pieces that tests can
 * compare. SetUp links the run record to the fixture's own flags and page and writes the
 * configuration; the input writers, Average and Derive then fill in the rest of the record before
 * Run. The averaged list and its selection flags are parallel arrays, so they are always filled
 * together here. BottleLines and ValueAt work on the finished output, so they are of use only
 * after a run.
 */
#include "tests/bottletally_core/ros_fixture.h"

#include <algorithm>
#include <charconv>

#include "framework/variables/variable_functions.h"

#include "platform/rigsetup/con_samples.h"

namespace castflow::test {

namespace {

bool Excluded(int calcId) {
  return calcId == 8 || calcId == 9 || calcId == 11 || calcId == 20 || calcId == 41 || calcId == 42 || calcId == 69;
}

}  // namespace

std::string RosText(const RosContent& content) {
  std::string text = "* Tidewell Data File:\r\n* FileName = cast1.hex\r\n";
  text += "# nquan = " + std::to_string(content.names.size()) + "\r\n";
  // A negative count means the real number of rows; zero or more is written as given, so a test
  // can make the header disagree with the rows.
  long nvalues = content.nvalues >= 0 ? content.nvalues : static_cast<long>(content.rows.size());
  text += "# nvalues = " + std::to_string(nvalues) + "\r\n# units = specified\r\n";
  for (std::size_t i = 0; i < content.names.size(); ++i)
    text += "# name " + std::to_string(i) + " = " + content.names[i] + ": a column\r\n";
  text += "# interval = " + content.interval + "\r\n";
  if (!content.start_time.empty()) text += "# start_time = " + content.start_time + "\r\n";
  text += "# bad_flag = -9.990e-29\r\n*END*\r\n";
  for (const auto& row : content.rows) {
    std::string line;
    for (double v : row) {
      char buffer[40];
      // The shortest exact text of a double needs at most 24 characters, so the buffer is large
      // enough. No terminator is written, which is why the append goes by the end pointer.
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
      line += " ";
      line.append(buffer, end);
    }
    // Never the fixed 11-character layout, which would be read field by field.
    if (line.size() == row.size() * 11) line += " ";
    text += line + "\r\n";
  }
  return text;
}

std::unique_ptr<CCalc> MakeCalc(int calcId, int ordinal, int unitId) {
  auto calc = std::make_unique<CCalc>(calcId);
  calc->SetOrdinal(ordinal);
  calc->SetUnitID(unitId);
  return calc;
}

void BottleTallyTest::SetUp() {
  // The record only points at these members, so it must not be used after the fixture is gone.
  data.stop = &stop;
  data.answer = &answer;
  data.page = &page;
  data.OutputPath = (home.root() / "cast1.btl").string();
  con = home.root() / "cast1.con";
  std::string error;
  ASSERT_TRUE(WriteSampleConFile(con.string(), 2500, &error)) << error;
  data.InstrumentPath = con.string();
}

std::filesystem::path BottleTallyTest::WriteInput(const RosContent& content, const std::string& name) {
  return WriteInputText(RosText(content), name);
}

std::filesystem::path BottleTallyTest::WriteInputText(const std::string& text, const std::string& name) {
  auto path = home.WriteFile(name, text);
  data.InputPath = path.string();
  return path;
}

void BottleTallyTest::Average(const std::vector<std::string>& names, const std::vector<std::string>& selected) {
  // Each call replaces the former list, while Derive appends to its own.
  Empty(data.AverageCalcArray);
  data.SelectArray.clear();
  for (const std::string& name : names) {
    VARIABLE v{};
    std::snprintf(v.name, sizeof v.name, "%s", name.c_str());
    ASSERT_TRUE(GetVariableIDFromName(&v, 0)) << name;
    // Skipped before either array grows, so that an entry and its flag keep the same index.
    if (Excluded(v.calcId)) continue;
    data.AverageCalcArray.Add(MakeCalc(v.calcId, v.ordinal, v.units));
    data.SelectArray.push_back(std::find(selected.begin(), selected.end(), name) != selected.end() ? 1 : 0);
  }
}

void BottleTallyTest::Derive(int calcId, int ordinal, int unitId) {
  data.DeriveCalcArray.Add(MakeCalc(calcId, ordinal, unitId));
}

std::vector<std::string> BottleTallyTest::BottleLines() const {
  std::string text = Output();
  std::vector<std::string> lines;
  std::size_t at = text.find("\r\n    Bottle");
  if (at == std::string::npos) return lines;
  // Steps over the CR LF that the search matched, so the first line begins with the head itself.
  // If no head is found, the result is empty.
  at += 2;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

double BottleTallyTest::ValueAt(const std::string& line, std::size_t lead, int column) {
  // With a lead of 22, column 1 starts at 33 and ends at 43. A line too short for the field gives
  // -1e300, which no real value equals; a blank field makes std::stod throw.
  std::size_t at = lead + static_cast<std::size_t>(column) * 11;
  if (at + 11 > line.size()) return -1e300;
  return std::stod(line.substr(at, 11));
}

}  // namespace castflow::test
