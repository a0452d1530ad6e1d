#pragma once
// The application framework's typed arrays: CStringArray (CString elements),
// CDWordArray (DWORD) and CUIntArray (UINT), with the members callers use.
//
// Indexes and sizes are INT_PTR as in the framework's API. An index out of
// range does not fault: GetAt gives a default element (empty text, 0), SetAt
// and RemoveAt do nothing, InsertAt past the end appends (after growing the
// array with default elements up to the index). operator[] on a non-const
// array grows the array to hold the index (a negative index is taken as 0),
// so that a reference can always be handed out. SetSize with a negative size
// empties the array. Copies are deep (the elements are copied; CString
// elements share their characters until changed, see cstring.h).
//
// Header only; the elements live in a std::vector.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/types.h"

namespace platform {

template <class T, class ArgT = const T&>
class TypedArray {
 public:
  using ElementType = T;

  TypedArray() = default;
  TypedArray(const TypedArray&) = default;
  TypedArray(TypedArray&&) noexcept = default;
  TypedArray& operator=(const TypedArray&) = default;
  TypedArray& operator=(TypedArray&&) noexcept = default;

  INT_PTR GetSize() const noexcept { return static_cast<INT_PTR>(items_.size()); }
  INT_PTR GetCount() const noexcept { return GetSize(); }
  INT_PTR GetUpperBound() const noexcept { return GetSize() - 1; }
  bool IsEmpty() const noexcept { return items_.empty(); }

  // growBy is accepted for the framework's signature and not needed here.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    (void)growBy;
    items_.resize(newSize < 0 ? 0 : static_cast<size_t>(newSize));
  }
  void RemoveAll() noexcept { items_.clear(); }
  void FreeExtra() { items_.shrink_to_fit(); }

  T GetAt(INT_PTR index) const { return InRange(index) ? items_[static_cast<size_t>(index)] : T(); }
  void SetAt(INT_PTR index, ArgT value) {
    if (InRange(index)) items_[static_cast<size_t>(index)] = value;
  }
  // Grows the array with default elements up to the index, then sets it.
  void SetAtGrow(INT_PTR index, ArgT value) { Slot(index) = value; }
  T& ElementAt(INT_PTR index) { return Slot(index); }

  T& operator[](INT_PTR index) { return Slot(index); }
  T operator[](INT_PTR index) const { return GetAt(index); }

  // The elements, contiguous; null for an empty array.
  T* GetData() noexcept { return items_.empty() ? nullptr : items_.data(); }
  const T* GetData() const noexcept { return items_.empty() ? nullptr : items_.data(); }

  // Index of the new element.
  INT_PTR Add(ArgT value) {
    items_.push_back(value);
    return GetSize() - 1;
  }
  // Appends the other array's elements; returns the index of the first one.
  INT_PTR Append(const TypedArray& other) {
    const INT_PTR first = GetSize();
    if (&other == this) {
      const std::vector<T> copy = items_;
      items_.insert(items_.end(), copy.begin(), copy.end());
    } else {
      items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    }
    return first;
  }
  void Copy(const TypedArray& other) {
    if (&other != this) items_ = other.items_;
  }

  // `count` copies of the value at the index (count below 1: nothing).
  void InsertAt(INT_PTR index, ArgT value, INT_PTR count = 1) {
    if (count < 1) return;
    if (index < 0) index = 0;
    if (index > GetSize()) items_.resize(static_cast<size_t>(index));
    const T copy = value;  // the value may be one of our elements
    items_.insert(items_.begin() + index, static_cast<size_t>(count), copy);
  }
  // The other array's elements at the index.
  void InsertAt(INT_PTR index, const TypedArray* other) {
    if (!other || other->IsEmpty()) return;
    if (index < 0) index = 0;
    if (index > GetSize()) items_.resize(static_cast<size_t>(index));
    const std::vector<T> copy = other->items_;
    items_.insert(items_.begin() + index, copy.begin(), copy.end());
  }
  // Removes up to `count` elements from the index; nothing when the index is
  // out of range.
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (!InRange(index) || count < 1) return;
    const INT_PTR end = (count > GetSize() - index) ? GetSize() : index + count;
    items_.erase(items_.begin() + index, items_.begin() + end);
  }

  // Range-for support for C++ callers.
  typename std::vector<T>::iterator begin() noexcept { return items_.begin(); }
  typename std::vector<T>::iterator end() noexcept { return items_.end(); }
  typename std::vector<T>::const_iterator begin() const noexcept { return items_.begin(); }
  typename std::vector<T>::const_iterator end() const noexcept { return items_.end(); }

 private:
  bool InRange(INT_PTR index) const noexcept { return index >= 0 && index < GetSize(); }
  T& Slot(INT_PTR index) {
    if (index < 0) index = 0;
    if (index >= GetSize()) items_.resize(static_cast<size_t>(index) + 1);
    return items_[static_cast<size_t>(index)];
  }

  std::vector<T> items_;
};

}  // namespace platform

class CStringArray : public platform::TypedArray<CString, const CString&> {
 public:
  using TypedArray::TypedArray;
  // A text pointer works where a CString is taken (null: an empty text).
  INT_PTR Add(const TCHAR* text) { return TypedArray::Add(CString(text)); }
  INT_PTR Add(const CString& text) { return TypedArray::Add(text); }
};

class CDWordArray : public platform::TypedArray<DWORD, DWORD> {
 public:
  using TypedArray::TypedArray;
};

class CUIntArray : public platform::TypedArray<UINT, UINT> {
 public:
  using TypedArray::TypedArray;
};

// Object pointers; the array never deletes what it holds.
class CObject;
class CObArray : public platform::TypedArray<CObject*, CObject*> {
 public:
  using TypedArray::TypedArray;
};
