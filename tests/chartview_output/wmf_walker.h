// Reads a placeable Windows metafile back record by record and checks what a player relies
// on: the header's key and checksum, the METAHEADER's size, object count and largest
// record, every record inside the file, objects created in the lowest free slot, selected
// and deleted only while they exist, SAVEDC and RESTOREDC balanced, and EOF last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace castflow::wmf::test {

struct WalkedMetafile {
  std::string error;  // empty when the file is sound
  int left = 0, top = 0, right = 0, bottom = 0, unitsPerInch = 0;
  int objects = 0;
  std::uint32_t largestRecord = 0;
  int windowWidth = 0, windowHeight = 0;
  std::vector<std::uint16_t> functions;  // record functions in order (EOF included)
  std::vector<int> polylineCounts;
  std::vector<std::pair<int, int>> polylineEnds;  // (first x, last x) of each polyline
  std::vector<std::string> texts;                 // EXTTEXTOUT strings (Windows-1252)
  std::vector<int> fontEscapements;
  std::vector<int> penWidths;
  int rectangles = 0, ellipses = 0, polygons = 0, images = 0, clips = 0;
  int maxCoordinate = 0;  // the largest absolute drawing coordinate
};

WalkedMetafile WalkMetafile(const std::string& bytes);

}  // namespace castflow::wmf::test
