#pragma once
#include <cstddef>
#include <new>
#include <span>
#include <utility>

#include "script/RValue.h"

namespace tessaly::datastructures {

// A row of values that grows by reallocating its storage. A value holds no pointer into itself,
// so its bytes can move without running its move and destructor: growing copies bytes at most,
// and a large row's pages are usually remapped rather than copied and faulted in afresh. Long
// lists built one value at a time spend most of their time growing otherwise.
class ValueArray {
 public:
  ValueArray() = default;
  ValueArray(const ValueArray& other);
  ValueArray(ValueArray&& other) noexcept { swap(other); }
  ValueArray& operator=(ValueArray other) noexcept {
    swap(other);
    return *this;
  }
  ~ValueArray();

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  script::RValue& operator[](std::size_t i) { return data_[i]; }
  const script::RValue& operator[](std::size_t i) const { return data_[i]; }
  operator std::span<const script::RValue>() const { return {data_, size_}; }

  void push_back(script::RValue value) {
    if (size_ == capacity_) [[unlikely]]
      reserve(size_ + 1);
    new (data_ + size_) script::RValue(std::move(value));
    ++size_;
  }
  void insert(std::size_t pos, script::RValue value);  // before pos, pos <= size
  void erase(std::size_t pos);
  void clear();
  // Room for at least `count` values; growing at least doubles, so adding stays amortised O(1).
  void reserve(std::size_t count);

 private:
  void swap(ValueArray& other) noexcept;

  script::RValue* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace tessaly::datastructures
