#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Subsystems.h"
#include "functions/Functions.h"
#include "script/FunctionRegistry.h"
#include "runtime/Runtime.h"

namespace tessaly::functions {

// Records the message part of every error, without the action context in front of it, and
// chooses Ignore so the game would go on.
class RecordingErrorWindow : public script::ErrorWindow {
 public:
  bool showError(std::string_view message, bool) override {
    const auto at = message.rfind("\r\n\r\n");
    messages.emplace_back(at == std::string_view::npos ? message : message.substr(at + 4));
    return true;
  }
  std::vector<std::string> messages;
};

// An argument as a test writes it: int literals too, which RValue alone finds ambiguous.
struct Arg {
  Arg(int x) : value(static_cast<double>(x)) {}
  Arg(double x) : value(x) {}
  Arg(const char* s) : value(s) {}
  Arg(script::RValue v) : value(std::move(v)) {}
  script::RValue value;
};
using Args = std::initializer_list<Arg>;

// A fresh runtime with the general functions registered; functions are called by name, the way
// compiled code reaches them.
class FunctionFixture : public ::testing::Test {
 protected:
  FunctionFixture() {
    runtime::install(rt, {"general"});
    rt.errorWindow = &errors;
    rt.settings.displayErrors = true;
    rt.settings.writeErrors = false;
  }

  script::RValue call(std::string_view name, Args args = {}) {
    const std::int32_t id = rt.functions.find(name);
    if (id < 0) {
      ADD_FAILURE() << "not registered: " << name;
      return {};
    }
    const script::BuiltinFunction& f = rt.functions.at(id);
    const int argc = static_cast<int>(args.size());
    // Every call here uses the argument count the function is documented with.
    if (f.argumentCount != script::kAnyArgumentCount) {
      EXPECT_EQ(f.argumentCount, argc) << name;
    }
    std::array<script::RValue, script::kMaxArguments> slots;
    std::transform(args.begin(), args.end(), slots.begin(), [](const Arg& a) { return a.value; });
    script::Call c{rt, self, self, argc, slots.data()};
    script::RValue result;
    f.handler(c, result);
    return result;
  }
  double real(std::string_view name, Args args = {}) {
    const script::RValue v = call(name, args);
    EXPECT_TRUE(v.isReal()) << name;
    return v.real;
  }
  std::string text(std::string_view name, Args args = {}) {
    const script::RValue v = call(name, args);
    EXPECT_TRUE(v.isString()) << name;
    return v.str.str();
  }

  Runtime rt;
  RecordingErrorWindow errors;
  world::CInstance* self = nullptr;  // the calling instance, self and other alike
};

}  // namespace tessaly::functions
