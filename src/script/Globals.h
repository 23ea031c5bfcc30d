#pragma once
#include <cstdint>
#include <vector>

#include "base/CStream.h"
#include "script/CVariableList.h"

namespace tessaly::format {
struct GlobalsRecord;
}

namespace tessaly::script {

// The global variables with the flags that record which were declared with `globalvar`.
class Globals {
 public:
  Globals() { ResetGlobals(); }
  void ResetGlobals();
  void DeclareGlobal(std::int32_t id);
  bool IsDeclaredGlobal(std::int32_t id) const {
    const auto k = static_cast<std::int64_t>(id) - kFirstUserId;
    return k >= 0 && k < static_cast<std::int64_t>(declared_.size()) && declared_[static_cast<std::size_t>(k)];
  }

  CVariableList& list() { return list_; }
  const CVariableList& list() const { return list_; }

  // The globals as saved games store them.
  format::GlobalsRecord toRecord() const;
  void fromRecord(const format::GlobalsRecord& record);
  void SaveGlobals(base::CStream& s) const;
  // False when the block or its variable list is of another version.
  bool LoadGlobals(base::CStream& s);

 private:
  static constexpr std::int32_t kFirstUserId = 100000;  // the user variable ids
  CVariableList list_;
  std::vector<bool> declared_;
};

}  // namespace tessaly::script
