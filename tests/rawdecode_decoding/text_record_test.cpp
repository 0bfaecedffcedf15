// Text records of the thermosalinograph with its own recorder (type 2502).
#include <gtest/gtest.h>

#include "engines/RawDecodeCore/text_record.h"
#include "tests/rawdecode_decoding/reader_fixture.h"
#include "tools/rawgen/raw_encoding.h"

namespace castflow {
namespace {

// Values are found by tag, not by position: the appended t2 comes last in the record yet is read
// as index 5. Indices without a variable, here 6 and -1, give the missing value -99.
TEST(TextRecord, TaggedValues) {
  const std::string r = rawgen::TextRecord(12.3456, 4.56789, 35.1234, -47.5, -8.25, 17, 3, 26, 4, 5, 6) + ", t2= 11.5";
  struct Case {
    int i;
    double value;
  } cases[] = {{0, 12.3456}, {1, 4.56789}, {2, 35.1234}, {3, -47.5}, {4, -8.25}, {5, 11.5}, {6, -99.0}, {-1, -99.0}};
  for (const Case& c : cases) EXPECT_NEAR(TextRecordVariable(r, c.i, true, true), c.value, 1e-9) << c.i;
  // "s=" is not the end of "hms=".
  EXPECT_DOUBLE_EQ(TextRecordVariable("hms=010203, s= 33.5", 2, true, true), 33.5);
  // Salinity has no tag in this record, so the result is -99 and not a neighbouring field's
  // number.
  EXPECT_DOUBLE_EQ(TextRecordVariable("t1= 10, c1= 4", 2, true, true), -99.0);
  // Degrees and minutes become decimal degrees: 47 + 30.0 / 60 = 47.5.
  EXPECT_DOUBLE_EQ(TextRecordVariable("lat= 47 30.0 N", 3, true, true), 47.5);
}

TEST(TextRecord, UntaggedFields) {
  EXPECT_DOUBLE_EQ(TextRecordVariable(" 12.5, 4.25, 35.0", 0, false, true), 12.5);
  EXPECT_DOUBLE_EQ(TextRecordVariable(" 12.5, 4.25, 35.0", 2, false, true), 35.0);
  EXPECT_DOUBLE_EQ(TextRecordVariable(" 12.5, 35.0", 2, false, false), 35.0);  // salinity is the second
  // An index past the last field gives -99 as well.
  EXPECT_DOUBLE_EQ(TextRecordVariable(" 12.5", 1, false, true), -99.0);
}

TEST(TextRecord, DateAndTimeInSecondsSince1970) {
  // Dates are day, month, two-digit year: 1 January 2000 is 10957 days after 1970, and 10957 *
  // 86400 = 946684800.
  EXPECT_EQ(TextRecordDateTime("dmy=010100, hms=000000"), 946684800ul);
  EXPECT_EQ(TextRecordDateTime("hms=235959, dmy=291224"), 1735516799ul);  // leap year, after February
  EXPECT_EQ(TextRecordDateTime("dmy=010324, hms=120000"), 1709294400ul);
  // A missing time, a letter among the digits and a month 13 each give 0 instead of a partly read
  // date.
  EXPECT_EQ(TextRecordDateTime("dmy=010324"), 0ul);
  EXPECT_EQ(TextRecordDateTime("dmy=01x324, hms=120000"), 0ul);
  EXPECT_EQ(TextRecordDateTime("dmy=011324, hms=120000"), 0ul);
}

TEST(TextRecord, RecordsFromTheRawFile) {
  DecodeSettings s;
  s.instrumentType = 2502;
  s.recordTags = 1;
  s.recordConductivity = 1;
  // Neither line counts as a record, so skipping one record below lands on the one with 11.0.
  std::vector<std::string> lines = {"* a comment", "abc"};
  for (int i = 0; i < 4; ++i) lines.push_back(rawgen::TextRecord(10.0 + i, 4.0, 35.0, 1.0, 2.0, 1, 1, 26, 0, 0, i));
  test::RawFileFixture f;
  ASSERT_TRUE(f.OpenText(s, rawgen::HeaderLines(2502, {}), lines, 3));
  ASSERT_EQ(Get185(1, 0, 1), 1);  // one record skipped
  EXPECT_DOUBLE_EQ(Get185Variable(0), 11.0);
  EXPECT_EQ(Get185DateTime(), 1767225600ul + 1);
  ASSERT_EQ(f.reader().ReadNextScan(0, 1, 0, 0), 1);  // the dispatcher reads the same records
  EXPECT_DOUBLE_EQ(Get185Variable(0), 12.0);
  ASSERT_EQ(Get185(0, 1, 0), 1);
  // Reading past the fourth record returns 0 and also closes the reader.
  EXPECT_EQ(Get185(0, 1, 0), 0);
  EXPECT_FALSE(f.reader().IsOpen());
}

}  // namespace
}  // namespace castflow
