#include "datastructures/ValueArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace tessaly::datastructures {

namespace {
// Moving values as bytes is what makes the row cheap to grow: it holds as long as a value is a
// kind, a real and a string that is a single pointer to shared bytes.
static_assert(sizeof(script::RString) == sizeof(void*));

void* bytesOf(script::RValue* values) { return static_cast<void*>(values); }
}  // namespace

ValueArray::ValueArray(const ValueArray& other) {
  reserve(other.size_);
  for (std::size_t i = 0; i < other.size_; ++i) new (data_ + i) script::RValue(other.data_[i]);
  size_ = other.size_;
}

ValueArray::~ValueArray() {
  clear();
  std::free(bytesOf(data_));
}

void ValueArray::swap(ValueArray& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
}

void ValueArray::reserve(std::size_t count) {
  if (count <= capacity_) return;
  const std::size_t capacity = std::max(count, std::max<std::size_t>(2 * capacity_, 8));
  void* grown = std::realloc(bytesOf(data_), capacity * sizeof(script::RValue));
  if (!grown) throw std::bad_alloc();
  data_ = static_cast<script::RValue*>(grown);
  capacity_ = capacity;
}

void ValueArray::insert(std::size_t pos, script::RValue value) {
  reserve(size_ + 1);
  std::memmove(bytesOf(data_ + pos + 1), bytesOf(data_ + pos), (size_ - pos) * sizeof(script::RValue));
  new (data_ + pos) script::RValue(std::move(value));
  ++size_;
}

void ValueArray::erase(std::size_t pos) {
  data_[pos].~RValue();
  std::memmove(bytesOf(data_ + pos), bytesOf(data_ + pos + 1), (size_ - pos - 1) * sizeof(script::RValue));
  --size_;
}

void ValueArray::clear() {
  for (std::size_t i = 0; i < size_; ++i) data_[i].~RValue();
  size_ = 0;
}

}  // namespace tessaly::datastructures
