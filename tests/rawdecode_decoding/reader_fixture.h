// Writes a generated raw file into a scratch folder and opens the library's reader on it.
#pragma once

#include <string>
#include <vector>

#include "engines/RawDecodeCore/raw_header.h"
#include "engines/RawDecodeCore/scan_reader.h"
#include "tests/support/temp_home.h"
#include "tools/rawgen/raw_files.h"

namespace castflow::test {

class RawFileFixture {
 public:
  // Text file of header lines and data lines; the reader opened on it with scan length L.
  bool OpenText(const DecodeSettings& s, const std::vector<std::string>& header, const std::vector<std::string>& lines,
                int scanLength, int averaged = 1, double interval = 1.0) {
    path_ = (home_.root() / "cast.hex").string();
    std::string error;
    if (!rawgen::WriteTextFile(path_, header, lines, &error)) return false;
    return Open(s, true, scanLength, averaged, interval);
  }
  bool OpenBinary(const DecodeSettings& s, const std::vector<std::string>& header,
                  const std::vector<rawgen::Bytes>& records, int scanLength) {
    path_ = (home_.root() / "cast.dat").string();
    std::string error;
    if (!rawgen::WriteBinaryFile(path_, header, records, &error)) return false;
    return Open(s, false, scanLength, 1, 1.0);
  }
  RawScanReader& reader() { return ActiveScanReader(); }
  const std::string& path() const { return path_; }
  TempHome& home() { return home_; }

  // Every scan of the file, in order.
  std::vector<ScanBuffer> ReadAll(long skip = 0) {
    std::vector<ScanBuffer> scans;
    for (int first = 1; reader().ReadNextScan(first, hex_, 0, skip); first = 0) scans.push_back(reader().Scan());
    return scans;
  }

 private:
  bool Open(const DecodeSettings& s, bool hex, int scanLength, int averaged, double interval) {
    hex_ = hex;
    RawHeader header;
    if (!ReadRawHeader(path_, &header)) return false;
    return reader().Open(path_, s, header, hex, scanLength, averaged, interval);
  }

  TempHome home_;
  std::string path_;
  bool hex_ = true;
};

}  // namespace castflow::test
