#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaly::base {

// Resources of one kind by index. A slot may be empty; the names live with the other resource
// names (a reference to that list), where code finds them as constants. Resources made at run
// time are named `prefix` + their index.
template <class T>
class ResourceSlots {
 public:
  ResourceSlots(std::vector<std::string>& names, const char* prefix) : names_(names), prefix_(prefix) {}
  ResourceSlots(const ResourceSlots&) = delete;
  ResourceSlots& operator=(const ResourceSlots&) = delete;

  bool exists(std::int64_t index) const { return get(index) != nullptr; }
  const T* get(std::int64_t index) const {
    if (index < 0 || index >= count()) return nullptr;
    return slots_[static_cast<std::size_t>(index)].get();
  }
  T* get(std::int64_t index) { return const_cast<T*>(std::as_const(*this).get(index)); }
  std::string name(std::int64_t index) const {  // "<undefined>" when absent
    if (!exists(index) || static_cast<std::size_t>(index) >= names_.size()) return "<undefined>";
    return names_[static_cast<std::size_t>(index)];
  }
  std::int32_t find(std::string_view name) const {  // -1 when no resource has it
    for (std::int32_t i = 0; i < count(); ++i)
      if (exists(i) && static_cast<std::size_t>(i) < names_.size() &&
          names_[static_cast<std::size_t>(i)] == name)
        return i;
    return -1;
  }
  std::int32_t count() const { return static_cast<std::int32_t>(slots_.size()); }

  // Fills the table from the game file's slots (name and optional record), making each
  // resource with `make`, which gives the resource or an owning pointer to it.
  template <class Slots, class Make>
  void load(const Slots& slots, Make&& make) {
    slots_.clear();
    names_.clear();
    for (const auto& slot : slots) {
      names_.push_back(slot.record ? slot.name : std::string());
      slots_.push_back(slot.record ? own(make(*slot.record)) : nullptr);
    }
  }
  // Appends `resource` under the run-time name; gives its index.
  std::int32_t add(T resource) { return add(std::make_unique<T>(std::move(resource))); }
  std::int32_t add(std::unique_ptr<T> resource) {
    const std::int32_t index = count();
    names_.resize(static_cast<std::size_t>(index));
    names_.push_back(prefix_ + std::to_string(index));
    slots_.push_back(std::move(resource));
    return index;
  }
  // Gives up the last slot again (a load into a new resource failed).
  void dropLast() {
    if (slots_.empty()) return;
    slots_.pop_back();
    names_.resize(slots_.size());
  }
  // Puts `resource` into slot `index` (within the table), whether it was empty or not; a slot
  // that was empty gets the run-time name.
  void assign(std::int64_t index, T resource) {
    if (index < 0 || index >= count()) return;
    const auto i = static_cast<std::size_t>(index);
    if (i >= names_.size()) names_.resize(i + 1);
    if (!slots_[i]) names_[i] = prefix_ + std::to_string(index);
    put(index, std::make_unique<T>(std::move(resource)));
  }
  // Puts `resource` into slot `index` (within the table) and leaves its name as it is.
  void put(std::int64_t index, std::unique_ptr<T> resource) {
    if (index >= 0 && index < count()) slots_[static_cast<std::size_t>(index)] = std::move(resource);
  }
  // Empties the slot; its name stays, as some kinds keep it.
  bool remove(std::int64_t index) {
    if (!exists(index)) return false;
    slots_[static_cast<std::size_t>(index)].reset();
    return true;
  }
  // Empties the slot and forgets its name, as objects, time lines and sounds do.
  bool discard(std::int64_t index) {
    if (!remove(index)) return false;
    forgetName(index);
    return true;
  }
  void forgetName(std::int64_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < names_.size()) names_[static_cast<std::size_t>(index)].clear();
  }

 private:
  static std::unique_ptr<T> own(std::unique_ptr<T> resource) { return resource; }
  static std::unique_ptr<T> own(T&& resource) { return std::make_unique<T>(std::move(resource)); }

  std::vector<std::unique_ptr<T>> slots_;
  std::vector<std::string>& names_;
  std::string prefix_;
};

}  // namespace tessaly::base
