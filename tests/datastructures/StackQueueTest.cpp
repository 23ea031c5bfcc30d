/*
 * Tests stack and queue behaviour, including the text that ds_queue_write produces. decodeQueue
 * parses that hex text with CStream to expose head, tail, capacity and every slot, so the tests
 * can check how the queue's array grows and when dequeued slots are moved to the front.
 */
#include "DsHarness.h"
#include "base/CStream.h"

namespace tessaly::datastructures::test {
namespace {

using StackQueueTest = DsTest;

TEST_F(StackQueueTest, StackGivesLastInFirstOutAndZeroWhenEmpty) {
  const double s = real("ds_stack_create");
  EXPECT_EQ(real("ds_stack_empty", {s}), 1);
  call("ds_stack_push", {s, 1});
  call("ds_stack_push", {s, "two"});
  EXPECT_EQ(real("ds_stack_size", {s}), 2);
  EXPECT_EQ(text("ds_stack_top", {s}), "two");
  EXPECT_EQ(text("ds_stack_pop", {s}), "two");
  EXPECT_EQ(real("ds_stack_pop", {s}), 1);
  // Popping or reading an empty stack gives real 0, and no error is reported.
  EXPECT_EQ(call("ds_stack_pop", {s}), RValue(0.0));
  EXPECT_EQ(call("ds_stack_top", {s}), RValue(0.0));
  call("ds_stack_push", {s, 3});
  call("ds_stack_clear", {s});
  EXPECT_EQ(real("ds_stack_empty", {s}), 1);
  EXPECT_TRUE(errors.shown.empty());
}

TEST_F(StackQueueTest, QueueGivesFirstInFirstOutWithHeadAndTail) {
  const double q = real("ds_queue_create");
  EXPECT_EQ(call("ds_queue_dequeue", {q}), RValue(0.0));
  EXPECT_EQ(call("ds_queue_head", {q}), RValue(0.0));
  EXPECT_EQ(call("ds_queue_tail", {q}), RValue(0.0));
  for (double v : {1, 2, 3}) call("ds_queue_enqueue", {q, v});
  EXPECT_EQ(real("ds_queue_head", {q}), 1);
  EXPECT_EQ(real("ds_queue_tail", {q}), 3);
  EXPECT_EQ(real("ds_queue_dequeue", {q}), 1);
  EXPECT_EQ(real("ds_queue_size", {q}), 2);
  EXPECT_EQ(real("ds_queue_empty", {q}), 0);
}

// The queue's stream form from its text: tail, head, capacity and every slot's real.
struct QueueImage {
  std::int32_t tail, head, capacity;
  std::vector<double> slots;
};
// The text must start with the integer 201, then tail, head and capacity, then for each slot an
// integer, a real and a string, of which only the real is kept. atEnd fails on any trailing data.
QueueImage decodeQueue(const std::string& hex) {
  base::CStream s;
  EXPECT_TRUE(s.FromHex(hex));
  EXPECT_EQ(s.ReadInteger(), 201);
  // Brace initialisation evaluates left to right, so the three reads happen in tail, head,
  // capacity order.
  QueueImage q{s.ReadInteger(), s.ReadInteger(), s.ReadInteger(), {}};
  for (std::int32_t i = 0; i < q.capacity; ++i) {
    s.ReadInteger();
    q.slots.push_back(s.ReadReal());
    s.ReadString();
  }
  EXPECT_TRUE(s.atEnd());
  return q;
}

TEST_F(StackQueueTest, QueueTextKeepsTheWholeArrayAndCompactsOnlyPastSixteen) {
  const double q = real("ds_queue_create");
  for (int v = 0; v < 20; ++v) call("ds_queue_enqueue", {q, v});
  for (int i = 0; i < 16; ++i) call("ds_queue_dequeue", {q});
  QueueImage image = decodeQueue(text("ds_queue_write", {q}));
  EXPECT_EQ(image.head, 16);
  EXPECT_EQ(image.tail, 20);
  // 20 enqueues grow the array 16 slots at a time: 16 is too small, so capacity becomes 32.
  EXPECT_EQ(image.capacity, 32);  // grown 16 slots at a time
  EXPECT_EQ(image.slots[0], 0);   // dequeued slots keep their values
  EXPECT_EQ(image.slots[19], 19);

  // A read restores head and tail exactly.
  const double copy = real("ds_queue_create");
  call("ds_queue_read", {copy, text("ds_queue_write", {q}).c_str()});
  EXPECT_EQ(real("ds_queue_size", {copy}), 4);
  EXPECT_EQ(real("ds_queue_head", {copy}), 16);
  EXPECT_EQ(text("ds_queue_write", {copy}), text("ds_queue_write", {q}));

  // The 17th dequeue moves the rest to the front; the slots behind keep what they held.
  EXPECT_EQ(real("ds_queue_dequeue", {q}), 16);
  image = decodeQueue(text("ds_queue_write", {q}));
  EXPECT_EQ(image.head, 0);
  EXPECT_EQ(image.tail, 3);
  EXPECT_EQ(image.capacity, 32);
  EXPECT_EQ((std::vector<double>(image.slots.begin(), image.slots.begin() + 5)),
            (std::vector<double>{17, 18, 19, 3, 4}));
  EXPECT_EQ(image.slots[19], 19);
  EXPECT_EQ(real("ds_queue_head", {q}), 17);
  EXPECT_EQ(real("ds_queue_tail", {q}), 19);
}

}  // namespace
}  // namespace tessaly::datastructures::test
