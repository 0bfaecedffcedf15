// Calc arrays: the ordered lists of variables that setups and engine records hold. An
// array owns its objects; copies are deep (Assign).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/quantity/calc.h"

class CCalcArray {
 public:
  CCalcArray() = default;
  CCalcArray(const CCalcArray& other) { *this = other; }
  CCalcArray& operator=(const CCalcArray& other);  // deep copy
  CCalcArray(CCalcArray&&) noexcept = default;
  CCalcArray& operator=(CCalcArray&&) noexcept = default;
  ~CCalcArray() = default;

  int GetSize() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  // Element i, or nullptr for an index out of range.
  CCalc* GetAt(int index) const;
  CCalc* operator[](int index) const { return GetAt(index); }

  // Appends an object (the array takes it) and returns its index; null is ignored (-1).
  int Add(std::unique_ptr<CCalc> calc);
  // Inserts at index (clamped to the size).
  void InsertAt(int index, std::unique_ptr<CCalc> calc);
  // Deletes element i; an index out of range is ignored.
  void RemoveAt(int index);
  // Deletes the elements from index on.
  void Truncate(int size);
  // Deletes every element.
  void RemoveAll() { items_.clear(); }
  // Takes element i out of the array without deleting it.
  std::unique_ptr<CCalc> Detach(int index);

  void Swap(CCalcArray& other) noexcept { items_.swap(other.items_); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<CCalc>> items_;
};

// Deletes every object and empties the array.
void Empty(CCalcArray& array);
// dst becomes a deep copy of src (dst's old objects are deleted).
void Assign(CCalcArray& dst, const CCalcArray& src);

// Same variable: calculation id, ordinal and unit id.
bool CalcObjectsEqual(const CCalc& a, const CCalc& b);
// Same kind of variable from the same sensor, whatever its unit: calculation id and ordinal.
bool CalcObjectsAreSameType(const CCalc& a, const CCalc& b);

// Arrays are equal when they hold equal variables in the same order, with the same
// parameters and names: a setup whose array differs has changed.
bool operator==(const CCalcArray& a, const CCalcArray& b);
bool operator!=(const CCalcArray& a, const CCalcArray& b);

// The first element of that calculation id and ordinal (any ordinal when ordinal < 0).
CCalc* FindCalc(const CCalcArray& array, int calcId, int ordinal);
// The first pressure variable of ordinal 0, trying the ids 64, 65, 67 and 95 in that order.
CCalc* FindPressureCalc(const CCalcArray& array);
// The first temperature variable of ordinal `which` (0 primary, 1 secondary), trying the
// ids 115, 81, 116 and 97 in that order.
CCalc* FindTempCalc(const CCalcArray& array, int which);

// dst becomes a copy of src of src's own class (dst's old object is deleted).
void CopyCalcObject(std::unique_ptr<CCalc>& dst, const CCalc& src);
