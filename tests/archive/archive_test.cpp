/*
 * Pins down the bytes CArchive writes and the causes it reports on failure. The format tests store
 * values into memory through a lambda, compare the bytes and read them back with a second archive,
 * because an archive works in one direction only. The failure tests feed in shortened or forged
 * bytes and compare the cause of the exception. The file tests work in a temporary directory and
 * also check what happens to an existing file when a store is not finished.
 */
#include "platform/archive/archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_home.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using castflow::ArchiveException;

// An archive made without arguments stores into memory, and TakeBytes hands over the result.
Bytes Store(const std::function<void(CArchive&)>& write) {
  CArchive ar;
  write(ar);
  return ar.TakeBytes();
}

// Gives `none` when nothing was thrown. Other exception types are not caught, so they fail the
// test instead of passing for a cause.
ArchiveException::Cause CauseOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ArchiveException& e) {
    return e.cause();
  }
  return ArchiveException::none;
}

TEST(Archive, NumbersAreLittleEndianWithFixedWidths) {
  Bytes bytes = Store([](CArchive& ar) {
    ar << std::uint8_t{0xAB} << std::uint16_t{0x1234} << std::int16_t{-2} << std::int32_t{-1}
       << std::uint32_t{0x01020304} << 1.0f << 1.0 << 'x';
  });
  // Low byte first: 0x1234 gives 34 12, -2 in 16 bits gives FE FF, and 1.0f (0x3F800000) gives 00
  // 00 80 3F. The 26 bytes are exactly the sum of the widths, with no type marks or padding.
  Bytes expected = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
                    0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 'x'};
  EXPECT_EQ(bytes, expected);

  // Since the bytes carry no types, the variables must have the widths and order used for writing.
  CArchive in(bytes);
  std::uint8_t b;
  WORD w;
  std::int16_t s;
  LONG l;
  DWORD d;
  float f;
  double g;
  char c;
  in >> b >> w >> s >> l >> d >> f >> g >> c;
  EXPECT_EQ(b, 0xAB);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(l, -1);
  EXPECT_EQ(d, 0x01020304u);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(g, 1.0);
  EXPECT_EQ(c, 'x');
  EXPECT_EQ(in.GetRemaining(), 0u);
}

// A length takes one byte up to 254, 0xFF and two bytes up to 0xFFFD, and 0xFF 0xFFFF and four
// bytes from 0xFFFE on.
TEST(Archive, StringLengthPrefixFormsAtTheirLimits) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  const Case cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},  // 255 no longer fits the one-byte form
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},  // 0xFFFE would read as the UTF-16 marker
      {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'a');
    // A different last character reveals a read that is shifted or ends early, which a run of
    // equal letters would hide.
    if (!text.empty()) text.back() = 'z';
    Bytes bytes = Store([&](CArchive& ar) { ar << text; });
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix);
    CArchive in(bytes);
    std::string back;
    in >> back;
    EXPECT_EQ(back, text);
  }
}

// Counts have no one-byte form: 0xFFFE still fits in two bytes, while 0xFFFF is the mark for a
// four-byte count and so has to be written in the long form itself.
TEST(Archive, CountsAndStringArrays) {
  Bytes bytes = Store([](CArchive& ar) {
    ar.WriteCount(0xFFFE);
    ar.WriteCount(0xFFFF);
    ar << std::vector<std::string>{"cast01.cnv", "", "a&b <c>.cnv"} << std::vector<std::string>{};
  });
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));

  CArchive in(bytes);
  EXPECT_EQ(in.ReadCount(), 0xFFFEu);
  EXPECT_EQ(in.ReadCount(), 0xFFFFu);
  // Both lists start filled to show that reading replaces the old contents, even with an empty
  // list.
  std::vector<std::string> list = {"old"}, empty = {"old"};
  in >> list >> empty;
  EXPECT_EQ(list, (std::vector<std::string>{"cast01.cnv", "", "a&b <c>.cnv"}));
  EXPECT_TRUE(empty.empty());
}

TEST(Archive, Utf16MarkedStringsBecomeUtf8) {
  // 0xFF 0xFFFE, then 3 characters: 'T', e acute, and a pair of surrogates for U+1F30A.
  Bytes bytes = {0xFF, 0xFE, 0xFF, 0x04, 'T', 0x00, 0xE9, 0x00, 0x3C, 0xD8, 0x0A, 0xDF};
  CArchive in(bytes);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "T\xC3\xA9\xF0\x9F\x8C\x8A");
}

// A small program setup in the old layout: version, name, paths, a list, counts.
Bytes SampleSetup() {
  return Store([](CArchive& ar) {
    ar << 1 << "Lag Shift" << "/data/in" << std::vector<std::string>{"a.cnv", "b.cnv"} << "/data/out"
       << "_x" << "" << 3 << 2.5;
  });
}

// Must read the same types in the same order as SampleSetup writes them; a mismatch would make the
// truncation test meaningless.
void ReadSampleSetup(CArchive& ar) {
  int version, last;
  std::string name, in, out, append, file;
  std::vector<std::string> list;
  double value;
  ar >> version >> name >> in >> list >> out >> append >> file >> last >> value;
}

TEST(Archive, EveryTruncationIsEndOfFile) {
  Bytes full = SampleSetup();
  {
    CArchive whole(full);
    EXPECT_NO_THROW(ReadSampleSetup(whole));
  }
  // Cuts at each length from 0 to one byte short, so the end falls between fields as well as
  // inside numbers, prefixes and text.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    SCOPED_TRACE(cut);
    CArchive part(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)), "part.psu");
    EXPECT_EQ(CauseOf([&] { ReadSampleSetup(part); }), ArchiveException::endOfFile);
  }
}

TEST(Archive, LengthsAndCountsBeyondTheDataFailWithoutAllocating) {
  const Bytes cases[] = {
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'},  // string of 2 GB
      {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'},  // UTF-16 string of 2 G characters
      {0x10, 'a'},  // 16 characters claimed, 1 present
  };
  for (const Bytes& bytes : cases) {
    CArchive in(bytes);
    std::string text;
    EXPECT_EQ(CauseOf([&] { in >> text; }), ArchiveException::endOfFile);
  }
  // The mark 0xFFFF is followed by a count of 0xFFFFFFFF, with a single byte left for the strings.
  CArchive in(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00});
  std::vector<std::string> list;
  EXPECT_EQ(CauseOf([&] { in >> list; }), ArchiveException::endOfFile);

  // The count is 16, and 16 doubles need 128 bytes where 8 remain; a single double fits exactly.
  CArchive counted(Bytes{0x10, 0x00, 0, 0, 0, 0, 0, 0, 0, 0});
  DWORD count = counted.ReadCount();
  EXPECT_EQ(CauseOf([&] { counted.RequireRemaining(count, sizeof(double)); }), ArchiveException::endOfFile);
  EXPECT_NO_THROW(counted.RequireRemaining(1, sizeof(double)));
}

TEST(Archive, WrongDirectionIsReported) {
  CArchive storing;
  int value = 0;
  // The cause names what the archive can do, not what was tried: reading from a storing archive
  // gives writeOnly.
  EXPECT_EQ(CauseOf([&] { storing >> value; }), ArchiveException::writeOnly);
  CArchive loading(Bytes{1, 0, 0, 0});
  EXPECT_EQ(CauseOf([&] { loading << 1; }), ArchiveException::readOnly);
}

TEST(Archive, FileRoundTripAcrossBufferRefills) {
  castflow::test::TempHome home;
  std::filesystem::path path = home.root() / "setup.psu";
  std::string long_text(10000, 'p');
  std::vector<std::string> list;
  for (int i = 0; i < 600; ++i) list.push_back("file" + std::to_string(i) + ".cnv");
  {
    CArchive out(path, CArchive::store);
    out << 1 << long_text << list << -7 << 0.1;
    // Close completes the store; the next test shows that without it the old file stays.
    out.Close();
  }
  CArchive in(path, CArchive::load);
  EXPECT_EQ(in.GetRemaining(), std::filesystem::file_size(path));
  int one, seven;
  std::string text;
  std::vector<std::string> back;
  double tenth;
  in >> one >> text >> back >> seven >> tenth;
  EXPECT_EQ(one, 1);
  EXPECT_EQ(text, long_text);
  EXPECT_EQ(back, list);
  EXPECT_EQ(seven, -7);
  // Exact comparison holds because the eight bytes of the double are stored unchanged.
  EXPECT_EQ(tenth, 0.1);
  EXPECT_EQ(in.GetRemaining(), 0u);
  EXPECT_EQ(CauseOf([&] { in >> one; }), ArchiveException::endOfFile);
}

TEST(Archive, UnfinishedStoreLeavesTheOldFileAlone) {
  castflow::test::TempHome home;
  std::filesystem::path path = home.WriteFile("setup.psu", "old contents");
  {
    CArchive out(path, CArchive::store);
    out << std::string(20000, 'n');  // more than one buffer reaches the temporary file
  }  // destroyed without Close, as when a writer throws half-way
  EXPECT_EQ(castflow::test::ReadWholeFile(path), "old contents");
  // A temporary file left behind would make this three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.root()), {}), 2);  // the file and home/
}

// The constructor itself throws, both for a path that does not exist and for a directory.
TEST(Archive, MissingFileCannotBeLoaded) {
  castflow::test::TempHome home;
  ArchiveException::Cause cause = CauseOf([&] { CArchive in(home.root() / "none.psu", CArchive::load); });
  EXPECT_EQ(cause, ArchiveException::genericException);
  cause = CauseOf([&] { CArchive in(home.root(), CArchive::load); });
  EXPECT_EQ(cause, ArchiveException::genericException);
}

}  // namespace
