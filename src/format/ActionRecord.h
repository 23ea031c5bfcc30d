#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/CStream.h"

namespace tessaly::format {

inline constexpr std::int32_t kActionRecordVersion = 440;
// The runner keeps an action's argument kinds and texts in arrays of this size.
inline constexpr std::int32_t kMaxActionArguments = 8;

// One action as the editor stored it, before preparation compiles its code and arguments.
// The member initialisers are the cleared state, which an action of another version keeps.
struct ActionRecord {
  std::int32_t libraryId = 0;
  std::int32_t actionId = 0;
  std::int32_t kind = 0;
  bool mayBeRelative = false;
  bool isQuestion = false;
  bool hasAppliesTo = false;
  std::int32_t executionType = 0;
  std::string functionName;
  std::string code;
  std::int32_t argumentCount = 0;
  std::vector<std::int32_t> argumentKinds;  // at most kMaxActionArguments
  std::int32_t appliesTo = -1;
  bool relative = false;
  std::vector<std::string> argumentTexts;  // at most kMaxActionArguments
  bool isNot = false;

  bool operator==(const ActionRecord&) const = default;
};

// From the version word on. A wrong version leaves the record cleared without failing; more than
// kMaxActionArguments argument kinds or texts throw format::FormatError.
void read(base::CStream& s, ActionRecord& record);
void write(base::CStream& s, const ActionRecord& record);

}  // namespace tessaly::format
