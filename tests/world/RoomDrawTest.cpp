/*
 * Drives DrawRoom, FollowViews and the tile script functions against a recording graphics device
 * and checks what reaches it. The fixture registers a string function and adds one 16 x 16
 * background and a room. It installs FakeSprites, which has one device texture per image, and maps
 * each texture handle to a readable name so that draws() can report every draw as name@depth.
 * start() runs the game, builds the background textures and attaches the recording display. Tests
 * therefore edit the room record before start() and the running room after it. Drawn vertices sit
 * half a pixel left of and above their pixel corners, and the checks either undo or include that
 * half pixel.
 */
#include <gtest/gtest.h>

#include <map>

#include "WorldHarness.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingDevice.h"
#include "world/Instances.h"
#include "world/ParticleDrawing.h"
#include "world/RoomDraw.h"
#include "world/ViewFollowing.h"

namespace tessaly::world::testing {
namespace {

// Sprites with one texture per image, made on the device like the real ones.
struct FakeSprites : graphics::SpriteSource {
  // Holds one sprite's header and the device texture made for each of its images, in image order.
  struct Sprite {
    script::SpriteInfo view;
    std::vector<std::int32_t> textures;
  };
  // Keyed by sprite index. An index with no entry reads as no sprite, while texture() throws for
  // it through at().
  std::map<std::int32_t, Sprite> sprites;

  const script::SpriteInfo* sprite(std::int32_t index) const override {
    const auto found = sprites.find(index);
    return found == sprites.end() ? nullptr : &found->second.view;
  }
  std::int32_t texture(std::int32_t index, std::int64_t image) const override {
    const auto& textures = sprites.at(index).textures;
    const auto count = static_cast<std::int64_t>(textures.size());
    // The image index wraps into range in both directions. With 3 textures, image 4 gives 1, and
    // image -1 gives ((-1 % 3) + 3) % 3 = 2.
    return textures[static_cast<std::size_t>(((image % count) + count) % count)];
  }
  // Always answers nullptr; these sprites have no image records.
  const format::ImageRecord* image(std::int32_t, std::int64_t) const override { return nullptr; }
};

// Reports particle systems at fixed depths to DrawRoom and logs each drawAt call into a trace
// list.
struct Particles : ParticleDrawing {
  std::vector<double> depths;  // of the automatically drawn systems
  // Must be set before any drawAt call. The particle test points it at the harness trace, so
  // particle and instance draws interleave in one list.
  std::vector<std::string>* log = nullptr;
  // Returns the greatest listed depth strictly below the one asked for, or kNone when no listed
  // depth is below it.
  double largestDepthBelow(double depth) const override {
    double largest = kNone;
    for (double d : depths)
      if (d < depth && d > largest) largest = d;
    return largest;
  }
  // The depth is logged truncated to an int.
  void drawAt(Runtime&, double depth) override { log->push_back("particles " + std::to_string(int(depth))); }
};

// A game with one 16 x 16 background, a sprite "spr" (2 images of 8 x 8, origin 4, 4) and a
// sprite "cursor" (3 images), drawn on a recording device. Every draw is named by its texture.
struct RoomDrawTest : ::testing::Test {
  // Declared first, so it is built before a's initializer uses it and destroyed after the members
  // whose addresses it is given.
  Harness h;
  graphics::RecordingDevice device;
  FakeSprites sprites;
  RecordingDisplay display;
  // Maps a device texture handle to the name draws() prints. A handle missing from the map is
  // inserted with an empty name.
  std::map<graphics::TextureHandle, std::string> names;
  std::int32_t roomIndex = -1;
  // Object a is created while the fixture is constructed, before SetUp adds the room.
  std::int32_t a = h.object("a");

  graphics::Graphics& g() { return graphics::graphics(h.rt); }
  World& w() { return world(h.rt); }
  CRoom& room() { return *w().room; }
  format::RoomRecord& record() { return h.roomRecord(roomIndex); }

  void SetUp() override {
    // The script tests format depths and ids through string(), which converts its argument with
    // toInt32.
    h.rt.functions.RegisterFunction(
        "string",
        [](script::Call& c, script::RValue& r) {
          r = script::RValue(script::RString(std::to_string(script::toInt32(c.args[0].real))));
        },
        1);
    // Adds one 16 x 16 background of all-0xFF bytes named back, so scripts can name it and draws
    // of it print as back.
    auto& slot = h.game.backgrounds.slots.emplace_back();
    slot.name = "back";
    slot.record.emplace().image = {16, 16, base::Bytes(16 * 16 * 4, 0xFF)};
    roomIndex = h.room("r");
    // The colour is in BGR order: 0x0000FF is red, and the views test sees it cleared as
    // 0xFFFF0000.
    record().backgroundColor = 0x0000FF;
    g().setDevice(&device);
    g().sprites = &sprites;
    // Sprite 0 is spr with origin (4, 4), and sprite 1 is cursor with origin (0, 0).
    addSprite(0, "spr", 2, 4);
    addSprite(1, "cursor", 3, 0);
  }
  void TearDown() override {
    // The display and sprites are fixture members destroyed before h, so the world and graphics
    // pointers to them are cleared first.
    w().display = nullptr;
    g().sprites = nullptr;
  }

  void addSprite(std::int32_t index, const std::string& name, int images, std::int32_t origin) {
    FakeSprites::Sprite& s = sprites.sprites[index];
    s.view = {images, 8, 8, origin, origin};
    const std::vector<std::uint32_t> pixels(64, 0xFFFFFFFF);
    for (int i = 0; i < images; ++i) {
      s.textures.push_back(g().textures.fromPixels(8, 8, pixels));
      // Names each image spr0, spr1 and so on, keyed by the handle the device sees.
      names[g().textures.handle(s.textures.back())] = name + std::to_string(i);
    }
  }

  void start() {
    h.start();
    // Background textures are made from the game's slots after h.start(), and their handle is
    // named back.
    g().backgrounds.load(h.game.backgrounds);
    g().backgrounds.makeTextures(g().textures);
    names[g().textures.handle(g().backgrounds.get(0)->texture())] = "back";
    w().display = &display;
    // With a white window colour, the first clear of each DrawRoom in the view tests is
    // 0xFFFFFFFF.
    g().display.setWindowColour(0xFFFFFF);
  }
  // The id must name an instance that find() returns.
  CInstance& instance(std::int32_t id) { return *h.rt.instances.find(id); }
  Tile& tile(std::int32_t id) {
    for (Tile& t : room().tiles)
      if (t.id == id) return t;
    // Throws, so a test that asks for a missing tile fails instead of using a bad reference.
    throw std::out_of_range("no tile " + std::to_string(id));
  }

  // "name@depth" of every draw since the last call.
  std::vector<std::string> draws() {
    std::vector<std::string> out;
    for (const auto& d : device.draws)
      out.push_back(names[d.texture] + "@" + std::to_string(int(d.vertices[0].z)));
    // Cleared so that each call reports only the draws made since the previous call.
    device.draws.clear();
    return out;
  }
};

// Room 16 x 16, so that each background layer is one quad.
TEST_F(RoomDrawTest, LayersTilesInstancesParticlesAndTheCursorGoByDepth) {
  h.objectRecord(a).spriteIndex = 0;
  record().width = 16;
  record().height = 16;
  // Depths 10, 0 and 20000 draw. Instance 100004 is invisible and 100005 is destroyed in its
  // creation code, so neither of them draws.
  record().instances = {{0, 0, a, 100001, "depth = 10;"},
                        {0, 0, a, 100002, ""},
                        {0, 0, a, 100003, "depth = 20000;"},
                        {0, 0, a, 100004, "visible = false; depth = 1;"},
                        {0, 0, a, 100005, "depth = 2; instance_destroy();"}};
  // The last two fields are depth and id: tile 1 is at depth 0, tile 2 at depth 5, and tile 3 at
  // depth -3, which is hidden after start.
  record().tiles = {
      {0, 0, 0, 0, 0, 16, 16, 0, 1}, {0, 0, 0, 0, 0, 16, 16, 5, 2}, {0, 0, 0, 0, 0, 16, 16, -3, 3}};
  // Layer 0 draws at the back (12000) and layer 1 as a foreground (-12000). Layer 2 is invisible
  // and layer 3 names a background that does not exist, so neither of them draws.
  record().backgrounds = {{.visible = true, .backgroundIndex = 0},
                          {.visible = true, .foreground = true, .backgroundIndex = 0},
                          {.visible = false, .backgroundIndex = 0},
                          {.visible = true, .backgroundIndex = 9}};
  start();
  tile(3).visible = false;
  w().cursorSprite = 1;
  // Image 4 of the 3-image cursor wraps to image 1, hence cursor1, which draws last at -13000.
  w().stepCounter = 4;  // the cursor's image counter
  DrawRoom(h.rt);
  // An instance goes before a tile of the same depth; nothing deeper than 11000 is drawn deeper.
  EXPECT_EQ(draws(), (std::vector<std::string>{"back@12000", "spr0@11000", "spr0@10", "back@5", "spr0@0",
                                               "back@0", "back@-12000", "cursor1@-13000"}));
}

TEST_F(RoomDrawTest, ParticleSystemsJoinTheMergeAheadOfEqualDepths) {
  h.on(a, ev_draw, 0, "trace('instance ' + string(depth));");
  record().instances = {{0, 0, a, 100001, "depth = 10;"}, {0, 0, a, 100002, ""}};
  start();
  Particles particles;
  // Systems at 10 and 0 share the instances' depths, and -20 lies in front of both. The trace
  // shows each system before the instance at its depth, and the last system after every instance.
  particles.depths = {10, 0, -20};
  particles.log = &h.traced;
  w().particles = &particles;
  DrawRoom(h.rt);
  // Detached before the local particles object goes out of scope.
  w().particles = nullptr;
  EXPECT_EQ(h.joined(), "particles 10 instance 10 particles 0 instance 0 particles -20");
}

TEST_F(RoomDrawTest, SpritesAreDrawnPlainOrWithTheInstancesTransform) {
  h.objectRecord(a).spriteIndex = 0;
  // image_index 1.7 draws image 1, which is spr1.
  record().instances = {{50, 40, a, 100001, "image_index = 1.7;"}};
  start();
  DrawRoom(h.rt);
  ASSERT_EQ(device.draws.size(), 1u);
  const auto& plain = device.draws[0].vertices;
  EXPECT_EQ(names[device.draws[0].texture], "spr1");
  EXPECT_FLOAT_EQ(plain[0].x, 45.5f);  // the origin (4, 4) lands on the position
  EXPECT_FLOAT_EQ(plain[0].y, 35.5f);
  // The right edge is 46 + 8 - 0.5 = 53.5.
  EXPECT_FLOAT_EQ(plain[2].x, 53.5f);
  // The default blend and alpha give opaque white.
  EXPECT_EQ(plain[0].colour, 0xFFFFFFFFu);
  device.draws.clear();

  CInstance& inst = instance(100001);
  // Scaling by 2 scales the origin too: 50 - 4 * 2 = 42, drawn at 41.5, with the right edge at 42
  // + 16 - 0.5 = 57.5.
  inst.image_xscale = 2;
  inst.image_blend = 0x0000FF;
  inst.image_alpha = 0.5;
  DrawRoom(h.rt);
  ASSERT_EQ(device.draws.size(), 1u);
  const auto& extended = device.draws[0].vertices;
  EXPECT_FLOAT_EQ(extended[0].x, 41.5f);
  EXPECT_FLOAT_EQ(extended[2].x, 57.5f);
  // Blend 0x0000FF with alpha 0.5 becomes ARGB 0x80FF0000: alpha becomes 0x80, and the blend's low
  // byte lands in red.
  EXPECT_EQ(extended[0].colour, 0x80FF0000u);
}

TEST_F(RoomDrawTest, BackgroundLayersTileFromTheirPositionOverTheRoom) {
  record().width = 40;
  record().height = 20;
  // With no background colour drawn, the device sees no clear at all.
  record().drawBackgroundColor = false;
  // A 16 x 16 layer at (5, -3) tiles over the 40 x 20 room. Its columns start at 5 - 16 = -11, 5,
  // 21 and 37, and its rows at -3 and 13.
  record().backgrounds = {{.visible = true, .backgroundIndex = 0, .x = 5, .y = -3}};
  start();
  auto corners = [&] {
    std::vector<std::pair<float, float>> out;
    // Adds back the half pixel so that corners read as whole room coordinates.
    for (const auto& d : device.draws) out.emplace_back(d.vertices[0].x + 0.5f, d.vertices[0].y + 0.5f);
    device.draws.clear();
    return out;
  };
  DrawRoom(h.rt);
  EXPECT_TRUE(device.clears.empty());
  using Corners = std::vector<std::pair<float, float>>;
  EXPECT_EQ(corners(),
            (Corners{{-11, -3}, {5, -3}, {21, -3}, {37, -3}, {-11, 13}, {5, 13}, {21, 13}, {37, 13}}));

  CBack& layer = room().backgrounds[0];
  // Tiled only across and scaled to 32 wide, the layer has columns at 5 - 32 = -27, 5 and 37, and
  // a single row at -3.
  layer.vtiled = false;
  layer.xscale = 2;
  layer.blend = 0x00FF00;
  layer.alpha = 0.5;
  DrawRoom(h.rt);
  // The green blend 0x00FF00 keeps its byte in green, and alpha 0.5 becomes 0x80.
  EXPECT_EQ(device.draws.at(0).vertices[0].colour, 0x8000FF00u);
  EXPECT_EQ(corners(), (Corners{{-27, -3}, {5, -3}, {37, -3}}));
}

// View 0 shows (0, 0, 100, 100), view 1 (200, 0, 100, 100) at the port right of it.
TEST_F(RoomDrawTest, EachVisibleViewDrawsItsPartOfTheRoom) {
  h.on(a, ev_draw, 0, "trace(view_current);");
  record().viewsEnabled = true;
  record().views = {
      {.visible = true, .wview = 100, .hview = 100, .wport = 100, .hport = 100},
      {.visible = true, .xview = 200, .wview = 100, .hview = 100, .xport = 100, .wport = 100, .hport = 100}};
  record().instances = {{900, 900, a, 100001, ""}};
  // Touching view 0's right edge; between the views; touching view 1's left edge; inside view 1.
  record().tiles = {{100, 50, 0, 0, 0, 16, 16, 0, 1},
                    {150, 50, 0, 0, 0, 16, 16, 0, 2},
                    {184, 50, 0, 0, 0, 16, 16, 0, 3},
                    {250, 50, 0, 0, 0, 16, 16, 0, 4}};
  start();
  // Only the clears made by DrawRoom are counted.
  device.clears.clear();
  DrawRoom(h.rt);
  // The instance far outside still runs its draw event in every view.
  EXPECT_EQ(h.joined(), "0 1");
  auto tileXs = [&] {
    std::vector<float> xs;
    for (const auto& d : device.draws) xs.push_back(d.vertices[0].x + 0.5f);
    device.draws.clear();
    return xs;
  };
  // Edges count. The tile spanning 100 to 116 meets view 0 at x 100, and the tile spanning 184 to
  // 200 meets view 1 at x 200. The tile at 150 lies in neither view.
  EXPECT_EQ(tileXs(), (std::vector<float>{100, 184, 250}));
  ASSERT_EQ(device.clears.size(), 3u);
  EXPECT_EQ(device.clears[0].argb, 0xFFFFFFFFu);  // the window colour, then each view's room colour
  EXPECT_EQ(device.clears[1].argb, 0xFFFF0000u);
  // After drawing, the viewport returns to the full 640 x 480 window and view_current returns to
  // 0.
  EXPECT_EQ(device.viewport, (std::array<int, 4>{0, 0, 640, 480}));
  EXPECT_EQ(w().viewCurrent, 0);

  // Turned, view 1 takes in half its other side more all round: from x 150 on.
  room().views[1].angle = 30;
  DrawRoom(h.rt);
  EXPECT_EQ(tileXs(), (std::vector<float>{100, 150, 184, 250}));
}

TEST_F(RoomDrawTest, ViewsEnabledWithoutAVisibleViewOnlyClearAndSetTheCaption) {
  h.on(a, ev_draw, 0, "trace('drawn');");
  record().caption = "Nothing to see";
  record().viewsEnabled = true;
  record().instances = {{0, 0, a, 100001, ""}};
  start();
  // Clears and captions made while starting are dropped, so only those from DrawRoom remain.
  device.clears.clear();
  display.caption.clear();
  DrawRoom(h.rt);
  // With no visible view, only the window colour is cleared, no draw event runs and nothing is
  // drawn.
  ASSERT_EQ(device.clears.size(), 1u);
  EXPECT_EQ(device.clears[0].argb, 0xFFFFFFFFu);
  EXPECT_TRUE(device.draws.empty());
  EXPECT_EQ(h.joined(), "");
  EXPECT_EQ(display.caption, "Nothing to see");
}

TEST_F(RoomDrawTest, ViewsFollowTheirTarget) {
  const auto child = h.object("child", a);
  record().viewsEnabled = true;
  record().views = {{.visible = true}};
  record().instances = {{0, 0, a, 100001, ""}, {0, 0, child, 100002, ""}};
  start();
  // follows is an object index or an instance id; mover is the instance whose x each case sets.
  struct Case {
    const char* what;
    std::int32_t roomWidth, xview, wview, hborder, hspeed, follows, mover;
    double x;
    std::int32_t expected;
  };
  // The followed instance moves within a view 200 wide with 32-pixel borders. Past the right
  // border: 268 + 32 - 200 = 100. Past the left: 520 - 32 = 488. An hspeed of 4 caps that move of
  // 100 at 4. When 2 * 32 exceeds a 50-wide view, the view centres at 100 - 25 = 75. Results clamp
  // to 0 and to 1000 - 200 = 800.
  const Case cases[] = {
      {"inside the borders", 1000, 500, 200, 32, -1, a, 100001, 600, 500},
      {"past the right border", 1000, 0, 200, 32, -1, a, 100001, 268, 100},
      {"past the left border", 1000, 500, 200, 32, -1, a, 100001, 520, 488},
      {"at the speed limit", 1000, 0, 200, 32, 4, a, 100001, 268, 4},
      {"borders too wide: centred", 1000, 0, 50, 32, -1, a, 100001, 100, 75},
      {"clamped at the left", 1000, 100, 200, 32, -1, a, 100001, 10, 0},
      {"clamped at the right", 1000, 700, 200, 32, -1, a, 100001, 995, 800},
      {"wider than the room", 400, 0, 640, 32, -1, a, 100001, 200, -240},
      {"by instance id", 1000, 0, 200, 32, -1, 100002, 100002, 400.4, 232},
      {"by object", 1000, 0, 200, 32, -1, child, 100002, 300, 132},
      {"an object without instances", 1000, 0, 200, 32, -1, 77, 100001, 900, 0},
  };
  // A view wider than the room is clamped to the right last, so it ends at 400 - 640 = -240.
  // Following id 100002 gives 400.4 + 32 - 200, stored as 232. Object 77 has no instances, so the
  // view stays where it was.
  for (const Case& c : cases) {
    room().width = c.roomWidth;
    CView& v = room().views[0];
    v.xview = c.xview;
    v.wview = c.wview;
    v.hborder = c.hborder;
    v.hspeed = c.hspeed;
    v.object = c.follows;
    instance(c.mover).x = c.x;
    FollowViews(h.rt);
    EXPECT_EQ(v.xview, c.expected) << c.what;
  }

  // The first instance of the family that is not destroyed, and the same rules vertically.
  room().height = 2000;
  // With a's own instance destroyed, following a takes the child's instance 100002.
  instance(100001).destroyed = true;
  CView& v = room().views[0];
  v.object = a;
  instance(100002).y = 700;
  FollowViews(h.rt);
  // The view's 480 height and 32-pixel border give 700 + 32 - 480 = 252.
  EXPECT_EQ(v.yview, 700 + 32 - 480);
  // FollowViews also copies the view into graphics view port 0 and marks it active. With views
  // disabled, no port stays active.
  const graphics::ViewPort* port = g().viewPorts.get(0);
  ASSERT_TRUE(port->active);
  EXPECT_EQ(port->viewY, v.yview);
  EXPECT_EQ(g().viewPorts.activeCount(), 1);
  room().viewsEnabled = false;
  FollowViews(h.rt);
  EXPECT_EQ(g().viewPorts.activeCount(), 0);
}

TEST_F(RoomDrawTest, TileFunctions) {
  start();
  // The arguments run background, left, top, width, height, x, y and depth, so t spans 10 to 26
  // both ways at depth 5.
  h.run(R"(
    t = tile_add(back, 1, 2, 16, 16, 10, 10, 5);
    trace(tile_exists(t)); trace(tile_get_left(t)); trace(tile_get_top(t)); trace(tile_get_x(t));
    trace(tile_get_depth(t)); trace(tile_get_visible(t)); trace(tile_get_blend(t)); trace(tile_get_alpha(t));
    trace(tile_find(26, 20, false)); trace(tile_find(25, 20, false) == t); trace(tile_find(25, 20, true));
    tile_delete_at(26, 26, true); trace(tile_exists(t));
    tile_delete_at(26, 26, false); trace(tile_exists(t));
  )");
  // Blend 16777215 is white. tile_find misses x 26, the right edge, and a true last argument skips
  // the depth-5 tile. tile_delete_at with true leaves the tile, and with false it deletes it even
  // at its corner (26, 26).
  EXPECT_EQ(h.joined(), "1 1 2 10 5 1 16777215 1 -1 1 -1 1 0");
  h.traced.clear();

  // Depth 0 is a background to tile_find but both to tile_delete_at.
  h.run(R"(
    u = tile_add(back, 0, 0, 16, 16, 0, 0, 0);
    trace(tile_find(0, 0, true)); trace(tile_find(0, 0, false) == u);
    tile_delete_at(16, 16, true); trace(tile_exists(u));
  )");
  EXPECT_EQ(h.joined(), "-1 1 0");
  h.traced.clear();

  // The shift moves v1 to x 4 and v2 to 36, and tile_layer_find misses x 20, v1's right edge. Once
  // v1 and v2 are at depth 50, deleting at (5, 5) removes v1 (4 to 20) and v3 (0 to 16), but not
  // v2 at 36.
  h.run(R"(
    v1 = tile_add(back, 0, 0, 16, 16, 0, 0, 100); v2 = tile_add(back, 0, 0, 16, 16, 32, 0, 100);
    v3 = tile_add(back, 0, 0, 16, 16, 0, 0, 50);
    tile_layer_shift(100, 4, 0); trace(tile_get_x(v2));
    trace(tile_layer_find(100, 20, 5)); trace(tile_layer_find(100, 19, 5) == v1);
    tile_layer_hide(100); trace(tile_get_visible(v1)); trace(tile_get_visible(v3));
    tile_layer_depth(100, 50); tile_layer_delete_at(50, 5, 5);
    trace(tile_exists(v1)); trace(tile_exists(v2)); trace(tile_exists(v3));
    tile_layer_delete(50); trace(tile_exists(v2));
  )");
  EXPECT_EQ(h.joined(), "36 -1 1 0 1 0 1 0 0");
  h.traced.clear();

  h.window.messages.clear();
  // For a missing tile or background, tile_get_x and tile_add answer 0, and tile_set_background
  // leaves background 0 in place.
  h.run(R"(
    trace(tile_get_x(12345)); trace(tile_add(7, 0, 0, 16, 16, 0, 0, 0));
    t = tile_add(back, 0, 0, 16, 16, 0, 0, 0); tile_set_background(t, 7); trace(tile_get_background(t));
    tile_set_region(t, 1, 2, 3, 4); tile_set_scale(t, 2, 3); tile_set_blend(t, 255); tile_set_alpha(t, 0.5);
    tile_set_depth(t, -7); tile_set_visible(t, false); tile_set_position(t, 8, 9);
    trace(tile_get_width(t)); trace(tile_get_height(t)); trace(tile_get_xscale(t)); trace(tile_get_yscale(t));
    trace(tile_get_blend(t)); trace(tile_get_alpha(t)); trace(tile_get_depth(t)); trace(tile_get_visible(t));
    trace(tile_get_y(t)); tile_delete(t); trace(tile_exists(t)); tile_delete(t);
  )");
  EXPECT_EQ(h.joined(), "0 0 0 3 4 2 3 255 0.5 -7 0 9 0");
  // Messages arrive in call order: the missing tile, two missing backgrounds, then the second
  // delete.
  ASSERT_EQ(h.window.messages.size(), 4u);
  for (std::size_t i : {0u, 3u})
    EXPECT_NE(h.window.messages[i].find("Tile does not exist."), std::string::npos) << i;
  for (std::size_t i : {1u, 2u})
    EXPECT_NE(h.window.messages[i].find("Background does not exist."), std::string::npos) << i;
}
}  // namespace
}  // namespace tessaly::world::testing
