#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/Subsystems.h"

namespace tessaly::runtime {
namespace {

// A name given twice would make the later one unreachable (lookups find the first), so every
// built-in function, variable and constant of every subsystem has a name of its own.
TEST(Subsystems, EveryBuiltinNameIsUniqueAcrossSubsystems) {
  Runtime rt;
  install(rt);
  std::map<std::string, std::string> seen;  // name -> what it is
  auto add = [&seen](const std::string& name, const std::string& kind) {
    const auto [it, fresh] = seen.emplace(name, kind);
    EXPECT_TRUE(fresh) << name << " is both a " << it->second << " and a " << kind;
  };
  for (std::int32_t i = 0; i < rt.functions.size(); ++i) add(rt.functions.at(i).name, "function");
  for (std::int32_t i = 0; i < rt.names.builtinCount(); ++i) add(rt.names.builtin(i)->name, "variable");
  for (const std::string& name : rt.constants.names()) add(name, "constant");
  EXPECT_GT(seen.size(), 1000u);
}

TEST(Subsystems, NamedSubsetInstallsInTableOrder) {
  Runtime rt;
  install(rt, {"motion", "graphics", "world"});
  ASSERT_EQ(rt.installed.size(), 3u);
  EXPECT_EQ(rt.installed[0]->name, "graphics");
  EXPECT_EQ(rt.installed[1]->name, "world");
  EXPECT_EQ(rt.installed[2]->name, "motion");
}

// Named subsets pick rows by name, so two rows may never share one.
TEST(Subsystems, EveryNameInTheTableIsDistinct) {
  std::map<std::string_view, int> names;
  for (const Subsystem* subsystem : subsystems()) EXPECT_EQ(++names[subsystem->name], 1) << subsystem->name;
}

}  // namespace
}  // namespace tessaly::runtime
