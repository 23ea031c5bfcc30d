#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace tessaly::base {

// The run-time id table every kind of run-time object uses: ids are slot positions, a create takes the
// lowest empty slot (so a destroyed id comes back with the next create) or appends one.
template <class T>
class IdTable {
 public:
  template <class... Args>
  std::int32_t create(Args&&... args) {
    std::size_t id = lowestFree_;
    while (id < slots_.size() && slots_[id]) ++id;
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    if (id == slots_.size())
      slots_.push_back(std::move(made));
    else
      slots_[id] = std::move(made);
    lowestFree_ = id + 1;
    return static_cast<std::int32_t>(id);
  }

  // False when the id names no structure.
  bool destroy(std::int64_t id) {
    if (!find(id)) return false;
    const auto slot = static_cast<std::size_t>(id);
    slots_[slot].reset();
    if (slot < lowestFree_) lowestFree_ = slot;
    return true;
  }

  // One past the highest id ever handed out: every live id lies below it.
  std::int32_t end() const { return static_cast<std::int32_t>(slots_.size()); }

  T* find(std::int64_t id) const {
    if (id < 0 || static_cast<std::uint64_t>(id) >= slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(id)].get();
  }

 private:
  std::vector<std::unique_ptr<T>> slots_;
  std::size_t lowestFree_ = 0;  // no empty slot lies below this one
};

}  // namespace tessaly::base
