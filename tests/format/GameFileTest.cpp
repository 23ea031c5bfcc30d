/*
 * Exercises the outer game file: game data is appended behind a runner image, found again by its
 * marker word and read back, with each kind of damage mapped to its own LoadFailure. The marker is
 * looked for only at 512-byte steps from byte 131072. minimalGame is the small valid game most
 * tests start from, executable wraps data behind filler bytes, and poke overwrites one 32-bit word
 * to plant a marker or spoil a field.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "format/GameFileReader.h"
#include "format/GameFileWriter.h"
#include "format/ResourceScramble.h"

using namespace tessaly;
using format::LoadFailure;

namespace {

format::GameFile minimalGame() {
  format::GameFile g;
  g.gameId = 4711;
  g.guid[0] = 0xAB;
  g.libraryImage = {'M', 'Z'};
  g.roomOrder = {0};
  return g;
}

base::Bytes executable(const base::Bytes& gameData, std::size_t runnerSize = 1000) {
  return format::appendGameData(base::Bytes(runnerSize, 0x90), gameData);
}

// Copies the integer's in-memory bytes over [at, at + 4); no bounds check is made, so at + 4 must
// stay within the buffer.
void poke(base::Bytes& bytes, std::size_t at, std::int32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

TEST(ResourceScramble, RoundTripsAnyPayload) {
  for (std::size_t size : {0u, 1u, 2u, 255u, 256u, 257u, 5000u}) {
    base::Bytes payload(size);
    for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<std::uint8_t>(i * 7 + size);
    for (std::uint32_t seed : {1u, 99u}) {
      base::CStream section;
      format::writeScrambledSection(section, payload, seed);
      section.seek(0);
      EXPECT_EQ(format::readScrambledSection(section).bytes(), payload) << size << " " << seed;
      // std::search finds an empty payload at the very start, so only payloads over 8 bytes are
      // checked for a plain copy.
      if (size > 8) {
        EXPECT_EQ(std::search(section.bytes().begin(), section.bytes().end(), payload.begin(), payload.end()),
                  section.bytes().end()) << "the payload is not stored in the clear";
      }
    }
  }
}

TEST(GameFile, FoundOnlyAt512ByteStepsFrom131072) {
  EXPECT_EQ(format::findGameData(base::Bytes(131071, 0)), std::nullopt);
  base::Bytes image(140000, 0);
  poke(image, 131072 + 512 * 3 + 4, format::kGameMagic);  // off the grid
  EXPECT_EQ(format::findGameData(image), std::nullopt);
  // 131072 + 5 * 512 = 133632 is on the grid, and the earlier off-grid copy at 132612 does not
  // hide it.
  poke(image, 131072 + 512 * 5, format::kGameMagic);
  EXPECT_EQ(format::findGameData(image), 131072u + 512 * 5);

  format::GameFile g;
  EXPECT_EQ(format::readGameFile(base::Bytes(131071, 0), g), LoadFailure::NotAGameFile);
  EXPECT_EQ(format::loadFailureMessages(LoadFailure::NotAGameFile).at(0), "Error: Not a valid game file.");
}

TEST(GameFile, WholeGameRoundTripsThroughAnExecutable) {
  format::GameFile g = minimalGame();
  g.debugMode = true;
  g.settings.scaling = 0;
  g.constants.resize(2);
  g.triggers = {std::nullopt, format::TriggerRecord{}};
  g.sounds.slots.resize(2);
  g.sounds.slots[1].name = "snd";
  g.sounds.slots[1].record.emplace();
  g.libraryInitCode = {"a = 1", ""};
  g.lastInstanceId = 100007;
  g.roomOrder = {2, 0, 1};
  // For a runner of 131073 bytes the first grid offset not before it is 131584, and for 200000 it
  // is 131072 + 135 * 512 = 200192.
  for (std::size_t runnerSize : {1000u, 131072u, 131073u, 200000u}) {
    const base::Bytes image = executable(format::writeGameData(g, 17), runnerSize);
    EXPECT_EQ((*format::findGameData(image) - 131072) % 512, 0u);
    EXPECT_GE(*format::findGameData(image), runnerSize);
    format::GameFile back;
    ASSERT_EQ(format::readGameFile(image, back), LoadFailure::None) << runnerSize;
    EXPECT_EQ(back, g);
  }
}

TEST(GameFile, RunnerHoldingTheMarkerIsRefused) {
  base::Bytes runner(140000, 0);
  poke(runner, 131072 + 512, format::kGameMagic);
  // This marker on the grid at 131584 could be found in place of the appended data, so
  // appendGameData throws.
  EXPECT_THROW(format::appendGameData(runner, {}), std::runtime_error);
}

TEST(GameFile, HeaderFailures) {
  base::Bytes data = format::writeGameData(minimalGame());
  base::Bytes wrongVersion = data;
  poke(wrongVersion, 4, 12692);
  base::Bytes wrongSettings = data;
  poke(wrongSettings, 12, 799);
  format::GameFile g;
  EXPECT_EQ(format::readGameFile(executable(wrongVersion), g), LoadFailure::WrongVersion);
  EXPECT_EQ(format::readGameFile(executable(wrongSettings), g), LoadFailure::BadSettings);
  // Every cut keeps the four marker bytes, so the data is still found and the damage reports as
  // Corrupted.
  for (std::size_t cut : std::vector<std::size_t>{4, 8, 20, data.size() / 2, data.size() - 1}) {
    base::Bytes truncated(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_EQ(format::readGameFile(executable(truncated), g), LoadFailure::Corrupted) << cut;
  }
}

// Offsets into the payload of minimalGame(): id words, then three empty counted chunks.
constexpr std::size_t kExtensionsChunk = 28, kSoundsChunk = 52;

// Runs the reader steps by hand on a bare payload: seek(4) skips the marker, readHeader must
// succeed, readLibrary's result is ignored, and readResources decides the outcome.
LoadFailure loadWithPayload(const base::Bytes& payload, std::vector<std::pair<int, std::string>>* progress = nullptr) {
  const base::Bytes data = format::writeGameDataWithPayload(minimalGame(), payload, 3);
  base::CStream s(data);
  s.seek(4);
  format::GameFile g;
  EXPECT_EQ(format::GameFileReader::readHeader(s, g), LoadFailure::None);
  format::GameFileReader::readLibrary(s, g);
  return format::GameFileReader::readResources(s, g, [&](int percent, std::string_view text) {
    if (progress) progress->emplace_back(percent, std::string(text));
  });
}

TEST(GameFile, ChunkFailuresStopAtTheirProgressStep) {
  base::Bytes payload = format::writeResourcePayload(minimalGame());
  ASSERT_EQ(loadWithPayload(payload), LoadFailure::None);

  base::Bytes badSounds = payload;
  poke(badSounds, kSoundsChunk, 799);
  std::vector<std::pair<int, std::string>> progress;
  EXPECT_EQ(loadWithPayload(badSounds, &progress), LoadFailure::BadResources);
  ASSERT_FALSE(progress.empty());
  // The last report is the sounds step, so no later step was announced after the failure.
  EXPECT_EQ(progress.back(), (std::pair<int, std::string>{7, "Loading sounds"}));

  base::Bytes badExtensions = payload;
  poke(badExtensions, kExtensionsChunk, 800);
  EXPECT_EQ(loadWithPayload(badExtensions), LoadFailure::BadExtensions);
  EXPECT_EQ(format::loadFailureMessages(LoadFailure::BadExtensions).size(), 2u);

  base::Bytes noRooms = payload;
  // The payload ends in the room order's count and its single entry 0; zeroing the count and
  // cutting off the entry leaves an empty order, which fails.
  poke(noRooms, payload.size() - 8, 0);  // room order count
  noRooms.resize(payload.size() - 4);
  EXPECT_EQ(loadWithPayload(noRooms), LoadFailure::BadResources);
}

// Slot 3 has no record; reading keeps all five positions, so scr4 stays at index 4 instead of
// moving into the gap.
TEST(GameFile, EmptySlotKeepsItsIndex) {
  format::GameFile g = minimalGame();
  g.scripts.slots.resize(5);
  for (int i : {0, 1, 2, 4}) {
    g.scripts.slots[i].name = "scr" + std::to_string(i);
    g.scripts.slots[i].record.emplace();
  }
  format::GameFile back;
  ASSERT_EQ(format::readGameFile(executable(format::writeGameData(g)), back), LoadFailure::None);
  ASSERT_EQ(back.scripts.slots.size(), 5u);
  EXPECT_FALSE(back.scripts.slots[3].record);
  EXPECT_EQ(back.scripts.slots[3].name, "");
  EXPECT_EQ(back.scripts.slots[4].name, "scr4");
}

}  // namespace
