/*
 * End-to-end tests that drive the tessaly program through runTessaly, which runs it in a shell
 * with standard error merged into the output and returns the exit status and the text. Each test
 * makes its files in its own Scratch folder, then builds or runs games headless for a fixed number
 * of steps. The tests check status codes, printed messages, screenshots read back with
 * loadPictureFile, or the bytes of built game files. A built game is only run after its build
 * succeeded, so those tests stop with ASSERT on a failed build.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"
#include "platform/PictureFile.h"

using namespace tessaly;
using e2e::runTessaly;
using e2e::pixelAt;

namespace {

TEST(PlayGame, DemoBuildsAndPlaysHeadlessWithAScreenshot) {
  e2e::Scratch dir("demo");
  // Scratch's operator/ returns a std::string, and / binds tighter than +, so dir / "demo" is
  // joined by plain string concatenation; the source path needs .string() to do the same.
  const auto build = runTessaly("build " + (e2e::sourceDir() / "examples/demo").string() + " -o " + dir / "demo");
  ASSERT_EQ(build.status, 0) << build.output;
  // --screenshot takes step:file, so step 2 of the 3 steps is captured. The space after shot.png
  // is inside the literal and separates it from the game path.
  const auto run = runTessaly("run --headless --steps 3 --screenshot 2:" + dir / "shot.png " + dir / "demo");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto shot = platform::loadPictureFile(dir / "shot.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 640);
  EXPECT_EQ(shot->height, 480);
  EXPECT_EQ(pixelAt(*shot, 320, 240), 0x78DC3Cu) << "the ship in the middle of the view";
  EXPECT_EQ(pixelAt(*shot, 100, 38), 0x3246AAu) << "the row of brick tiles";
  int white = 0;
  // Counts pure white pixels in the 100 x 28 top-left corner. More than 20 means something white
  // was drawn there, without depending on the exact glyphs.
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 100; ++x) white += pixelAt(*shot, x, y) == 0xFFFFFFu;
  EXPECT_GT(white, 20) << "the score drawn as text";

  // Ninety steps fed with key input read from flight.txt, saving the frame of the last step.
  const auto flown = runTessaly("run --headless --steps 90 --screenshot 90:" + dir / "flown.png --input " +
                                (e2e::sourceDir() / "examples/demo/flight.txt").string() + " " + dir / "demo");
  ASSERT_EQ(flown.status, 0) << flown.output;
  const auto last = platform::loadPictureFile(dir / "flown.png");
  ASSERT_TRUE(last);
  // Only asserts that the centre pixel changed, which holds once the ship has left the centre by
  // step 90.
  EXPECT_NE(pixelAt(*last, 320, 240), 0x78DC3Cu) << "the arrow keys moved the ship";
}

TEST(PlayGame, ProjectFolderAndSingleFileRunWithoutABuildStep) {
  e2e::Scratch dir("direct");
  const auto project = runTessaly("run --headless --steps 2 " + (e2e::sourceDir() / "examples/demo").string());
  EXPECT_EQ(project.status, 0) << project.output;
  // In a single .tsl file, #define starts a script (here scr), as scr_add is called in the cases
  // below; run must accept the file directly with no build step.
  std::ofstream(dir / "one.tsl") << "a = 1\n#define scr\nreturn 2\n";
  const auto single = runTessaly("run --headless --steps 2 " + dir / "one.tsl");
  EXPECT_EQ(single.status, 0) << single.output;
}

TEST(PlayGame, BadGameFilesGiveTheLoadMessageAndStatus2) {
  e2e::Scratch dir("bad");
  ASSERT_EQ(runTessaly("build " + (e2e::sourceDir() / "examples/demo").string() + " -o " + dir / "demo").status, 0);
  const auto size = std::filesystem::file_size(dir / "demo");
  // The truncated copy keeps the head of a valid build but loses its last 100 bytes, so it is
  // expected to give the corrupted-data message rather than the not-a-game one.
  std::filesystem::copy_file(dir / "demo", dir / "truncated");
  std::filesystem::resize_file(dir / "truncated", size - 100);
  std::ofstream(dir / "notagame") << "hello";

  // One case per message: a cut build, a file that is not a game at all, and a path that does not
  // exist; each must exit with status 2.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {dir / "truncated", "Failed to load the game data. File seems corrupted."},
      {dir / "notagame", "Error: Not a valid game file."},
      {dir / "missing", "Error: Cannot read the game file."},
  };
  for (const auto& [file, message] : cases) {
    const auto run = runTessaly("run --headless " + file);
    EXPECT_EQ(run.status, 2) << file;
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
  }
}

TEST(PlayGame, UnpackThenBuildGivesTheSameGame) {
  e2e::Scratch dir("unpack");
  ASSERT_EQ(runTessaly("build " + (e2e::sourceDir() / "examples/demo").string() + " -o " + dir / "a").status, 0);
  const auto unpack = runTessaly("unpack " + dir / "a" + " -o " + dir / "project");
  ASSERT_EQ(unpack.status, 0) << unpack.output;
  ASSERT_EQ(runTessaly("build " + dir / "project" + " -o " + dir / "b").status, 0);
  std::ifstream a(dir / "a", std::ios::binary), b(dir / "b", std::ios::binary);
  // Compares the two builds byte for byte; {} is the end-of-stream iterator, so files of different
  // lengths also compare unequal.
  EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {}));
}

TEST(PlayGame, CommandLineErrorsAndHelp) {
  const auto help = runTessaly("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--screenshot N:FILE"), std::string::npos);
  // A non-numeric --steps value is a command-line error with status 2, the same status as a bad
  // game file.
  const auto bad = runTessaly("run --steps x game");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("bad value for --steps"), std::string::npos);
}

}  // namespace

namespace {

TEST(PlaySingleFile, OutputErrorsAndStatus) {
  struct Case {
    std::string code;
    int status;
    std::string output;
  };
  // Each case gives code, expected status and a piece of text the output must contain. Compile
  // errors in room code and unknown variables still exit with 0; only a script that fails to
  // compile gives 2. The last case expects empty text, which find matches at position 0, so it
  // checks only the status.
  const Case cases[] = {
      {"show_debug_message(\"sum \" + string(scr_add(2, 3)))\ngame_end()\n#define scr_add\nreturn argument0 + argument1\n",
       0, "sum 5\n"},
      {"x = 1 +\n", 0, "COMPILATION ERROR in creation code of room room0"},
      {"show_debug_message(zz)\nshow_debug_message(\"goes on\")\ngame_end()", 0, "Unknown variable zz"},
      {"a = 1\n#define broken\nreturn (\n", 2, "Failed to compile the scripts."},
      {"#define x\n", 0, ""},
  };
  e2e::Scratch dir("tsl");
  for (const Case& c : cases) {
    // The same game.tsl is overwritten for each case; the temporary ofstream closes and flushes at
    // the end of this statement, before the run starts.
    std::ofstream(dir / "game.tsl") << c.code;
    const auto run = runTessaly("run --headless --steps 3 " + dir / "game.tsl");
    EXPECT_EQ(run.status, c.status) << c.code << run.output;
    EXPECT_NE(run.output.find(c.output), std::string::npos) << c.code << run.output;
  }
}

}  // namespace

namespace {

TEST(PlaySingleFile, FixedSeedRepeatsTheRandomNumbers) {
  e2e::Scratch dir("seed");
  std::ofstream(dir / "dice.tsl") << "show_debug_message(string(irandom(1000000)) + string(random(1)))\ngame_end()";
  const auto first = runTessaly("run --headless --seed 7 " + dir / "dice.tsl");
  const auto second = runTessaly("run --headless --seed 7 " + dir / "dice.tsl");
  const auto other = runTessaly("run --headless --seed 8 " + dir / "dice.tsl");
  EXPECT_EQ(first.status, 0);
  // The same seed must repeat the output exactly, and a different seed must change it.
  EXPECT_EQ(first.output, second.output);
  EXPECT_NE(first.output, other.output);
}

}  // namespace

namespace {

TEST(PlayBuiltGame, AGameStartedDirectlyPlaysItselfAndKeepsItsArguments) {
  e2e::Scratch dir("direct");
  std::ofstream(dir / "hello.tsl") << "show_debug_message(\"hello from the game\")\ngame_end()";
  ASSERT_EQ(runTessaly("build " + dir / "hello.tsl" + " -o " + dir / "hello").status, 0);
  // No display here: the offscreen driver stands in for one. The options belong to the game.
  const std::string command = "SDL_VIDEODRIVER=offscreen " + dir / "hello" + " --steps 1 2>&1";
  // popen is called directly because the built file is run on its own, not through the tessaly
  // program that runTessaly starts.
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0) << output;
  EXPECT_NE(output.find("hello from the game"), std::string::npos) << output;
}

}  // namespace
