// The Windows metafile record layer: a placeable header, the METAHEADER and the records
// the picture writer uses, laid down little-endian in 16-bit words, with the object table
// (lowest free slot first) and the largest record counted as they are written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace castflow::wmf {

// Record functions (the low byte is the function, the high byte the parameter words).
enum : std::uint16_t {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_SETBKMODE = 0x0102,
  META_SETMAPMODE = 0x0103,
  META_SETPOLYFILLMODE = 0x0106,
  META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D,
  META_SETTEXTALIGN = 0x012E,
  META_DELETEOBJECT = 0x01F0,
  META_SETTEXTCOLOR = 0x0209,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_INTERSECTCLIPRECT = 0x0416,
  META_ELLIPSE = 0x0418,
  META_RECTANGLE = 0x041B,
  META_SETPIXEL = 0x041F,
  META_EXTTEXTOUT = 0x0A32,
  META_STRETCHDIB = 0x0F43,
};

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr int kPlaceableBytes = 22;
constexpr int kHeaderWords = 9;

// One record being built: parameters appended as words.
class Record {
 public:
  explicit Record(std::uint16_t function) : function_(function) {}
  Record& Word(int value) {
    words_.push_back(static_cast<std::uint16_t>(value & 0xFFFF));
    return *this;
  }
  Record& Long(std::uint32_t value) {
    words_.push_back(static_cast<std::uint16_t>(value & 0xFFFF));
    words_.push_back(static_cast<std::uint16_t>(value >> 16));
    return *this;
  }
  // Bytes packed two to a word, low byte first; an odd count gets a zero pad byte.
  Record& Bytes(std::string_view bytes);
  std::uint16_t function() const { return function_; }
  const std::vector<std::uint16_t>& words() const { return words_; }

 private:
  std::uint16_t function_;
  std::vector<std::uint16_t> words_;
};

class MetafileBuilder {
 public:
  // Appends a record (size word count = 3 + parameters).
  void Add(const Record& record);
  // Creates an object in the lowest free slot and returns the slot.
  int Create(const Record& record);
  void Delete(int slot);
  // The finished file: placeable header (bounding box in units of `unitsPerInch`), the
  // METAHEADER, the records and EOF.
  std::string Finish(int width, int height, int unitsPerInch);

 private:
  std::vector<std::uint16_t> body_;
  std::vector<bool> slots_;
  std::uint32_t largest_ = 3;
};

// Windows-1252 bytes of UTF-16 text; characters it lacks become '?'.
std::string ToWindows1252(std::u16string_view text);

}  // namespace castflow::wmf
