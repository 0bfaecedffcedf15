/*
 * Reads a metafile held in memory in one forward pass, collecting what it finds and stopping at
 * the first broken rule. Reader turns byte offsets into little-endian integers for WalkMetafile,
 * which takes the two headers first and then steps from record to record by each one's declared
 * length. Object records share a table of slots and SAVEDC and RESTOREDC a depth counter, and both
 * are settled after the loop. A failed walk still returns the fields gathered so far, so look at
 * the error before using them.
 */
#include "tests/chartview_output/wmf_walker.h"

#include <algorithm>
#include <cstdlib>

#include "plot/output/wmf_records.h"

namespace castflow::wmf::test {

namespace {

struct Reader {
  const std::string& bytes;
  // The casts to unsigned char matter where char is signed: a byte of 0x80 or more would otherwise
  // fill the upper bits with ones. Bytes 34 12 give 0x1234.
  std::uint16_t Word(std::size_t offset) const {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      (static_cast<unsigned char>(bytes[offset + 1]) << 8));
  }
  std::int16_t Short(std::size_t offset) const { return static_cast<std::int16_t>(Word(offset)); }
  std::uint32_t Long(std::size_t offset) const { return Word(offset) | (static_cast<std::uint32_t>(Word(offset + 2)) << 16); }
};

}  // namespace

WalkedMetafile WalkMetafile(const std::string& bytes) {
  WalkedMetafile m;
  Reader r{bytes};
  auto fail = [&m](std::string text) {
    if (m.error.empty()) m.error = std::move(text);
    return m;
  };
  if (bytes.size() < kPlaceableBytes + 2 * kHeaderWords) return fail("too short");
  if (r.Long(0) != kPlaceableKey) return fail("no placeable key");
  std::uint16_t checksum = 0;
  for (int i = 0; i < 10; ++i) checksum ^= r.Word(2 * i);
  if (checksum != r.Word(20)) return fail("placeable checksum");
  m.left = r.Short(6);
  m.top = r.Short(8);
  m.right = r.Short(10);
  m.bottom = r.Short(12);
  m.unitsPerInch = r.Word(14);
  const std::size_t h = kPlaceableBytes;
  if (r.Word(h) != 1 || r.Word(h + 2) != kHeaderWords || r.Word(h + 4) != 0x0300) return fail("METAHEADER");
  // The declared size is in 16-bit words and leaves out the placeable header: 40 bytes from here
  // on must be declared as 20.
  if (static_cast<std::size_t>(r.Long(h + 6)) * 2 != bytes.size() - h) return fail("METAHEADER size");
  m.objects = r.Word(h + 10);
  const std::uint32_t declaredLargest = r.Long(h + 12);

  // Indexed by object number; it never shrinks, so its final size is the peak of objects alive
  // together. Create, create, delete 0, create reuses slot 0 and leaves the size at 2.
  std::vector<bool> live;
  int saved = 0;
  std::size_t at = h + 2 * kHeaderWords;
  while (at < bytes.size()) {
    if (at + 6 > bytes.size()) return fail("record header past the end");
    const std::uint32_t words = r.Long(at);
    const std::uint16_t function = r.Word(at + 4);
    // A record holds at least its three header words; a size of 0 would also keep the loop at the
    // same place forever.
    if (words < 3 || at + 2 * static_cast<std::size_t>(words) > bytes.size()) return fail("record size");
    m.largestRecord = std::max(m.largestRecord, words);
    m.functions.push_back(function);
    const std::size_t p = at + 6;  // parameters
    auto coordinate = [&m](int value) { m.maxCoordinate = std::max(m.maxCoordinate, std::abs(value)); };
    auto create = [&]() {
      auto free = std::find(live.begin(), live.end(), false);
      if (free == live.end()) {
        live.push_back(true);
      } else {
        *free = true;
      }
    };
    switch (function) {
      case META_CREATEPENINDIRECT:
        m.penWidths.push_back(r.Short(p + 2));
        create();
        break;
      case META_CREATEBRUSHINDIRECT: create(); break;
      case META_CREATEFONTINDIRECT:
        m.fontEscapements.push_back(r.Short(p + 4));
        create();
        break;
      case META_SELECTOBJECT:
      case META_DELETEOBJECT: {
        const int slot = r.Word(p);
        if (slot >= static_cast<int>(live.size()) || !live[slot]) return fail("object not live: " + std::to_string(slot));
        if (function == META_DELETEOBJECT) live[slot] = false;
        break;
      }
      case META_SETWINDOWEXT:
        // Record parameters are stored last argument first, so the height precedes the width.
        m.windowHeight = r.Short(p);
        m.windowWidth = r.Short(p + 2);
        break;
      case META_POLYLINE:
      case META_POLYGON: {
        const int count = r.Word(p);
        // Three header words, the count and two words a point: a triangle takes 10.
        if (words != 4u + 2u * count) return fail("poly point count");
        for (int i = 0; i < count; ++i) {
          coordinate(r.Short(p + 2 + 4 * i));
          coordinate(r.Short(p + 4 + 4 * i));
        }
        if (function == META_POLYGON) {
          ++m.polygons;
        } else {
          m.polylineCounts.push_back(count);
          m.polylineEnds.emplace_back(r.Short(p + 2), r.Short(p + 2 + 4 * (count - 1)));
        }
        break;
      }
      case META_RECTANGLE: ++m.rectangles; break;
      case META_ELLIPSE: ++m.ellipses; break;
      case META_STRETCHDIB: ++m.images; break;
      case META_INTERSECTCLIPRECT: ++m.clips; break;
      case META_SAVEDC: ++saved; break;
      case META_RESTOREDC:
        if (--saved < 0) return fail("RESTOREDC without SAVEDC");
        break;
      case META_EXTTEXTOUT: {
        const int length = r.Word(p + 4);
        if (r.Word(p + 6) != 0) return fail("EXTTEXTOUT options");
        // Seven words precede the text, which is padded to whole words: 5 characters take 3 more,
        // so at least 10.
        if (words < 7u + (length + 1) / 2) return fail("EXTTEXTOUT length");
        m.texts.push_back(bytes.substr(p + 8, static_cast<std::size_t>(length)));
        break;
      }
      case META_EOF:
        if (words != 3 || at + 6 != bytes.size()) return fail("EOF not last");
        break;
      default: break;
    }
    at += 2 * static_cast<std::size_t>(words);
  }
  if (m.functions.empty() || m.functions.back() != META_EOF) return fail("no EOF");
  if (saved != 0) return fail("SAVEDC left open");
  if (std::find(live.begin(), live.end(), true) != live.end()) return fail("object left undeleted");
  // The header must declare the peak number of slots, not the number of create records.
  if (static_cast<int>(live.size()) != m.objects) return fail("object count");
  if (m.largestRecord != declaredLargest) return fail("largest record");
  return m;
}

}  // namespace castflow::wmf::test
