/*
 * Pins the stored layout of actions, objects, time lines, triggers and rooms: hand-laid bytes must
 * read into the expected record, and that record must write the same bytes. A whole record of
 * another version throws FormatError, while an event or action of another version reads as empty
 * and reading goes on. More than eight action arguments, room backgrounds or views are refused
 * both ways, and cut-short data or a huge count throws StreamError.
 */
#include <gtest/gtest.h>

#include "base/StreamError.h"
#include "format/RecordBytes.h"
#include "format/FormatError.h"
#include "format/ObjectRecord.h"
#include "format/RoomRecord.h"
#include "format/TimeLineRecord.h"
#include "format/TriggerRecord.h"

using namespace tessaly;
using namespace tessaly::format::testing;

namespace {


// Reading the bytes gives `expected`, and writing that gives the same bytes back.
template <class R>
void expectLayout(const base::Bytes& bytes, const R& expected) {
  EXPECT_EQ(readAll<R>(bytes), expected);
  EXPECT_EQ(written(expected), bytes);
}

template <class Error, class R>
void expectReadThrows(const base::Bytes& bytes) {
  base::CStream s(bytes);
  R record;
  EXPECT_THROW(format::read(s, record), Error);
}

// A room record up to its background count, with every field before it at its default.
Fixture emptyRoomHead() {
  // Because i() and str() return a reference, std::move makes the returned Fixture a move of the
  // chain's object rather than a copy.
  return std::move(Fixture().i({541}).str("").i({640, 480, 30, 0, 12632256, 1}).str(""));
}

format::ActionRecord codeAction() {
  format::ActionRecord a;
  a.libraryId = 1;
  a.actionId = 603;
  a.kind = 7;
  a.mayBeRelative = true;
  a.hasAppliesTo = true;
  a.executionType = 2;
  a.functionName = "action_execute_code";
  a.argumentCount = 2;
  a.argumentKinds = {1, 2};
  a.appliesTo = -2;
  a.argumentTexts = {"x += 4", "'a' + b"};
  a.isNot = true;
  return a;
}

base::Bytes codeActionBytes() {
  // After the two names come the argument count, the count and list of argument kinds, appliesTo
  // -2, a zero word, the count and list of argument texts, and isNot last; kinds and texts carry
  // separate counts.
  return Fixture()
      .i({440, 1, 603, 7, 1, 0, 1, 2})
      .str("action_execute_code")
      .str("")
      .i({2, 2, 1, 2, -2, 0, 2})
      .str("x += 4")
      .str("'a' + b")
      .i({1})
      .bytes();
}

TEST(ActionRecord, StoredInItsOrder) {
  expectLayout(codeActionBytes(), codeAction());
}

TEST(ObjectRecord, StoredWithEventsByTypeEachListClosedByANegativeNumber) {
  format::ObjectRecord o;
  o.spriteIndex = 3;
  o.solid = true;
  o.visible = false;
  o.depth = -10;
  o.persistent = true;
  o.parentIndex = 0;
  o.maskIndex = 5;
  o.events.resize(4);
  o.events[0].push_back({0, {{codeAction()}}});
  o.events[3].push_back({2, {}});
  o.events[3].push_back({0, {{codeAction(), format::ActionRecord{}}}});

  // Last event type 3 means four lists, for types 0 to 3, each a run of event number, event
  // version 400 and action count, closed by -1. Types 1 and 2 are just -1, and type 3 keeps its
  // events in vector order, 2 before 0.
  const base::Bytes bytes = Fixture()
                                .i({430, 3, 1, 0, -10, 1, 0, 5})
                                .i({3})  // last event type
                                .i({0, 400, 1})
                                .add(codeActionBytes())
                                .i({-1})
                                .i({-1})
                                .i({-1})
                                .i({2, 400, 0})
                                .i({0, 400, 2})
                                .add(codeActionBytes())
                                .add(written(format::ActionRecord{}))
                                .i({-1})
                                .bytes();
  expectLayout(bytes, o);
}

TEST(ObjectRecord, NegativeLastTypeMeansNoEvents) {
  // After the version come seven fields at their defaults, then the last event type; -1, or any
  // negative such as -7, means no event lists follow.
  const base::Bytes bytes = Fixture().i({430, -1, 0, 1, 0, 0, -1, -1, -1}).bytes();
  expectLayout(bytes, format::ObjectRecord{});
  EXPECT_EQ(readAll<format::ObjectRecord>(Fixture().i({430, -1, 0, 1, 0, 0, -1, -1, -7}).bytes()),
            format::ObjectRecord{});
}

TEST(ObjectRecord, WritingANegativeEventNumberIsRefused) {
  format::ObjectRecord o;
  // -1 closes an event list, so a negative event number could not be read back and is refused.
  o.events = {{{-1, {}}}};
  base::CStream s;
  EXPECT_THROW(format::write(s, o), format::FormatError);
}

TEST(TimeLineRecord, StoredAsStepsWithTheirEvents) {
  format::TimeLineRecord t;
  t.moments = {{0, {}}, {20, {{codeAction()}}}};
  // Time line version 500, moment count 2, then each moment's step, its event version 400 and its
  // action count.
  const base::Bytes bytes = Fixture().i({500, 2, 0, 400, 0, 20, 400, 1}).add(codeActionBytes()).bytes();
  expectLayout(bytes, t);
}

TEST(TriggerRecord, StoredInItsOrder) {
  const base::Bytes bytes =
      Fixture().i({800}).str("Low health").str("health < 10").i({2}).str("tr_low").bytes();
  expectLayout(bytes, format::TriggerRecord{"Low health", "health < 10", 2, "tr_low"});
}

TEST(RoomRecord, StoredWithLayersViewsInstancesAndTiles) {
  format::RoomRecord r;
  r.caption = "Level 1";
  r.width = 800;
  r.height = 600;
  r.speed = 60;
  r.persistent = true;
  r.backgroundColor = 0x00FF00;
  r.drawBackgroundColor = false;
  r.creationCode = "score = 0";
  r.backgrounds = {{true, true, 2, 10, 20, false, true, -1, 3, true}, {}};
  r.viewsEnabled = true;
  r.views = {{true, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}};
  r.instances = {{16, 32, 4, 100001, "hp = 3"}, {0, 0, 0, 100002, ""}};
  r.tiles = {{-8, 24, 1, 16, 32, 16, 16, 1000000, 10000001}};

  // Room version, caption, six header words and creation code come first. Next is background count
  // 2 with ten words each, the second at its defaults, then viewsEnabled and view count 1 with
  // fourteen words. Two instances of four words and a code string follow, then one tile of nine
  // words.
  const base::Bytes bytes = Fixture()
                                .i({541})
                                .str("Level 1")
                                .i({800, 600, 60, 1, 0x00FF00, 0})
                                .str("score = 0")
                                .i({2, 1, 1, 2, 10, 20, 0, 1, -1, 3, 1})
                                .i({0, 0, -1, 0, 0, 1, 1, 0, 0, 0})
                                .i({1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
                                .i({2, 16, 32, 4, 100001})
                                .str("hp = 3")
                                .i({0, 0, 0, 100002})
                                .str("")
                                .i({1, -8, 24, 1, 16, 32, 16, 16, 1000000, 10000001})
                                .bytes();
  expectLayout(bytes, r);
  expectLayout(written(format::RoomRecord{}), format::RoomRecord{});
}

TEST(WorldRecords, AnotherRecordVersionFailsTheRead) {
  // Some wrong versions are another record's: 400 is the event's and 500 the time line's.
  expectReadThrows<format::FormatError, format::ObjectRecord>(Fixture().i({429}).bytes());
  expectReadThrows<format::FormatError, format::RoomRecord>(Fixture().i({540}).bytes());
  expectReadThrows<format::FormatError, format::TimeLineRecord>(Fixture().i({400}).bytes());
  expectReadThrows<format::FormatError, format::TriggerRecord>(Fixture().i({500}).bytes());
}

// An event or action of another version is left empty, and reading goes on right after its version word.
TEST(EventRecord, AnotherVersionLeavesItEmptyWithoutFailing) {
  format::TimeLineRecord t;
  t.moments = {{5, {}}, {7, {{format::ActionRecord{}, codeAction()}}}};
  // The moment at step 5 stops at event version 401 and stays empty. Moment 7 keeps its action
  // count 2, reads an empty first action from 439 alone, and reads the full action right after it.
  const base::Bytes bytes = Fixture()
                                .i({500, 2})
                                .i({5, 401})          // the event stops at its version
                                .i({7, 400, 2, 439})  // the first action stops at its version
                                .add(codeActionBytes())
                                .bytes();
  EXPECT_EQ(readAll<format::TimeLineRecord>(bytes), t);

  format::ActionRecord reused = codeAction();
  base::CStream s(Fixture().i({439}).bytes());
  format::read(s, reused);
  EXPECT_EQ(reused, format::ActionRecord{}) << "an action of another version is cleared, not left as it was";
}

// The runner holds an action's arguments and a room's layers and views in arrays of eight.
TEST(WorldRecords, MoreArgumentsLayersOrViewsThanTheRunnerHoldsAreRefused) {
  // An action up to its argument count 0. The next word is the kinds count, and after appliesTo
  // and a zero comes the texts count, so each 9 below is one count over eight.
  const auto action = [] { return Fixture().i({440, 0, 0, 0, 0, 0, 0, 0}).str("").str("").i({0}); };
  expectReadThrows<format::FormatError, format::ActionRecord>(action().i({9}).bytes());
  expectReadThrows<format::FormatError, format::ActionRecord>(action().i({0, -1, 0, 9}).bytes());
  // After the room head the words are background count, viewsEnabled, view count, instance count
  // and tile count, so 9 lands on backgrounds here and on views in the next line.
  expectReadThrows<format::FormatError, format::RoomRecord>(emptyRoomHead().i({9}).bytes());
  expectReadThrows<format::FormatError, format::RoomRecord>(emptyRoomHead().i({0, 0, 9}).bytes());
  expectLayout(action().i({0, -1, 0, 0, 0}).bytes(), format::ActionRecord{});
  expectLayout(emptyRoomHead().i({0, 0, 0, 0, 0}).bytes(), format::RoomRecord{});

  format::ActionRecord a;
  a.argumentKinds.resize(8);
  a.argumentTexts.resize(8);
  // Exactly eight of each still reads and writes.
  EXPECT_EQ(readAll<format::ActionRecord>(written(a)), a);
  format::RoomRecord r;
  r.backgrounds.resize(8);
  r.views.resize(8);
  EXPECT_EQ(readAll<format::RoomRecord>(written(r)), r);

  const auto refusedWrite = [](auto record) {
    base::CStream s;
    EXPECT_THROW(format::write(s, record), format::FormatError);
  };
  a.argumentKinds.resize(9);
  refusedWrite(a);
  a.argumentKinds.resize(8);
  a.argumentTexts.resize(9);
  refusedWrite(a);
  r.backgrounds.resize(9);
  refusedWrite(r);
  r.backgrounds.resize(8);
  r.views.resize(9);
  refusedWrite(r);
}

// Every cut of a record ends in a StreamError, and a huge count runs into the end of the data
// instead of into memory.
TEST(WorldRecords, TruncatedDataThrowsStreamError) {
  format::ObjectRecord o;
  o.events = {{{0, {{codeAction()}}}}, {}, {{3, {}}}};
  format::RoomRecord r;
  r.caption = "c";
  r.backgrounds.resize(2);
  r.views.resize(1);
  r.instances = {{1, 2, 3, 100001, "x = 1"}};
  r.tiles.resize(1);
  format::TimeLineRecord t;
  t.moments = {{4, {{codeAction()}}}};
  // The same record object is reused as the read target for every prefix, and each cut, including
  // zero bytes, must throw.
  const auto cutsFail = [](const base::Bytes& whole, auto record) {
    for (std::size_t n = 0; n < whole.size(); ++n) {
      base::CStream s(base::Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
      EXPECT_THROW(format::read(s, record), base::StreamError) << n << " of " << whole.size();
    }
  };
  cutsFail(written(o), o);
  cutsFail(written(r), r);
  cutsFail(written(t), t);
  cutsFail(written(format::TriggerRecord{"a", "b", 0, "c"}), format::TriggerRecord{});

  using base::StreamError;
  // 0x7FFFFFFF is used in turn as the last event type, the moment count, an event's action count
  // and the room's instance count; each read must end in StreamError at the end of the data.
  expectReadThrows<StreamError, format::ObjectRecord>(
      Fixture().i({430, -1, 0, 1, 0, 0, -1, -1, 0x7FFFFFFF}).bytes());
  expectReadThrows<StreamError, format::TimeLineRecord>(Fixture().i({500, 0x7FFFFFFF, 0, 400, 0}).bytes());
  expectReadThrows<StreamError, format::EventRecord>(Fixture().i({400, 0x7FFFFFFF}).bytes());
  expectReadThrows<StreamError, format::RoomRecord>(emptyRoomHead().i({0, 0, 0, 0x7FFFFFFF}).bytes());
}

}  // namespace
