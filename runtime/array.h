// Arrays numbered from 1, as every caller counts; a bad index is the fatal
// run-time error (code 1 above the count, 4 below 1).
#pragma once
#include <utility>
#include <vector>

#include "runtime/fatal.h"

template <class T>
class Array {
 public:
  Array() = default;
  Array(std::initializer_list<T> items) : items_(items) {}

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  void Add(T item) { items_.push_back(std::move(item)); }
  void Clear() { items_.clear(); }
  void Resize(int n) { items_.resize(n > 0 ? n : 0); }

  T& operator[](int index) { return items_[Check(index)]; }
  const T& operator[](int index) const { return items_[Check(index)]; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<T>& Items() const { return items_; }

 private:
  size_t Check(int index) const {
    if (index < 1) FatalError(kFatalIndexBelowOne);
    if (index > Count()) FatalError(kFatalIndexAboveCount);
    return static_cast<size_t>(index - 1);
  }
  std::vector<T> items_;
};

// Every member back to its zero value; the count stays.
template <class T>
void ZeroArray(Array<T>& a) {
  for (T& m : a) m = T();
}
