#include <gtest/gtest.h>

#include <fstream>

#include "e2e/Tessaly.h"

using namespace tessaly;
using e2e::runTessaly;

namespace {

void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A font the project gives only by face and size is rendered by the builder exactly as the
// runner renders the same font made with font_add.
TEST(TextGame, AProjectFontMeasuresLikeTheSameFontMadeAtRunTime) {
  e2e::Scratch dir("fonts");
  const auto project = dir.path / "project";
  write(project / "fonts/fnt_big.json", R"({"size": 20, "last": 127})");
  write(project / "rooms/room_main.json", R"({"creationCode": {"file": "room_main/creation.tsl"}})");
  write(project / "rooms/room_main/creation.tsl", R"(
    draw_set_font(fnt_big); a = string_width('Hello'); h = string_height('a#b');
    f = font_add('Arial', 20, 0, 0, 32, 127); draw_set_font(f);
    show_debug_message(font_get_fontname(fnt_big) + ' ' + string(a == string_width('Hello')) + ' ' + string(a > 50)
                       + ' ' + string(h == 2 * string_height('a')) + ' ' + font_get_name(f));
    draw_set_font(-1); show_debug_message(string(string_width('')) + ' ' + string(string_width(2.5) == string_width('2.50')));
    game_end();
  )");
  write(project / "game.json", R"({"roomOrder": ["room_main"]})");

  const auto run = runTessaly("run --headless --steps 3 " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "Arial 1 1 1 __newfont1\n1 1\n");
}

}  // namespace
