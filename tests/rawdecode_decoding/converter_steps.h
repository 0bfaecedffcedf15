// A generated raw file and its configuration taken through the steps the converter takes
// before it reads scans: the configuration read, the header read and checked against
// it, the start time found and the averaging and interval set.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engines/RawDecodeCore/decode_settings.h"
#include "engines/RawDecodeCore/raw_header.h"
#include "platform/rigsetup/rdcon.h"

namespace castflow::test {

struct ConvertedHeader {
  CFG cfg;
  COEFF coeff;
  DecodeSettings s;
  RawHeader header;
  StartTime start;
  ScanTiming timing;
};

// Fills *out from the ASCII raw file `raw` and the configuration `con`; wrap the call in
// ASSERT_NO_FATAL_FAILURE.
inline void ReadAsTheConverter(const std::string& raw, const std::string& con, ConvertedHeader* out) {
  ASSERT_NE(RdCon(&out->coeff, &out->cfg, con.c_str()), 0);
  out->s = MakeDecodeSettings(out->cfg);
  ASSERT_TRUE(ReadRawHeader(raw, &out->header));
  ParseNavigationLines(out->header, out->s);
  ParseHeaderFlags(out->header, true, out->s);
  EXPECT_TRUE(CheckHeaderAgainstConfig(out->header, out->s, true));
  EXPECT_EQ(ReadStartTime(out->header, out->s, true, "", &out->start), StartTimeStatus::kOk);
  out->timing = SetAveragingAndInterval(out->header, out->s);
}

}  // namespace castflow::test
