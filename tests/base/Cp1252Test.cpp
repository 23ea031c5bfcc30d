#include "base/Cp1252.h"

#include <gtest/gtest.h>

using namespace tessaly::base;

TEST(Cp1252, ConvertsBothWaysAtTheEdges) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {"caf\xe9", "caf\xc3\xa9"},              // é
      {"\x80 5", "\xe2\x82\xac 5"},            // euro sign
      {"\x81", "\xc2\x81"},                    // undefined byte keeps its C1 control
  };
  for (const auto& [cp, utf8] : cases) {
    EXPECT_EQ(cp1252ToUtf8(cp), utf8);
    EXPECT_EQ(utf8ToCp1252(utf8), cp);
  }
  EXPECT_EQ(utf8ToCp1252("\xe4\xb8\xad"), "?");     // no byte for it
  EXPECT_EQ(utf8ToCp1252("a\xc3"), "a\xc3");        // truncated sequence kept as bytes
}
