/*
 * Tests the command-line parser on the run, build, unpack and help commands. It checks both the
 * fields a well-formed command line fills in and the message each kind of misuse produces. The
 * parse helper wraps parseCommandLine so a test can either ignore the error text or collect it.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using tessaly::app::Command;
using tessaly::app::parseCommandLine;

namespace {

// The error text is copied out only when the caller passes somewhere to put it.
std::optional<Command> parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string e;
  auto c = parseCommandLine(args, e);
  if (error) *error = e;
  return c;
}

TEST(CommandLine, RunTakesOptionsTargetAndGameArguments) {
  // An option's value may follow as a separate word or be joined by "=". Everything after "--" is
  // passed to the game unparsed, so the trailing "--steps x" leaves steps at 30.
  auto c = parse({"run", "--headless", "--steps", "30", "--screenshot", "1:a.png", "--screenshot=30:b/c.png",
                  "--seed=7", "game", "--", "--steps", "x"});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, Command::Kind::Run);
  EXPECT_TRUE(c->run.headless);
  EXPECT_EQ(c->run.steps, 30);
  EXPECT_EQ(c->run.seed, 7u);
  ASSERT_EQ(c->run.screenshots.size(), 2u);
  // A screenshot value is a step before the colon and a file after it, so "30:b/c.png" gives step
  // 30 and file b/c.png.
  EXPECT_EQ(c->run.screenshots[1].step, 30);
  EXPECT_EQ(c->run.screenshots[1].file, "b/c.png");
  EXPECT_EQ(c->run.target, "game");
  EXPECT_EQ(c->run.gameArguments, (std::vector<std::string>{"--steps", "x"}));
}

TEST(CommandLine, UsageErrorsSayWhatIsWrong) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"run"}, "no game"},
      {{"run", "--steps"}, "needs a value"},
      {{"run", "--steps", "-3", "g"}, "bad value for --steps"},
      {{"run", "--steps", "ten", "g"}, "bad value for --steps"},
      {{"run", "--screenshot", "0:a.png", "g"}, "bad value for --screenshot"},
      {{"run", "--screenshot", "5", "g"}, "bad value for --screenshot"},
      {{"run", "--fast", "g"}, "unknown option --fast"},
      {{"run", "a", "b"}, "more than one game"},
      {{"build", "proj"}, "usage"},
      {{"unpack", "-o"}, "-o needs"},
      {{"play"}, "unknown command play"},
  };
  // Only a fragment of each message is required, so the wording around it may change without
  // breaking the test.
  for (const auto& [args, expected] : cases) {
    std::string error;
    EXPECT_FALSE(parse(args, &error)) << args[0];
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

TEST(CommandLine, BuildUnpackAndHelp) {
  auto b = parse({"build", "proj", "-o", "game"});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->kind, Command::Kind::Build);
  EXPECT_EQ(b->source, "proj");
  EXPECT_EQ(b->output, "game");
  auto u = parse({"unpack", "game", "--output", "dir"});
  ASSERT_TRUE(u);
  EXPECT_EQ(u->kind, Command::Kind::Unpack);
  // No arguments at all, a lone --help, and run --help all parse as the Help command.
  for (auto args : std::vector<std::vector<std::string>>{{}, {"--help"}, {"run", "--help"}})
    EXPECT_EQ(parse(args)->kind, Command::Kind::Help);
  EXPECT_NE(tessaly::app::usageText().find("--audio-out FILE"), std::string::npos);
}

}  // namespace
