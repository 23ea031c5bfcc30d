/*
 * Tests that a game survives two trips: unpacking to a project folder and building again, and
 * writing game data onto executable bytes and reading it back. expectSameGame compares the two
 * results member by member. unpackAndBuild makes the unpack-and-build trip inside a temporary
 * folder. image, put and putEmpty assemble records by hand for a game stranger than any
 * hand-written project. A last test checks that unpacking refuses a folder that already holds
 * files.
 */
#include <gtest/gtest.h>

#include "builder/Builder.h"
#include "builder/Defaults.h"
#include "format/GameFileReader.h"
#include "format/GameFileWriter.h"
#include "TempProject.h"

using namespace tessaly;
using builder::test::TempFolder;

namespace {

// Member by member, so a failure names the part that differs.
void expectSameGame(const format::GameFile& a, const format::GameFile& b) {
// Uses == inside EXPECT_TRUE, so a member type only needs operator== and no printer, while #member
// names the part that failed.
#define TESSALY_SAME(member) EXPECT_TRUE(a.member == b.member) << #member
  TESSALY_SAME(debugMode);
  TESSALY_SAME(settings);
  TESSALY_SAME(libraryName);
  TESSALY_SAME(libraryImage);
  TESSALY_SAME(gameId);
  TESSALY_SAME(guid);
  TESSALY_SAME(extensionPackages);
  TESSALY_SAME(triggers);
  TESSALY_SAME(constants);
  TESSALY_SAME(sounds);
  TESSALY_SAME(sprites);
  TESSALY_SAME(backgrounds);
  TESSALY_SAME(paths);
  TESSALY_SAME(scripts);
  TESSALY_SAME(fonts);
  TESSALY_SAME(timeLines);
  TESSALY_SAME(objects);
  TESSALY_SAME(rooms);
  TESSALY_SAME(lastInstanceId);
  TESSALY_SAME(lastTileId);
  TESSALY_SAME(includedFiles);
  TESSALY_SAME(gameInfo);
  TESSALY_SAME(libraryInitCode);
  TESSALY_SAME(roomOrder);
#undef TESSALY_SAME
}

format::GameFile unpackAndBuild(const format::GameFile& game) {
  TempFolder folder;
  // Unpacks into a new "project" subfolder of a fresh folder, since unpacking refuses a folder
  // that is not empty.
  builder::unpackGame(game, folder / "project");
  return builder::buildProject(folder / "project");
}

format::ImageRecord image(std::int32_t w, std::int32_t h, std::uint8_t seed) {
  format::ImageRecord i{w, h, {}};
  // Each byte is seed + 7p, wrapped to 8 bits; seed 1 gives 1, 8, 15, and so on. A zero width or
  // height gives no pixels.
  for (std::int64_t p = 0; p < format::pixelCount(i) * 4; ++p) i.pixels.push_back(static_cast<std::uint8_t>(seed + p * 7));
  return i;
}

template <class T>
void put(format::ResourceList<T>& list, std::string name, T record) {
  list.slots.push_back({std::move(name), std::move(record)});
}

template <class T>
void putEmpty(format::ResourceList<T>& list) {
  // Adds a slot with no name and no record.
  list.slots.emplace_back();
}

}  // namespace

TEST(RoundTrip, EveryKindProjectBuildsTheSameAfterUnpackingAndThroughTheGameFile) {
  const format::GameFile built = builder::buildProject(TESSALY_SOURCE_DIR "/tests/builder/projects/every_kind");
  // A field that neither direction maps would survive the round trip, so check that each kind's
  // fields arrived.
  EXPECT_FALSE(built.sprites.slots[1].record);
  EXPECT_EQ(built.sprites.slots[0].record->images.size(), 2u);
  EXPECT_EQ(built.sprites.slots[0].record->masks.size(), 2u);
  EXPECT_EQ(built.sprites.slots[2].record->images.size(), 3u);
  EXPECT_EQ(built.backgrounds.slots[0].record->image.width, 16);
  // Effects is a bit set, so 2 | 16 is 18.
  EXPECT_EQ(built.sounds.slots[0].record->effects, 2 | 16);
  EXPECT_EQ(built.sounds.slots[0].record->fileType, ".wav");
  EXPECT_EQ(built.paths.slots[0].record->points.size(), 3u);
  EXPECT_EQ(built.fonts.slots[0].record->glyphs[66].offset, 1);
  EXPECT_EQ(built.fonts.slots[0].record->alpha.size(), 32u);
  EXPECT_EQ(built.timeLines.slots[0].record->moments.size(), 3u);
  EXPECT_EQ(built.objects.slots[1].record->events[2].at(0).event.actions.size(), 3u);
  EXPECT_EQ(built.rooms.slots[0].record->tiles.at(1).id, 20000000);
  EXPECT_EQ(built.triggers.at(0)->moment, 2);
  EXPECT_EQ(built.extensionPackages.at(0).files.at(0).contents.size(), 79u);
  EXPECT_TRUE(built.settings.loadingImage);
  EXPECT_EQ(built.constants.size(), 2u);
  EXPECT_EQ(built.gameInfo.caption, "How to play");
  ASSERT_EQ(built.includedFiles.size(), 2u);
  EXPECT_EQ(built.includedFiles[0].fileName, "readme.txt");
  EXPECT_EQ(built.includedFiles[0].size, 15);
  EXPECT_EQ(built.libraryInitCode.size(), 2u);
  EXPECT_EQ(built.roomOrder, (std::vector<std::int32_t>{1, 0}));
  expectSameGame(built, unpackAndBuild(built));

  // What the builder makes is something the game file can carry unchanged.
  const base::Bytes executable = format::appendGameData(base::Bytes(1000, 0), format::writeGameData(built));
  format::GameFile loaded;
  std::string detail;
  ASSERT_EQ(format::readGameFile(executable, loaded, &detail), format::LoadFailure::None) << detail;
  expectSameGame(built, loaded);
}

TEST(RoundTrip, DemoUnpacksAndBuildsTheSame) {
  const format::GameFile built = builder::buildProject(TESSALY_SOURCE_DIR "/examples/demo");
  expectSameGame(built, unpackAndBuild(built));
}

// What an arbitrary game file may hold, beyond anything a project written by hand would say.
TEST(RoundTrip, OddGameUnpacksAndBuildsTheSame) {
  format::GameFile g;
  g.debugMode = true;
  g.gameId = -7;
  g.guid[0] = 0xAB;
  g.guid[15] = 1;
  g.settings.progressBackImage = base::Bytes{'B', 'M', 1, 2};  // stored as it is, even when no bitmap
  g.settings.scaling = -1;
  g.libraryName = "d3dx8.dll";
  g.libraryImage = {1, 2, 3};

  putEmpty(g.sprites);
  format::SpriteRecord mixed;
  // Frames of differing sizes, including a zero-width one and a default one, each with its own
  // mask.
  mixed.images = {image(2, 2, 1), image(3, 1, 2), image(0, 5, 0), {}};
  mixed.separateMasks = true;
  for (int i = 0; i < 4; ++i) mixed.masks.push_back({2, 2, 1, 0, 1, 0, {true, false, false, true}});  // no setting makes these
  put(g.sprites, "a/b c\xe9", mixed);
  format::SpriteRecord strip;
  strip.images = {image(2, 3, 5), image(2, 3, 9)};
  strip.masks = {{}};  // an empty mask, as one of another version reads
  // Two sprites named "dup" and one with an empty name: unpacking must keep them apart and keep
  // their slots in order.
  put(g.sprites, "dup", strip);
  put(g.sprites, "dup", format::SpriteRecord{});
  put(g.sprites, "", format::SpriteRecord{});

  put(g.backgrounds, "empty", format::BackgroundRecord{});
  put(g.backgrounds, "thin", format::BackgroundRecord{image(0, 5, 0)});
  // Names that differ only in case, one with an extension, must not overwrite each other in the
  // folder.
  put(g.backgrounds, "BG.png", format::BackgroundRecord{image(4, 2, 3)});
  put(g.backgrounds, "bg.PNG", format::BackgroundRecord{image(1, 1, 4)});

  const auto sound = [](std::int32_t kind, std::string type, std::string name, std::optional<base::Bytes> data, std::int32_t effects) {
    format::SoundRecord s;
    s.kind = kind;
    s.fileType = std::move(type);
    s.fileName = std::move(name);
    s.data = std::move(data);
    s.effects = effects;
    return s;
  };
  // A sound with no data that keeps only a Windows path as its file name.
  put(g.sounds, "nodata", sound(1, ".mid", "C:\\music\\x.mid", std::nullopt, 0));
  put(g.sounds, "odd", sound(0, "weird type", "", base::Bytes{9, 8}, 1024 | 2));
  put(g.sounds, "json", sound(0, ".json", "a.json", base::Bytes{}, 0));

  format::FontRecord font;
  font.textureWidth = 3;
  font.textureHeight = 3;
  font.alpha = {1, 2};
  // A glyph with a negative last metric, and fewer alpha bytes than the 3 by 3 texture would hold.
  font.glyphs[200] = {1, 2, 3, 4, 5, -6};
  put(g.fonts, "font", font);
  format::FontRecord regular;
  regular.textureWidth = 2;
  regular.textureHeight = 1;
  regular.alpha = {0, 255};
  put(g.fonts, "regular", regular);

  format::PathRecord path;
  path.kind = 3;
  path.closed = false;
  path.precision = -1;
  put(g.paths, "empty", path);

  format::TimeLineRecord tl;
  // The moments are out of order and moment 10 appears twice; both must come back as given.
  tl.moments = {{30, {}}, {10, {}}, {10, {{builder::codeAction("a = 1;\nb = 2;")}}}};
  put(g.timeLines, "tl", tl);

  format::ObjectRecord self;
  // Fourteen event types instead of the twelve the builder makes.
  self.events.resize(14);
  self.events[13].push_back({4, {}});
  self.events[3].push_back({0, {}});
  self.events[3].push_back({0, {}});  // stored twice
  format::ActionRecord odd;
  odd.kind = 6;
  odd.appliesTo = 2;  // the object named "5"
  odd.argumentCount = 5;
  odd.argumentTexts = {"x", "y\nz"};
  odd.argumentKinds = {1};
  self.events[4].push_back({2, {{odd}}});  // collision with "5"
  self.spriteIndex = 3;                    // the second "dup": only its index names it
  self.maskIndex = 99;                     // no such sprite
  put(g.objects, "self", self);
  format::ObjectRecord other;
  other.events.clear();  // no event types stored at all
  format::ActionRecord appliesToSelfObject = builder::codeAction("y = 1;");
  appliesToSelfObject.appliesTo = 0;  // the object named "self", not the keyword
  other.events.resize(12);
  other.events[11].push_back({1, {{appliesToSelfObject}}});
  put(g.objects, "other", other);
  put(g.objects, "5", format::ObjectRecord{});

  format::RoomRecord room;
  room.backgrounds.resize(3);
  room.backgrounds[2].backgroundIndex = 2;
  // Instance ids out of order, with a creation code that has a CR-LF line break.
  room.instances = {{1, 2, 0, 5, "a\r\nb"}, {3, 4, 1, 3, ""}, {0, 0, 77, 100004, ""}};
  room.tiles = {{0, 0, 0, 0, 0, 0, 0, 0, 9}};
  put(g.rooms, "r", room);
  putEmpty(g.rooms);
  format::RoomRecord r2 = builder::defaultRoom();
  r2.tiles = {{0, 0, 1, 0, 0, 2, 2, -5, 10000003}};
  put(g.rooms, "r2", r2);
  // The order names slot 7, where there is no room, and leaves out slot 1.
  g.roomOrder = {2, 7, 0};
  g.lastInstanceId = 100;

  format::TriggerRecord trigger;
  trigger.name = "t 1";
  trigger.condition = "a\nb";
  trigger.moment = 7;
  // The trigger list starts with an empty entry.
  g.triggers = {std::nullopt, trigger};
  format::ExtensionPackageRecord package;
  package.name = "pkg";
  package.folderName = "";
  package.files.resize(2);
  package.files[0].fileName = "dir/lib.dll";
  package.files[0].kind = 1;
  package.files[0].contents = {1, 2, 3};
  package.files[0].functions.resize(1);
  package.files[0].functions[0].name = "f";
  package.files[0].functions[0].argumentCount = -1;
  g.extensionPackages = {package};

  put(g.scripts, "sc\xe9", format::ScriptRecord{"a = \"\x81\";\r\n"});
  g.libraryInitCode = {"", "x\n"};
  // The constant A is defined twice, the second time with a line break in its value.
  g.constants = {{"A", "1"}, {"A", "b\nc"}};

  format::IncludedFileRecord listed;  // recorded without its data
  listed.fileName = "a/b.txt";
  listed.sourcePath = "C:\\games\\b.txt";
  listed.hasData = true;
  listed.size = 12;
  format::IncludedFileRecord carried;
  carried.fileName = "a/b.txt";  // the same name twice
  carried.hasData = carried.stored = true;
  carried.data = {0, 1, 2};
  carried.size = 99;
  carried.exportKind = 3;
  carried.exportFolder = "C:\\out";
  carried.freeAfterExport = false;
  // The same file name twice, plus a record with every field at its default.
  g.includedFiles = {listed, carried, format::IncludedFileRecord{}};
  g.gameInfo.showInGameWindow = true;
  g.gameInfo.backgroundColor = -1;
  g.gameInfo.text = "{\\rtf1 \\'e9}\r\n";

  expectSameGame(g, unpackAndBuild(g));
}

TEST(RoundTrip, UnpackRefusesAFolderThatIsNotEmpty) {
  // Unpacking into a folder that already holds a file throws and leaves that file as it was.
  TempFolder folder;
  folder.write("project/keep.txt", "mine");
  EXPECT_THROW(builder::unpackGame(format::GameFile{}, folder / "project"), builder::ProjectError);
  EXPECT_EQ(folder.read("project/keep.txt"), "mine");
}
