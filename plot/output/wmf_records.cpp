/*
 * Lays out metafile records as 16-bit words and assembles the finished file. MetafileBuilder
 * collects records in body_, while slots_ mirrors the object table a player builds as it reads
 * them. Finish() can write the headers only at the end, since they hold the total size, the table
 * size and the largest record. It also appends EOF to body_, so each picture needs a builder of
 * its own.
 */
#include "plot/output/wmf_records.h"

#include <algorithm>

namespace castflow::wmf {

namespace {

void PutWord(std::string& out, std::uint16_t word) {
  out.push_back(static_cast<char>(word & 0xFF));
  out.push_back(static_cast<char>(word >> 8));
}

void PutLong(std::string& out, std::uint32_t value) {
  PutWord(out, static_cast<std::uint16_t>(value & 0xFFFF));
  PutWord(out, static_cast<std::uint16_t>(value >> 16));
}

// Code points 0x80..0x9F of Windows-1252 (0 where the code page has no character).
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

Record& Record::Bytes(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended and
    // overwriting the high half of the word.
    const auto low = static_cast<unsigned char>(bytes[i]);
    const auto high = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
    words_.push_back(static_cast<std::uint16_t>(low | (high << 8)));
  }
  return *this;
}

void MetafileBuilder::Add(const Record& record) {
  // Sizes count words, including two for the size and one for the function: a record with one
  // parameter has size 4.
  const auto size = static_cast<std::uint32_t>(3 + record.words().size());
  body_.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
  body_.push_back(static_cast<std::uint16_t>(size >> 16));
  body_.push_back(record.function());
  body_.insert(body_.end(), record.words().begin(), record.words().end());
  largest_ = std::max(largest_, size);
}

// A creation record doesn't name its slot; the player takes the lowest free one, so the same
// choice must be made here. With slots 0 and 2 in use the result is 1.
int MetafileBuilder::Create(const Record& record) {
  auto free = std::find(slots_.begin(), slots_.end(), false);
  // Taken before push_back, which may invalidate the iterator.
  const int slot = static_cast<int>(free - slots_.begin());
  if (free == slots_.end()) {
    slots_.push_back(true);
  } else {
    *free = true;
  }
  Add(record);
  return slot;
}

// Slots that are out of range or already free are ignored, so the engine can pass the -1 of an
// object it has not created.
void MetafileBuilder::Delete(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || !slots_[slot]) return;
  Add(Record(META_DELETEOBJECT).Word(slot));
  slots_[slot] = false;
}

std::string MetafileBuilder::Finish(int width, int height, int unitsPerInch) {
  Add(Record(META_EOF));
  std::string out;
  out.reserve(kPlaceableBytes + 2 * (kHeaderWords + body_.size()));
  // Placeable header; its checksum is the XOR of the ten words before it.
  const std::uint16_t header[10] = {static_cast<std::uint16_t>(kPlaceableKey & 0xFFFF),
                                    static_cast<std::uint16_t>(kPlaceableKey >> 16),
                                    0,
                                    0,
                                    0,
                                    static_cast<std::uint16_t>(width),
                                    static_cast<std::uint16_t>(height),
                                    static_cast<std::uint16_t>(unitsPerInch),
                                    0,
                                    0};
  std::uint16_t checksum = 0;
  for (std::uint16_t word : header) {
    PutWord(out, word);
    checksum ^= word;
  }
  PutWord(out, checksum);
  // METAHEADER: memory metafile, 9 header words, version 3.
  PutWord(out, 1);
  PutWord(out, kHeaderWords);
  PutWord(out, 0x0300);
  // The size in words covers the METAHEADER and the records but not the placeable header before
  // them.
  PutLong(out, static_cast<std::uint32_t>(kHeaderWords + body_.size()));
  // slots_ grows only when no slot is free, so its length is the largest number of objects alive
  // at once.
  PutWord(out, static_cast<std::uint16_t>(slots_.size()));
  PutLong(out, largest_);
  PutWord(out, 0);
  for (std::uint16_t word : body_) PutWord(out, word);
  return out;
}

// Gives one byte per UTF-16 unit, so a surrogate pair becomes two question marks. The en dash
// 0x2013 is entry 22 of the table and becomes 0x96.
std::string ToWindows1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    const auto* found = std::find(std::begin(kHighControls), std::end(kHighControls), c);
    out.push_back(c != 0 && found != std::end(kHighControls) ? static_cast<char>(0x80 + (found - kHighControls)) : '?');
  }
  return out;
}

}  // namespace castflow::wmf
