/*
 * Checks particles, effects and room transitions through the frames of headless runs. One room
 * holds a white instance at depth 0 on the left, two particle systems at different depths, and
 * effects above and below the instance. The frame of step 3 is checked for positions and for which
 * layer covers which. A second project switches rooms every step with each transition kind. Its
 * saved frames are checked at the start, the middle and the end of each transition.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/GameFiles.h"
#include "e2e/Tessaly.h"
#include "platform/PictureFile.h"

using namespace tessaly;
using e2e::pixelAt;
using e2e::runTessaly;
using e2e::write;

namespace {

constexpr std::uint32_t kBlack = 0, kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000;

// Takes one byte of a 0x00BBGGRR colour: shift 0 is red, 8 green and 16 blue.
std::uint32_t channel(std::uint32_t colour, int shift) {
  return (colour >> shift) & 0xFF;
}

// Particles with every range collapsed move, colour and die where the game says; an instance
// covers the left of the room at depth 0, between a system at depth 0 (drawn first) and one
// in front of it, and effects go above and below it.
TEST(ParticleGame, DeterministicParticlesAndEffectsByDepth) {
  e2e::Scratch dir("particles");
  const auto project = dir.path / "project";
  // The rectangle covers x 0..99 over the whole height, so points left of 100 test what is drawn
  // over or under it.
  write(
      project / "objects/obj_wall.json",
      R"({"depth": 0, "events": {"draw": "draw_set_color(c_white); draw_rectangle(0, 0, 99, 239, false);"}})");
  // Every range has equal ends, so each particle is red, moves 2 pixels straight down each step
  // and lives 4 steps. The front system sits at depth -10, and back keeps its default. Of the
  // pairs created, the one at x 50 or 60 lands on the instance and the one at x 150 or 160 lands
  // beside it.
  write(project / "rooms/room_main.json", R"({"width": 320, "height": 240, "color": "#000000",
    "creationCode": ")"
                                          "t = part_type_create(); "
                                          "part_type_shape(t, pt_shape_pixel); "
                                          "part_type_color1(t, c_red); "
                                          "part_type_speed(t, 2, 2, 0, 0); "
                                          "part_type_direction(t, 270, 270, 0, 0); "
                                          "part_type_life(t, 4, 4); "
                                          "front = part_system_create(); "
                                          "part_system_depth(front, -10); "
                                          "part_particles_create(front, 150, 10, t, 1); "
                                          "part_particles_create(front, 50, 10, t, 1); "
                                          "back = part_system_create(); "
                                          "part_particles_create(back, 60, 100, t, 1); "
                                          "part_particles_create(back, 160, 100, t, 1); "
                                          "show_debug_message(string(part_particles_count(front))); "
                                          "effect_create_above(ef_flare, 30, 200, 2, c_red); "
                                          "effect_create_below(ef_flare, 70, 200, 2, c_red); "
                                          "effect_create_below(ef_flare, 200, 200, 2, c_blue); "
                                          R"(",
    "instances": [{"object": "obj_wall"}]})");
  write(project / "game.json", R"({"roomOrder": ["room_main"]})");

  // A fixed seed keeps the run repeatable, and the frame of step 3 is saved.
  const auto run =
      runTessaly("run --headless --seed 3 --steps 5 --screenshot 3:" + dir / "frame.png " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;
  // front received two particles, so part_particles_count prints 2.
  EXPECT_EQ(run.output, "2\n");
  const auto shot = platform::loadPictureFile(dir / "frame.png");
  ASSERT_TRUE(shot);
  struct Point {
    int x, y;
    std::uint32_t colour;
    const char* what;
  };
  for (const Point& p : {
           // Starting at y 10, three steps of 2 reach y 16.
           Point{150, 16, kRed, "three steps of 2 downwards"},
           Point{150, 14, kBlack, "not where it was a step before"},
           Point{50, 16, kRed, "the front system covers the instance"},
           Point{60, 106, kWhite, "the system at the instance's depth is drawn before it"},
           Point{160, 106, kRed, "and shows where the instance is not"},
           Point{70, 200, kWhite, "an effect below the instance, hidden"},
       })
    EXPECT_EQ(pixelAt(*shot, p.x, p.y), p.colour) << p.what;
  // The flare's middle is fully bright; turned and filtered it stays close to the effect's colour,
  // above the instance and below it in the open.
  const std::uint32_t above = pixelAt(*shot, 30, 200);
  // At least 200 red and at most 80 green: a red effect on top stays mostly red despite the white
  // below.
  EXPECT_GT(channel(above, 0), 200u);
  EXPECT_LT(channel(above, 8), 80u);
  // The blue flare at x 200 has no instance over it.
  const std::uint32_t open = pixelAt(*shot, 200, 200);
  EXPECT_GT(channel(open, 16), 200u);
  EXPECT_LT(channel(open, 0), 30u);
}

// Two rooms, red and blue; an object changes the room every step with transition kinds 1 to 21
// in turn, two steps each: every transition presents three frames (f = 0, 0.5, 1) after the
// first room's frame.
TEST(ParticleGame, TransitionFramesOfEveryKind) {
  e2e::Scratch dir("transitions");
  const auto project = dir.path / "project";
  // Each step sets the next kind and moves to the other room until all 21 kinds are used, and
  // global.kind starts at 1 in room_red's creation code.
  write(project / "objects/obj_flip.json", R"({"events": {"step":
    "if (global.kind <= 21) { transition_kind = global.kind; global.kind += 1; if (room == room_red) room_goto(room_blue) else room_goto(room_red); }"}})");
  write(project / "rooms/room_red.json",
        R"({"width": 320, "height": 240, "color": "#FF0000", "persistent": true,
    "creationCode": "global.kind = 1; transition_steps = 2;", "instances": [{"object": "obj_flip"}]})");
  write(project / "rooms/room_blue.json", R"({"width": 320, "height": 240, "color": "#0000FF",
    "instances": [{"object": "obj_flip"}]})");
  write(project / "game.json", R"({"roomOrder": ["room_red", "room_blue"]})");
  const auto frames = dir.path / "frames";
  // --frames writes each presented frame into the folder as a numbered PNG.
  const auto run =
      runTessaly("run --headless --steps 23 --frames " + frames.string() + " " + project.string());
  ASSERT_EQ(run.status, 0) << run.output;

  auto frame = [&](int kind, int index) {
    char name[16];
    // The first room's frame comes first, then 3 frames per kind. For example, kind 1 index 0 is
    // 000002.png and kind 21 index 2 is 1 + 60 + 2 + 1, giving 000064.png.
    std::snprintf(name, sizeof name, "%06d.png", 1 + 3 * (kind - 1) + index + 1);
    auto picture = platform::loadPictureFile((frames / name).string());
    EXPECT_TRUE(picture) << name;
    return picture;
  };
  for (int kind = 1; kind <= 21; ++kind) {
    // Odd kinds go from red to blue, even ones back.
    const std::uint32_t a = kind % 2 ? kRed : kBlue, b = kind % 2 ? kBlue : kRed;
    const auto last = frame(kind, 2);
    ASSERT_TRUE(last);
    // Corners, centre and a point near the lower left must all show the new room once the
    // transition ends.
    for (auto [x, y] : {std::pair{0, 0}, {319, 239}, {160, 120}, {5, 230}})
      EXPECT_EQ(pixelAt(*last, x, y), b) << "kind " << kind << " ends on the new room at " << x << "," << y;
    // The starting frame's centre is checked only for kinds below 10, 14 to 17, 20 and 21.
    if (kind < 10 || (kind > 13 && kind != 18 && kind != 19)) {
      const auto first = frame(kind, 0);
      ASSERT_TRUE(first);
      EXPECT_EQ(pixelAt(*first, 160, 120), a) << "kind " << kind << " starts on the old room";
    }
  }
  struct Middle {
    int kind, x, y;
    std::uint32_t colour;
  };
  // Odd kinds go from red to blue, so the new room is blue exactly when the kind is odd.
  auto colourOf = [](int kind, bool newRoom) { return (kind % 2 == 1) == newRoom ? kBlue : kRed; };
  for (const Middle& m : {
           Middle{1, 10, 120, colourOf(1, true)},
           Middle{1, 310, 120, colourOf(1, false)},
           Middle{2, 10, 120, colourOf(2, false)},
           Middle{2, 310, 120, colourOf(2, true)},
           Middle{3, 160, 10, colourOf(3, true)},
           Middle{3, 160, 230, colourOf(3, false)},
           Middle{4, 160, 10, colourOf(4, false)},
           Middle{4, 160, 230, colourOf(4, true)},
           Middle{5, 160, 120, colourOf(5, true)},
           Middle{5, 10, 10, colourOf(5, false)},
           Middle{6, 10, 120, colourOf(6, true)},
           Middle{6, 310, 120, colourOf(6, false)},
           Middle{15, 10, 120, colourOf(15, false)},
           Middle{15, 310, 120, colourOf(15, true)},
           Middle{18, 160, 120, colourOf(18, true)},
           Middle{18, 5, 5, colourOf(18, false)},
           Middle{21, 160, 120, kBlack},
       }) {
    const auto mid = frame(m.kind, 1);
    ASSERT_TRUE(mid);
    EXPECT_EQ(pixelAt(*mid, m.x, m.y), m.colour) << "kind " << m.kind << " halfway at " << m.x << "," << m.y;
  }
  // The cross-fade halfway mixes both rooms.
  const auto fade = frame(20, 1);
  ASSERT_TRUE(fade);
  const std::uint32_t mixed = pixelAt(*fade, 160, 120);
  // Both the red and the blue channel sit near 128, half of each room's colour, within a tolerance
  // of 2.
  EXPECT_NEAR(channel(mixed, 0), 128, 2);
  EXPECT_NEAR(channel(mixed, 16), 128, 2);
}

}  // namespace
