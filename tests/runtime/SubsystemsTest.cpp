#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/Subsystems.h"

namespace tessaly::runtime {
namespace {

// A name given twice would make the later one unreachable (lookups find the first), so every
// built-in function has a name of its own, and so has every built-in variable and constant, which
// code names in the same way. (A function may share its name with a variable: `path_scale` is both.)
TEST(Subsystems, EveryBuiltinNameIsUniqueAcrossSubsystems) {
  Runtime rt;
  installAll(rt);
  auto unique = [](std::map<std::string, std::string>& seen, const std::string& name,
                   const std::string& kind) {
    const auto [it, fresh] = seen.emplace(name, kind);
    EXPECT_TRUE(fresh) << name << " is both a " << it->second << " and a " << kind;
  };
  std::map<std::string, std::string> functions, values;
  for (std::int32_t i = 0; i < rt.functions.size(); ++i)
    unique(functions, rt.functions.at(i).name, "function");
  for (std::int32_t i = 0; i < rt.names.builtinCount(); ++i)
    unique(values, rt.names.builtin(i)->name, "variable");
  for (const std::string& name : rt.constants.names()) unique(values, name, "constant");
  EXPECT_GT(functions.size(), 800u);
  EXPECT_GT(values.size(), 400u);
}

// Preparation and shutdown go through the installed rows: every row once, in table order.
TEST(Subsystems, InstallAllInstallsEveryRowOnceInTableOrder) {
  Runtime rt;
  installAll(rt);
  const auto table = subsystems();
  ASSERT_EQ(rt.installed.size(), table.size());
  std::map<std::string_view, int> names;
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(rt.installed[i], table[i]);
    EXPECT_EQ(++names[table[i]->name], 1) << table[i]->name;
  }
}

}  // namespace
}  // namespace tessaly::runtime
