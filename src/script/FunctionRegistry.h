#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/RValue.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::script {

class CInstance;

inline constexpr int kMaxArguments = 16;
inline constexpr int kAnyArgumentCount = -1;

// Function ids in call nodes: built-ins by registry position, then scripts and extension functions.
inline constexpr std::int32_t kScriptFunctionBase = 100000;
inline constexpr std::int32_t kExtensionFunctionBase = 500000;

// What a built-in function gets: the calling context's instances, the number of arguments given
// and sixteen argument values (those beyond `argc` are real 0), or only `argc` of them for a
// function registered as reading only its arguments. `result` arrives as real 0. A handler
// reports its own errors (ReportActionError) and can never make the calling code fail.
struct Call {
  Runtime& rt;
  CInstance* self;
  CInstance* other;
  int argc;
  const RValue* args;
};
using BuiltinHandler = void (*)(Call& call, RValue& result);

// One row of a family's registration table.
struct FunctionSpec {
  const char* name;
  BuiltinHandler handler;
  int argumentCount;  // exact, or kAnyArgumentCount for 0 to 16
};

// How a family's handlers read their arguments.
enum class ArgumentReading {
  UpToSixteen,  // may read past argc and find real 0
  OnlyItsOwn,   // never past argc: compiled code then passes its own values without copying them
};

struct BuiltinFunction {
  std::string name;
  BuiltinHandler handler;
  int argumentCount;
  ArgumentReading reading;
};

// The built-in functions by registry position; filled once at start-up, family by family.
class FunctionRegistry {
 public:
  void RegisterFunction(std::string_view name, BuiltinHandler handler, int argumentCount,
                        ArgumentReading reading = ArgumentReading::UpToSixteen);
  void registerFamily(std::span<const FunctionSpec> family, ArgumentReading reading = ArgumentReading::UpToSixteen);
  // Registry position of the first function with that exact name, or -1.
  std::int32_t find(std::string_view name) const;
  const BuiltinFunction& at(std::int32_t id) const { return functions_[static_cast<std::size_t>(id)]; }
  std::int32_t size() const { return static_cast<std::int32_t>(functions_.size()); }

 private:
  std::vector<BuiltinFunction> functions_;
};

}  // namespace tessaly::script
