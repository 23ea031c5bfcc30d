/*
 * Checks the per-sender message queue. It takes messages in arrival order, optionally only from
 * one sender, with 0 meaning any sender. It holds at most 4000 messages and can clear one sender's
 * messages or all of them.
 */
#include <gtest/gtest.h>

#include "multiplayer/MessageQueue.h"

namespace tessaly::multiplayer {
namespace {

// A user message from `player`, told apart by `id`.
TMess from(std::int32_t player, std::int32_t id) {
  return {player, kKindUserMessage, id, script::RValue(0.0)};
}

TEST(MessageQueue, TakesInArrivalOrderAndSkipsOtherSenders) {
  MessageQueue q;
  for (auto [p, id] : {std::pair{1, 10}, {2, 20}, {1, 11}, {2, 21}}) q.append(from(p, id));
  // take(2) removes 20, the oldest of sender 2, so the next take gives 21.
  ASSERT_TRUE(q.take(2));
  EXPECT_EQ(q.take(2)->id, 21);
  EXPECT_EQ(q.count(2), 0u);
  EXPECT_EQ(q.count(0), 2u);
  EXPECT_EQ(q.take(0)->id, 10);  // player 1's messages stayed, in their order
  EXPECT_EQ(q.take(0)->id, 11);
  EXPECT_EQ(q.take(0), nullptr);
  EXPECT_EQ(q.take(3), nullptr);
}

TEST(MessageQueue, FullQueueDropsUntilSomeAreTaken) {
  MessageQueue q;
  for (int i = 0; i < 4000; ++i) EXPECT_TRUE(q.append(from(1, i)));
  // The 4001st message is refused while none have been taken.
  EXPECT_FALSE(q.append(from(1, 4000)));
  EXPECT_EQ(q.count(0), 4000u);
  ASSERT_EQ(q.take(1)->id, 0);
  ASSERT_EQ(q.take(1)->id, 1);
  EXPECT_TRUE(q.append(from(2, 9000)));  // the taken two make room
  EXPECT_TRUE(q.append(from(2, 9001)));
  // Two takes free exactly two places, so the third new message is refused again.
  EXPECT_FALSE(q.append(from(2, 9002)));
  EXPECT_EQ(q.size(), 4000u);
  EXPECT_EQ(q.take(0)->id, 2);
}

TEST(MessageQueue, ClearDiscardsOnlyThatSender) {
  MessageQueue q;
  for (auto [p, id] : {std::pair{1, 10}, {2, 20}, {1, 11}}) q.append(from(p, id));
  q.clear(1);
  EXPECT_EQ(q.count(0), 1u);
  EXPECT_EQ(q.take(0)->id, 20);
  q.append(from(1, 12));
  // Clearing sender 0 drops every message, whoever sent it.
  q.clear(0);
  EXPECT_EQ(q.size(), 0u);
}

}  // namespace
}  // namespace tessaly::multiplayer
