/*
 * Keeps the global variable list beside a vector of flags marking which user ids were declared
 * with `globalvar`, indexed by id minus the user base, and carries both through a GlobalsRecord
 * for saved games. LoadGlobals reads the whole record before applying it, so a failed read leaves
 * the current globals unchanged.
 */
#include "script/Globals.h"

#include "format/FormatError.h"
#include "format/SavedGameRecord.h"
#include "script/VariableNames.h"

namespace tessaly::script {

namespace {
constexpr std::size_t kInitialFlags = 10000;
constexpr std::size_t kFlagGrowth = 1000;
}  // namespace

void Globals::ResetGlobals() {
  list_.Clear();
  declared_.assign(kInitialFlags, false);
}

void Globals::DeclareGlobal(std::int32_t id) {
  if (id < kUserVariableBase) return;  // the compiler refuses built-ins; nothing to flag
  const auto k = static_cast<std::size_t>(id - kUserVariableBase);
  // Grows past k by kFlagGrowth so that a run of new ids resizes once: k = 10000 on the initial
  // 10000 flags gives 11000.
  if (k >= declared_.size()) declared_.resize(k + kFlagGrowth, false);
  declared_[k] = true;
  list_.Declare(id);
}

format::GlobalsRecord Globals::toRecord() const { return {list_.toRecord(), declared_}; }

void Globals::fromRecord(const format::GlobalsRecord& record) {
  list_.fromRecord(record.list);
  declared_ = record.declared;
}

void Globals::SaveGlobals(base::CStream& s) const { format::write(s, toRecord()); }

bool Globals::LoadGlobals(base::CStream& s) {
  format::GlobalsRecord record;
  try {
    format::read(s, record);
  } catch (const format::FormatError&) {
    return false;  // another version
  }
  fromRecord(record);
  return true;
}

}  // namespace tessaly::script
