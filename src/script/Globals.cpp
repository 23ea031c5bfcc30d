#include "script/Globals.h"

#include "script/VariableNames.h"

namespace tessaly::script {

namespace {
constexpr std::int32_t kGlobalsVersion = 700;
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
  if (k >= declared_.size()) declared_.resize(k + kFlagGrowth, false);
  declared_[k] = true;
  list_.Declare(id);
}

void Globals::SaveGlobals(base::CStream& s) const {
  s.WriteInteger(kGlobalsVersion);
  list_.SaveToStream(s);
  s.WriteInteger(static_cast<std::int32_t>(declared_.size()));
  for (bool flag : declared_) s.WriteBoolean(flag);
}

bool Globals::LoadGlobals(base::CStream& s) {
  if (s.ReadInteger() != kGlobalsVersion) return false;
  if (!list_.LoadFromStream(s)) return false;
  const std::int32_t count = s.ReadInteger();
  std::vector<bool> flags;
  for (std::int32_t i = 0; i < count; ++i) flags.push_back(s.ReadBoolean());
  declared_ = std::move(flags);
  return true;
}

}  // namespace tessaly::script
