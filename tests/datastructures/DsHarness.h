#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Subsystems.h"
#include "datastructures/DataStructures.h"
#include "runtime/Runtime.h"

namespace tessaly::datastructures::test {

using script::RValue;

inline constexpr std::string_view kNoSuch = "Data structure with index does not exist.";

// Keeps every error the handlers report; Ignore is chosen so nothing turns fatal.
class RecordingErrors : public script::ErrorWindow {
 public:
  bool showError(std::string_view message, bool) override {
    shown.emplace_back(message);
    return true;
  }
  std::vector<std::string> shown;
};

// An argument as a test writes it: any number (a literal 0 included), a text or a value.
struct Arg {
  Arg(int v) : value(static_cast<double>(v)) {}
  Arg(double v) : value(v) {}
  Arg(const char* v) : value(v) {}
  Arg(std::string_view v) : value(script::RString(v)) {}
  Arg(const std::string& v) : value(script::RString(v)) {}
  Arg(RValue v) : value(std::move(v)) {}
  RValue value;
};

// A fresh runtime with the ds_ functions installed, called through the registry as compiled
// code would call them.
class DsTest : public ::testing::Test {
 protected:
  DsTest() {
    runtime::install(rt, {"data structures"});
    rt.errorWindow = &errors;
  }

  RValue call(std::string_view name, std::initializer_list<Arg> args = {}) {
    std::vector<RValue> values;
    for (const Arg& a : args) values.push_back(a.value);
    return call(name, std::span<const RValue>(values));
  }
  RValue call(std::string_view name, std::span<const RValue> args) {
    const std::int32_t id = rt.functions.find(name);
    if (id < 0) {
      ADD_FAILURE() << "no function " << name;
      return {};
    }
    const script::BuiltinFunction& f = rt.functions.at(id);
    EXPECT_EQ(f.argumentCount, static_cast<int>(args.size())) << name;
    // Every ds_ function reads only its own arguments: a value past them would show in a result.
    EXPECT_EQ(f.reading, script::ArgumentReading::OnlyItsOwn) << name;
    RValue slots[script::kMaxArguments];
    std::fill(std::copy(args.begin(), args.end(), slots), std::end(slots), RValue(12345.0));
    script::Call c{rt, nullptr, nullptr, static_cast<int>(args.size()), slots};
    RValue result;
    f.handler(c, result);
    return result;
  }
  double real(std::string_view name, std::initializer_list<Arg> args = {}) {
    const RValue r = call(name, args);
    EXPECT_TRUE(r.isReal()) << name << " gave a string";
    return r.real;
  }
  std::string text(std::string_view name, std::initializer_list<Arg> args = {}) {
    const RValue r = call(name, args);
    EXPECT_TRUE(r.isString()) << name << " gave a real";
    return r.str.str();
  }

  // Which reports ended with the missing-structure message, and whether any other came.
  int missingReports() const {
    int n = 0;
    for (const std::string& m : errors.shown) n += m.ends_with(kNoSuch) ? 1 : 0;
    return n;
  }

  Runtime rt;
  RecordingErrors errors;
};

// How a value reads in expectations: reals as numbers, strings quoted.
inline std::string show(const RValue& v) {
  if (v.isString()) return "\"" + v.str.str() + "\"";
  std::ostringstream s;
  s << v.real;
  return s.str();
}

}  // namespace tessaly::datastructures::test
