/*
 * Builds .cnv text in memory for tests and records the messages an engine sends to its page. A
 * CnvContent goes through HeaderLines for the header and, for text rows, through Field for each
 * value; CnvText joins them around the "*END*" line. WideHeaderText bypasses that path, so its
 * header can contradict itself.
 */
#include "tests/support/cnv_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace castflow::test {

std::vector<CnvColumn> PressureTemperatureFlag() {
  return {{"prDM", "Pressure, Digiquartz [db]"}, {"t090C", "Temperature [ITS-90, deg C]"}, {"flag", " 0.000e+00"}};
}

CnvContent NamedColumns(const std::vector<std::string>& names, int rows) {
  CnvContent content;
  for (const std::string& name : names) content.columns.push_back({name, name == "flag" ? "" : "a"});
  content.rows.assign(static_cast<std::size_t>(rows), std::vector<double>(names.size(), 1.0));
  return content;
}

std::string Field(double value, bool flag) {
  char text[64];
  // The margin is far below the bad value's own size, so 0.0 (about 1e-28 away) is still written
  // as a number, while a bad value rounded through float is recognised.
  if (std::fabs(value - kBad) < 1e-33)
    return " -9.990e-29";
  // The width 11 is a minimum: 999999.9999 just fills it, and a larger value would widen the field
  // and shift those after it for a reader that cuts every 11 characters.
  if (flag)
    std::snprintf(text, sizeof text, "%11.3e", value);
  else
    std::snprintf(text, sizeof text, "%11.4f", value);
  return text;
}

std::vector<std::string> HeaderLines(const CnvContent& content) {
  std::vector<std::string> lines = {
      "* Tidewell Data File:",
      "* FileName = /data/cast01.hex",
  };
  lines.push_back("# nquan = " + std::to_string(content.columns.size()));
  // Zero or more is written as given, even if it disagrees with the rows; a negative count means
  // the real number of rows.
  lines.push_back("# nvalues = " + std::to_string(content.nvalues >= 0 ? content.nvalues : static_cast<long>(content.rows.size())));
  lines.push_back("# units = specified");
  // A flag's long name brings its own blank or is empty, so none is added: "# name 2 = flag:
  // 0.000e+00".
  for (std::size_t i = 0; i < content.columns.size(); ++i)
    lines.push_back("# name " + std::to_string(i) + " = " + content.columns[i].name + ":" +
                    (content.columns[i].name == "flag" ? "" : " ") + content.columns[i].long_name);
  for (std::size_t i = 0; i < content.columns.size(); ++i)
    lines.push_back("# span " + std::to_string(i) + " =      0.000,      0.000");
  lines.push_back("# interval = " + content.interval);
  lines.push_back("# start_time = Dec 16 2026 10:00:00");
  lines.push_back("# bad_flag = -9.990e-29");
  lines.push_back("# rawdecode_date = Dec 16 2026 10:30:00, 1.0");
  lines.push_back(std::string("# file_type = ") + (content.binary ? "binary" : "ascii"));
  return lines;
}

std::string WideHeaderText(long long nquan, int nameLines) {
  std::string text = "* Tidewell Data File:\r\n# nquan = " + std::to_string(nquan) +
                     "\r\n# nvalues = 1\r\n# units = specified\r\n";
  // A name line and its span line take about 46 characters plus the index twice, so 70 per pair
  // avoids regrowth for huge headers.
  text.reserve(static_cast<std::size_t>(nameLines) * 70 + 256);
  for (int i = 0; i < nameLines; ++i) text += "# name " + std::to_string(i) + " = t090C: Temperature\r\n";
  for (int i = 0; i < nameLines; ++i) text += "# span " + std::to_string(i) + " = 1, 1\r\n";
  text += "# interval = seconds: 0.5\r\n# start_time = Dec 16 2026 10:00:00\r\n# bad_flag = -9.990e-29\r\n"
          "# file_type = ascii\r\n*END*\r\n     1.0000\r\n";
  return text;
}

std::string CnvText(const CnvContent& content) {
  std::string text;
  for (const std::string& line : HeaderLines(content)) text += line + "\r\n";
  text += "*END*\r\n";
  for (const auto& row : content.rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Columns are looked up by position, so no row may be longer than the column list.
      bool flag = content.columns[i].name == "flag";
      if (content.binary) {
        char bytes[4];
        // timeY is stored as a 32-bit integer, dropping any fraction; in text rows it is formatted
        // like other columns.
        if (content.columns[i].name == "timeY") {
          std::int32_t v = static_cast<std::int32_t>(row[i]);
          std::memcpy(bytes, &v, 4);
        } else {
          float f = static_cast<float>(row[i]);
          std::memcpy(bytes, &f, 4);
        }
        text.append(bytes, 4);
      } else {
        text += Field(row[i], flag);
      }
    }
    if (!content.binary) text += "\r\n";
  }
  return text;
}

LRESULT RecordingPage::HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  messages.push_back(message);
  params.emplace_back(wParam, lParam);
  // The text arrives as a pointer in wParam and is copied at once, so the record does not depend
  // on the sender's buffer; a null pointer is kept as an empty entry.
  if (message == WM_PROCESS_ERROR) errors.push_back(wParam != 0 ? reinterpret_cast<const char*>(wParam) : "");
  if (message == WM_PROCESS_NOTICE) notices.push_back(wParam != 0 ? reinterpret_cast<const char*>(wParam) : "");
  // Called last, inside the send, so a stop flag set here is in place before the engine gets
  // control back.
  if (on_message) on_message(message);
  return 0;
}

}  // namespace castflow::test
