#pragma once
#include <string>

#include "base/CStream.h"

namespace tessaly::format {

// A game constant as the editor stores it: the value is code, evaluated when the game is prepared.
struct ConstantRecord {
  std::string name;
  std::string value;

  bool operator==(const ConstantRecord&) const = default;
};

void read(base::CStream& s, ConstantRecord& record);
void write(base::CStream& s, const ConstantRecord& record);

}  // namespace tessaly::format
