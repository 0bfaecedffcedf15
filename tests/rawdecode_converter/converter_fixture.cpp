/*
 * Drives a whole conversion from generated input to parsed output. WriteConfig saves a sample
 * configuration and keeps its records in cfg and coeff, from which WriteDeckCast and the header
 * helpers build a matching raw file. Convert then hands the paths and the chosen variables to
 * DoRawDecode, while ConverterPage records the messages sent during the run. Read parses the
 * result back. WriteConfig therefore has to come before WriteDeckCast and Convert, which use cfg,
 * coeff and conPath.
 */
#include "tests/rawdecode_converter/converter_fixture.h"

#include <algorithm>

#include "framework/cnv/cnv_row_helpers.h"
#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/equation/sensors.h"
#include "tools/rawgen/raw_encoding.h"

namespace castflow::test {

// For errors and questions wParam carries a text pointer, with 0 recorded as an empty string; for
// progress it is the number itself. A question is answered by storing questionAnswer in the shared
// atomic before returning.
LRESULT ConverterPage::HandleSentMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_PROCESS_ERROR) errors.push_back(wParam != 0 ? reinterpret_cast<const char*>(wParam) : "");
  if (message == WM_PROGRESS_POS) progress.push_back(static_cast<int>(wParam));
  if (message == WM_PROCESS_QUESTION) {
    questions.push_back(wParam != 0 ? reinterpret_cast<const char*>(wParam) : "");
    if (answer != nullptr) answer->store(questionAnswer);
  }
  // Called after the recording, so a hook already sees the current message in the lists.
  if (on_message) on_message(message, wParam);
  return 0;
}

// Returns the first match. An unknown name fails the test but still returns 0, so the caller
// carries on with the first column.
int Converted::Column(const std::string& shortName) const {
  for (std::size_t i = 0; i < header.variables.size(); ++i)
    if (shortName == header.variables[i].name) return static_cast<int>(i);
  ADD_FAILURE() << "no column " << shortName;
  return 0;
}

double Converted::Value(std::size_t row, const std::string& shortName) const {
  return rows.at(row).at(static_cast<std::size_t>(Column(shortName)));
}

std::string Converted::HeaderValue(const std::string& key) const {
  std::string value;
  for (const std::string& line : header.lines)
    if (GetHeaderValue(line, key.c_str(), &value)) {
      // Reserved lines keep the blanks after their patched text.
      while (!value.empty() && value.back() == ' ') value.pop_back();
      return value;
    }
  return std::string();
}

void ConverterTest::SetUp() {
  data.stop = &stop;
  data.answer = &answer;
  data.page = &page;
  page.answer = &answer;
}

void ConverterTest::WriteConfig(int type, const std::string& name, const std::function<void(CCTD&)>& tweak) {
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(type);
  ASSERT_TRUE(ctd) << type;
  // The change is made before both the file and the in-memory records are produced, so the two
  // describe the same instrument.
  if (tweak) tweak(*ctd);
  conPath = PathOf(name);
  std::string error;
  ASSERT_TRUE(WriteConFile(conPath, *ctd, &error)) << error;
  GetCalcData(*ctd, &coeff, &cfg);
}

CCalc& AddVariableTo(CCalcArray& array, int calcId, int ordinal, int unitId) {
  std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
  calc->SetOrdinal(ordinal);
  calc->SetUnitID(unitId);
  // Taken before the move: ownership passes to the array, but the object stays at its address.
  CCalc& ref = *calc;
  array.Add(std::move(calc));
  return ref;
}

CCalc& ConverterTest::AddVariable(int calcId, int ordinal, int unitId) {
  return AddVariableTo(data.CalcArray, calcId, ordinal, unitId);
}

int ConverterTest::Convert(const std::string& raw, const std::string& outBase) {
  data.InputPath = PathOf(raw);
  data.InstrumentPath = conPath;
  data.OutputPath = PathOf(outBase);
  return DoRawDecode(&data);
}

Converted ConverterTest::Read(const std::string& path) {
  Converted c;
  CnvInput in;
  EXPECT_TRUE(in.Open(path)) << path;
  if (!in.IsOpen()) return c;
  std::string error;
  EXPECT_TRUE(ReadCnvHeader(in, &c.header, &error)) << error;
  // At least one element, even when the header reports no columns.
  std::vector<double> values(static_cast<std::size_t>(std::max(c.header.nquan, 1)));
  // Saved before the rows are read; the text pass below cuts the header off at this offset.
  const std::int64_t start = c.header.data_start;
  while (GetValues(values.data(), c.header.variables.data(), c.header.nquan,
                   c.header.binary ? CNV_BINARY_ROWS : CNV_TEXT_ROWS, in) == 1)
    c.rows.push_back(values);
  if (!c.header.binary) {
    const std::string whole = ReadWholeFile(path).substr(static_cast<std::size_t>(start));
    std::size_t at = 0;
    while (at < whole.size()) {
      const std::size_t end = whole.find("\r\n", at);
      // Text after the last line end is not taken as a row.
      if (end == std::string::npos) break;
      c.texts.push_back(whole.substr(at, end - at));
      at = end + 2;
    }
  }
  return c;
}

std::vector<std::string> ConverterTest::FilesInRoot() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(home.root()))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order, so sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// Finds for each requested pressure the quartz frequency that yields it, by bisection on
// QuartzPressure, and encodes it as the scan's third frequency. A non-empty status needs an entry
// for every pressure, as it is indexed by scan.
void ConverterTest::WriteDeckCast(const std::string& name, const std::vector<double>& pressures,
                                  const std::vector<int>& status) {
  const PRESS_TEMP_COEFF& pt = coeff.pressureTemperature;
  const int ptWord = 2400;
  const double u = pt.a0 + pt.a1 * ptWord + pt.a2 * ptWord * ptWord;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < pressures.size(); ++i) {
    double low = 25000.0, high = 40000.0;
    // Whether pressure rises or falls with frequency depends on the coefficients, so the direction
    // is measured at the ends of the interval.
    const bool rising = QuartzPressure(coeff.quartzPressure, high, u) > QuartzPressure(coeff.quartzPressure, low, u);
    // Eighty halvings of a 15000-wide interval go beyond double precision. A pressure outside the
    // interval's range ends at one of its limits.
    for (int k = 0; k < 80; ++k) {
      const double mid = 0.5 * (low + high);
      if ((QuartzPressure(coeff.quartzPressure, mid, u) < pressures[i]) == rising) low = mid;
      else high = mid;
    }
    std::vector<double> freqs = {3000.0 + i, 5200.0 + i, 0.5 * (low + high), 3001.0, 5201.0};
    // Drops the secondary frequencies when the instrument has fewer channels and pads with zeros
    // when it has more.
    freqs.resize(static_cast<std::size_t>(cfg.frequencyChannels));
    std::vector<int> volts(static_cast<std::size_t>(cfg.voltageChannels), 1000);
    const int bits = status.empty() ? 1 : status[i];
    // The modulo count is one byte, so scan 256 starts again at 0.
    lines.push_back(rawgen::HexText(
        rawgen::DeckUnitScan(freqs, volts, ptWord, bits, static_cast<int>(i & 0xff), cfg.bytesPerScan)));
  }
  std::string error;
  ASSERT_TRUE(rawgen::WriteTextFile(PathOf(name), DeckUnitHeader(cfg, static_cast<int>(pressures.size())), lines,
                                    &error))
      << error;
}

std::vector<std::string> DeckUnitHeader(const CFG& cfg, int samples) {
  rawgen::HeaderFields fields;
  fields.temperatureSerial = cfg.temperatureSerialNumber;
  fields.conductivitySerial = cfg.conductivitySerialNumber;
  fields.bytesPerScan = cfg.bytesPerScan;
  // Two voltage channels share one word, so eight channels give 4.
  fields.voltageWords = cfg.voltageChannels / 2;
  fields.samples = samples;
  return rawgen::HeaderLines(cfg.instrumentType, fields);
}

std::vector<std::string> RecorderHeader(const CFG& cfg, int type, int samples, std::vector<std::string> extra) {
  rawgen::HeaderFields fields;
  fields.temperatureSerial = cfg.temperatureSerialNumber;
  fields.samples = samples;
  // An averaging count of zero or less is written as 1.
  fields.averaged = cfg.averagedScans > 0 ? cfg.averagedScans : 1;
  fields.extraLines = std::move(extra);
  return rawgen::HeaderLines(type, fields);
}

}  // namespace castflow::test
