/*
 * Tests building a game from a project folder of JSON, PNG and code files, and from a single text
 * file. It builds the demo and checks ids, colours, sprites and room order. Each malformed project
 * is written into a fresh temporary folder, and its error must begin with the file name and the
 * path of the offending field. It then checks ordering by file name with forward references, and
 * the splitting of a single file at #define lines along with its conversion from UTF-8.
 */
#include <gtest/gtest.h>

#include "builder/Builder.h"
#include "graphics/PngWriter.h"
#include "TempProject.h"

using namespace tessaly;
using builder::ProjectError;
using builder::test::TempFolder;

namespace {

// Encodes a w by h PNG whose RGBA bytes are all 255, so a case gets a real picture of a chosen
// width.
std::string solidPng(int w, int h) {
  const base::Bytes png = graphics::encodePng(w, h, base::Bytes(static_cast<std::size_t>(w) * h * 4, 255));
  return std::string(png.begin(), png.end());
}

// The smallest valid pair: one object "obj" and one room that places it. An error case puts one
// bad file next to these so the error can only come from that file.
const std::string kGame = R"({"resources": {"objects": ["obj"], "rooms": ["room"]}})";
const std::string kRoom = R"({"instances": [{"object": "obj", "x": 1, "y": 2}]})";

}  // namespace

TEST(BuildProject, DemoBuildsIntoARoomWithItsInstancesAndScript) {
  const format::GameFile game = builder::buildProject(TESSALY_SOURCE_DIR "/examples/demo");
  ASSERT_EQ(game.rooms.slots.size(), 2u);  // the main room and the hangar
  const auto& room = *game.rooms.slots[0].record;
  // A colour written as #RRGGBB is stored with its bytes reversed, so 0x3060A0 becomes 0xA06030.
  EXPECT_EQ(room.backgroundColor, 0xA06030);  // "#3060A0" in the game's blue-green-red order
  ASSERT_EQ(room.instances.size(), 6u);
  // Generated instance ids start at 100001 and count up through the main room's six instances.
  EXPECT_EQ(room.instances[0].id, 100001);
  EXPECT_EQ(room.instances[5].id, 100006);
  EXPECT_EQ(game.lastInstanceId, 100007);  // the hangar's one instance follows
  ASSERT_FALSE(room.tiles.empty());
  EXPECT_EQ(room.tiles[0].id, 10000001);
  // Tiles are numbered from 10000001, so with every tile in the main room the last tile id is
  // 10000000 plus the tile count.
  EXPECT_EQ(game.lastTileId, 10000000 + static_cast<std::int32_t>(room.tiles.size()));
  EXPECT_EQ(game.roomOrder, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(game.scripts.slots.at(0).name, "scr_bounce");
  const auto& sprite = *game.sprites.slots.at(0).record;
  EXPECT_EQ(sprite.images.size(), 4u);  // a strip of four frames
  EXPECT_EQ(sprite.masks.size(), 1u);
  EXPECT_EQ(game.objects.slots.at(0).record->spriteIndex, 0);
  EXPECT_FALSE(game.libraryImage.empty());
  EXPECT_EQ(game.libraryName, "D3DX8.dll");
}

TEST(BuildProject, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    const char* message;  // the start of the error
  };
  const std::vector<Case> cases = {
      {"no game.json", {{"rooms/room.json", "{}"}}, "game.json: not found"},
      {"bad syntax", {{"game.json", kGame}, {"rooms/room.json", kRoom}, {"objects/obj.json", "{\n  \"solid\": tru\n}"}},
       "objects/obj.json: line 2, column"},
      {"wrong type",
       {{"game.json", kGame}, {"rooms/room.json", kRoom}, {"objects/obj.json", R"({"events": {"step": [{"code": 5}]}})"}},
       "objects/obj.json: events.step[0].code: expected a string"},
      {"key twice", {{"game.json", kGame}, {"rooms/room.json", kRoom}, {"objects/obj.json", R"({"events": {"step": "", "step": "x"}})"}},
       "objects/obj.json: the key \"step\" is given twice"},
      {"unknown name", {{"game.json", kGame}, {"rooms/room.json", kRoom}, {"objects/obj.json", R"({"sprite": "spr_gone"})"}},
       "objects/obj.json: sprite: unknown sprite \"spr_gone\""},
      {"unknown field", {{"game.json", kGame}, {"rooms/room.json", kRoom}, {"objects/obj.json", R"({"sprit": null})"}},
       "objects/obj.json: sprit: unknown field"},
      {"unknown event", {{"game.json", kGame}, {"rooms/room.json", kRoom}, {"objects/obj.json", R"({"events": {"stepp": ""}})"}},
       "objects/obj.json: events.stepp: unknown event type"},
      {"missing png",
       {{"game.json", R"({"resources": {"sprites": ["spr"]}})"}, {"sprites/spr.json", "{}"}, {"rooms/room.json", "{}"}},
       "sprites/spr.json: image: file sprites/spr.png not found"},
      {"strip not divisible",
       {{"game.json", "{}"}, {"sprites/spr.json", R"({"frames": 3})"}, {"sprites/spr.png", solidPng(4, 2)}, {"rooms/r.json", "{}"}},
       "sprites/spr.json: frames: the picture is 4 pixels wide"},
      {"duplicate name", {{"game.json", R"({"resources": {"rooms": ["room", "room"]}})"}, {"rooms/room.json", "{}"}},
       "game.json: resources.rooms[1]: duplicate name \"room\""},
      {"listed file missing", {{"game.json", R"({"resources": {"rooms": ["room", "hall"]}})"}, {"rooms/room.json", "{}"}},
       "game.json: resources.rooms[1]: file rooms/hall.json not found"},
      {"file not listed", {{"game.json", R"({"resources": {"rooms": ["room"]}})"}, {"rooms/room.json", "{}"}, {"rooms/old.json", "{}"}},
       "rooms/old.json: not listed in game.json resources.rooms"},
      {"no room", {{"game.json", "{}"}}, "game.json: roomOrder: a game needs at least one room"},
      {"instance without object", {{"game.json", "{}"}, {"rooms/room.json", R"({"instances": [{"x": 5}]})"}},
       "rooms/room.json: instances[0].object: missing"},
      {"code file missing",
       {{"game.json", kGame}, {"rooms/room.json", kRoom}, {"objects/obj.json", R"({"events": {"draw": {"file": "obj/draw.tsl"}}})"}},
       "objects/obj.json: events.draw.file: file objects/obj/draw.tsl not found"},
  };
  // Each case gets its own folder, so one case's files cannot leak into another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder project;
    project.writeAll(c.files);
    try {
      builder::buildProject(project.path());
      ADD_FAILURE() << "built without an error";
    } catch (const ProjectError& e) {
      // rfind with position 0 matches only at the start, so the error must begin with the expected
      // text and may continue freely, as with the column number.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(BuildProject, OmittedOrderListsEveryFileByNameAndReferencesResolveForwards) {
  TempFolder project;
  // With no order listed, resources are taken sorted by file name: objects a, b, c and rooms r1,
  // r2. So b's parent "a" resolves to index 0, and "c", which comes after b, still resolves.
  project.writeAll({{"game.json", "{}"},
                    {"objects/b.json", R"({"parent": "a", "events": {"collision:c": "x = 1", "keyboard:left": []}})"},
                    {"objects/a.json", "{}"},
                    {"objects/c.json", "{}"},
                    {"rooms/r2.json", "{}"},
                    {"rooms/r1.json", R"({"instances": [{"object": "c", "x": 0, "y": 0}, {"object": 0, "x": 0, "y": 0, "id": 7}, {"object": "b", "x": 0, "y": 0}]})"}});
  const format::GameFile game = builder::buildProject(project.path());
  ASSERT_EQ(game.objects.slots.size(), 3u);
  EXPECT_EQ(game.objects.slots[0].name, "a");
  const auto& b = *game.objects.slots[1].record;
  EXPECT_EQ(b.parentIndex, 0);
  // The object has 12 event types. Type 4 holds the collision, whose number 2 is the index of
  // object c. Type 5 holds the keyboard event, whose number is the key code 37 for left. Its empty
  // list [] gives an event with no actions.
  ASSERT_EQ(b.events.size(), 12u);
  ASSERT_EQ(b.events[4].size(), 1u);
  EXPECT_EQ(b.events[4][0].number, 2);
  EXPECT_EQ(b.events[5].at(0).number, 37);
  EXPECT_TRUE(b.events[5][0].event.actions.empty());
  EXPECT_EQ(game.roomOrder, (std::vector<std::int32_t>{0, 1}));
  // An instance without an id takes one more than the id before it.
  const auto& instances = game.rooms.slots[0].record->instances;
  // r1 sorts first, so it is room 0. The instance that gives id 7 keeps it, and the object given
  // as the number 0 is taken as an index.
  EXPECT_EQ(instances[0].id, 100001);
  EXPECT_EQ(instances[1].id, 7);
  EXPECT_EQ(instances[2].id, 8);
  // Stays at 100001, the only id counted up from the start, even though 8 was also assigned after
  // it.
  EXPECT_EQ(game.lastInstanceId, 100001);
}

TEST(BuildSingleFile, SplitsCreationCodeAndScriptsAtDefineLines) {
  struct Case {
    const char* text;
    const char* creation;
    std::vector<std::pair<std::string, std::string>> scripts;
  };
  const std::vector<Case> cases = {
      {"x = 1;\n", "x = 1;\n", {}},
      {"a = 1;\n#define first\nreturn 1;\n#define   second \t\r\nreturn 2;\r\n#define last",
       "a = 1;\n",
       {{"first", "return 1;\n"}, {"second", "return 2;\r\n"}, {"last", ""}}},
      {"#define only\nbody", "", {{"only", "body"}}},
      {"y = 2; #define not_a_section\n  #define indented\n", "y = 2; #define not_a_section\n  #define indented\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const format::GameFile game = builder::buildSingleFileText(c.text);
    ASSERT_EQ(game.rooms.slots.size(), 1u);
    const auto& room = *game.rooms.slots[0].record;
    EXPECT_EQ(room.creationCode, c.creation);
    // A single-file game gets one 640 by 480 room at speed 30, default settings, and no instances,
    // so lastInstanceId stays at 100000.
    EXPECT_EQ(room.width, 640);
    EXPECT_EQ(room.height, 480);
    EXPECT_EQ(room.speed, 30);
    EXPECT_EQ(game.roomOrder, std::vector<std::int32_t>{0});
    ASSERT_EQ(game.scripts.slots.size(), c.scripts.size());
    for (std::size_t i = 0; i < c.scripts.size(); ++i) {
      EXPECT_EQ(game.scripts.slots[i].name, c.scripts[i].first);
      EXPECT_EQ(game.scripts.slots[i].record->source, c.scripts[i].second);
    }
    EXPECT_EQ(game.settings, format::GameSettings{});
    EXPECT_EQ(game.lastInstanceId, 100000);
  }
}

TEST(BuildSingleFile, TextIsConvertedFromUtf8) {
  const format::GameFile game = builder::buildSingleFileText("s = \"caf\xc3\xa9\";");
  // The UTF-8 é (C3 A9) becomes the single byte E9. A character with no single-byte code fails the
  // build instead of being replaced.
  EXPECT_EQ(game.rooms.slots[0].record->creationCode, "s = \"caf\xe9\";");
  EXPECT_THROW(builder::buildSingleFileText("s = \"\xe4\xb8\xad\";"), ProjectError);
}
