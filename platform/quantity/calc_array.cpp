/*
 * Implements an owning, ordered list of variable objects with deep copying, comparison and lookup.
 * Add and InsertAt refuse null and Truncate only shrinks, so the loops can dereference elements
 * without a check. Pointers from GetAt and the Find functions stay owned by the array and dangle
 * once it deletes that element.
 */
#include "platform/quantity/calc_array.h"

#include <algorithm>
#include <initializer_list>

CCalcArray& CCalcArray::operator=(const CCalcArray& other) {
  if (this == &other) return *this;
  // Cloning into a local first means an exception from Clone or the allocation leaves this array
  // as it was; after the swap the old objects are deleted along with the local.
  std::vector<std::unique_ptr<CCalc>> copy;
  copy.reserve(other.items_.size());
  for (const auto& calc : other.items_) copy.push_back(calc->Clone());
  items_.swap(copy);
  return *this;
}

CCalc* CCalcArray::GetAt(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

int CCalcArray::Add(std::unique_ptr<CCalc> calc) {
  if (!calc) return -1;
  items_.push_back(std::move(calc));
  return GetSize() - 1;
}

void CCalcArray::InsertAt(int index, std::unique_ptr<CCalc> calc) {
  if (!calc) return;
  index = std::clamp(index, 0, GetSize());
  items_.insert(items_.begin() + index, std::move(calc));
}

void CCalcArray::RemoveAt(int index) {
  if (index < 0 || index >= GetSize()) return;
  items_.erase(items_.begin() + index);
}

void CCalcArray::Truncate(int size) {
  if (size < 0) size = 0;
  if (size < GetSize()) items_.resize(static_cast<std::size_t>(size));
}

std::unique_ptr<CCalc> CCalcArray::Detach(int index) {
  if (index < 0 || index >= GetSize()) return nullptr;
  std::unique_ptr<CCalc> calc = std::move(items_[static_cast<std::size_t>(index)]);
  // The move left a null pointer in this slot, so the slot has to go too.
  items_.erase(items_.begin() + index);
  return calc;
}

void Empty(CCalcArray& array) { array.RemoveAll(); }

void Assign(CCalcArray& dst, const CCalcArray& src) { dst = src; }

bool CalcObjectsEqual(const CCalc& a, const CCalc& b) {
  return a.GetCalcID() == b.GetCalcID() && a.GetOrdinal() == b.GetOrdinal() &&
         a.GetUnitID() == b.GetUnitID();
}

bool CalcObjectsAreSameType(const CCalc& a, const CCalc& b) {
  return a.GetCalcID() == b.GetCalcID() && a.GetOrdinal() == b.GetOrdinal();
}

bool operator==(const CCalcArray& a, const CCalcArray& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i) {
    const CCalc& x = *a.GetAt(i);
    const CCalc& y = *b.GetAt(i);
    if (!CalcObjectsEqual(x, y) || x.GetName() != y.GetName() ||
        x.GetParameters() != y.GetParameters()) {
      return false;
    }
  }
  return true;
}

bool operator!=(const CCalcArray& a, const CCalcArray& b) { return !(a == b); }

CCalc* FindCalc(const CCalcArray& array, int calcId, int ordinal) {
  for (const auto& calc : array) {
    if (calc->GetCalcID() == calcId && (ordinal < 0 || calc->GetOrdinal() == ordinal)) {
      return calc.get();
    }
  }
  return nullptr;
}

CCalc* FindPressureCalc(const CCalcArray& array) {
  // Preference follows this id list, not array position: an array holding 95 and then 65 yields
  // 65.
  for (int id : {64, 65, 67, 95}) {
    if (CCalc* calc = FindCalc(array, id, 0)) return calc;
  }
  return nullptr;
}

// A negative which matches any ordinal, because FindCalc treats it so.
CCalc* FindTempCalc(const CCalcArray& array, int which) {
  for (int id : {115, 81, 116, 97}) {
    if (CCalc* calc = FindCalc(array, id, which)) return calc;
  }
  return nullptr;
}

// The clone is complete before dst's old object is deleted, so src may be that very object.
void CopyCalcObject(std::unique_ptr<CCalc>& dst, const CCalc& src) { dst = src.Clone(); }
