// A list of strings that stores itself: as an XML element of a program setup file (.psa)
// and as a string array in the old binary form (.psu). Every module keeps its input file
// list in one.
//
// The .psa element carries the attributes "size" and "GrowBy" and one child "ArrayItem"
// per string, with the attributes "index" (0, 1, ...) and "value".
#pragma once

#include <string>
#include <vector>

#include "platform/xml/xml_nodes.h"

class CArchive;

class CExStringArray : public std::vector<std::string>, public TDWXML::IDocObj {
 public:
  // Empty, grow-by -1 (the default growth).
  CExStringArray() = default;
  // `size` empty strings; grow-by = growBy.
  CExStringArray(int size, int growBy);
  CExStringArray(const CExStringArray& other);
  // Copies the strings; the list keeps its own grow-by.
  CExStringArray& operator=(const CExStringArray& other);
  ~CExStringArray() override = default;

  // Same count and every string equal, case-sensitive. The grow-by is not compared.
  bool operator==(const CExStringArray& other) const;
  bool operator!=(const CExStringArray& other) const { return !(*this == other); }

  // The list operations the suite uses, with the class library's names.
  int GetSize() const { return static_cast<int>(size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return empty(); }
  // A copy of entry i; an empty string for an index outside the list.
  std::string GetAt(int i) const;
  void SetAt(int i, const std::string& text);
  // Appends text and returns its index.
  int Add(const std::string& text);
  void InsertAt(int i, const std::string& text);
  void RemoveAt(int i, int count = 1);
  void RemoveAll() { clear(); }
  // Resizes to newSize entries (new ones empty); a growBy other than -1 becomes the grow-by.
  void SetSize(int newSize, int growBy = -1);

  // The growth step recorded with the list (-1 = default). It is stored and compared by
  // nothing but the .psa form; memory is never reserved from it, since it comes from files.
  int GetGrowBy() const { return growBy_; }
  void SetGrowBy(int growBy) { growBy_ = growBy; }

  // .psa form. Read stops at the first entry it cannot read; later entries stay empty.
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;

  // .psu form: the archive's string array (a count, then the strings), both directions.
  // A truncated archive throws castflow::ArchiveException and leaves the list as it was.
  void Serialize(CArchive& ar);

 private:
  int growBy_ = -1;
};
