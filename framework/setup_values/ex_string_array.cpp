/*
 * Keeps a list of strings that can be edited by index, stored as a node tree and serialized to an
 * archive. The strings live in the vector base, and the grow-by number is carried beside them as a
 * stored value that does not affect how memory is allocated here. Index arguments outside the list
 * are tolerated by the editing methods, and the node methods stop at the first error and return
 * it.
 */
#include "framework/setup_values/ex_string_array.h"

#include <algorithm>

#include "platform/archive/archive.h"

namespace {

// A "size" beyond this is damage, not a list of input files: it is refused rather than
// allocated.
constexpr int kMaxItems = 1 << 20;

}  // namespace

CExStringArray::CExStringArray(int size, int growBy) : growBy_(growBy) { SetSize(size); }

CExStringArray::CExStringArray(const CExStringArray& other)
    : std::vector<std::string>(other), TDWXML::IDocObj(other), growBy_(other.growBy_) {}

// Assignment takes over the strings but keeps this list's own grow-by number, unlike the copy
// constructor.
CExStringArray& CExStringArray::operator=(const CExStringArray& other) {
  if (this != &other) static_cast<std::vector<std::string>&>(*this) = other;
  return *this;
}

bool CExStringArray::operator==(const CExStringArray& other) const {
  return static_cast<const std::vector<std::string>&>(*this) == static_cast<const std::vector<std::string>&>(other);
}

std::string CExStringArray::GetAt(int i) const {
  if (i < 0 || i >= GetSize()) return {};
  return (*this)[static_cast<std::size_t>(i)];
}

void CExStringArray::SetAt(int i, const std::string& text) {
  if (i >= 0 && i < GetSize()) (*this)[static_cast<std::size_t>(i)] = text;
}

int CExStringArray::Add(const std::string& text) {
  push_back(text);
  return GetSize() - 1;
}

// An index outside the list is moved to the nearer end, so a large one appends.
void CExStringArray::InsertAt(int i, const std::string& text) {
  if (i < 0) i = 0;
  if (i > GetSize()) i = GetSize();
  insert(begin() + i, text);
}

void CExStringArray::RemoveAt(int i, int count) {
  if (i < 0 || count <= 0 || i >= GetSize()) return;
  // The count is cut at the end of the list: RemoveAt(3, 10) on five items removes items 3 and 4.
  const int last = std::min(GetSize(), i + count);
  erase(begin() + i, begin() + last);
}

void CExStringArray::SetSize(int newSize, int growBy) {
  // -1 means that the grow-by number stays as it is.
  if (growBy != -1) growBy_ = growBy;
  resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0);
}

long CExStringArray::Write(TDWXML::COutputNode* node) {
  if (node == nullptr) return E_FAIL;
  long result = node->WriteAttr("size", GetSize());
  if (result == 0) result = node->WriteAttr("GrowBy", growBy_);
  for (int i = 0; result == 0 && i < GetSize(); ++i) {
    result = node->OpenChild("ArrayItem", i, "index");
    if (result != 0) break;
    result = node->WriteAttr("value", (*this)[static_cast<std::size_t>(i)]);
    // The child is closed even when writing its value failed, and the earlier error is the one
    // returned.
    const long closed = node->CloseChild();
    if (result == 0) result = closed;
  }
  return result;
}

long CExStringArray::Read(TDWXML::CInputNode* node) {
  if (node == nullptr) return E_FAIL;
  int count = 0;
  long result = node->ReadAttr("size", count);
  if (result == 0 && (count < 0 || count > kMaxItems)) {
    // The count goes back to 0 so that the resize below allocates nothing for a refused size.
    count = 0;
    result = E_FAIL;
  }
  if (result == 0) result = node->ReadAttr("GrowBy", growBy_);
  // Clearing first makes every item start empty. If reading stops part way, the list keeps its
  // full size, with empty strings from the failed item on.
  clear();
  SetSize(count);
  for (int i = 0; result == 0 && i < count; ++i) {
    result = node->OpenChild("ArrayItem", i, "index");
    if (result != 0) break;
    char buffer[TDWXML::TDW_STRING_BUFFER];
    result = node->ReadAttr("value", buffer, TDWXML::TDW_STRING_BUFFER);
    if (result == 0) (*this)[static_cast<std::size_t>(i)] = buffer;
    node->CloseChild();
  }
  return result;
}

// The archive holds the strings alone; the grow-by number is neither stored nor changed by
// loading.
void CExStringArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<const std::vector<std::string>&>(*this);
  } else {
    ar >> static_cast<std::vector<std::string>&>(*this);
  }
}
