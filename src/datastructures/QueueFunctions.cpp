/*
 * Binds the script's ds_queue_ functions to queues held in DataStructures::queues. Lifetime,
 * copying, size and text form come from the shared KindFunctions helpers. The four functions here
 * look the queue up from argument 0, and when that lookup gives null they do nothing and leave the
 * result as it was.
 */
#include "datastructures/Families.h"
#include "datastructures/KindFunctions.h"

namespace tessaly::datastructures {

namespace {

using Queues = KindFunctions<CDS_Queue, &DataStructures::queues>;

void enqueue(script::Call& call, script::RValue&) {
  // Argument 1 is the value appended, which is why the spec gives this function two arguments: the
  // id and the value.
  if (CDS_Queue* q = Queues::find(call)) q->enqueue(valueArg(call.args[1]));
}
void dequeue(script::Call& call, script::RValue& result) {
  if (CDS_Queue* q = Queues::find(call)) result = q->dequeue();
}
void head(script::Call& call, script::RValue& result) {
  if (const CDS_Queue* q = Queues::find(call)) result = q->head();
}
void tail(script::Call& call, script::RValue& result) {
  if (const CDS_Queue* q = Queues::find(call)) result = q->tail();
}

constexpr script::FunctionSpec kFunctions[] = {
    {"ds_queue_create", Queues::create, 0},
    {"ds_queue_destroy", Queues::destroy, 1},
    {"ds_queue_clear", Queues::clear, 1},
    {"ds_queue_copy", Queues::copy, 2},
    {"ds_queue_size", Queues::size, 1},
    {"ds_queue_empty", Queues::empty, 1},
    {"ds_queue_enqueue", enqueue, 2},
    {"ds_queue_dequeue", dequeue, 1},
    {"ds_queue_head", head, 1},
    {"ds_queue_tail", tail, 1},
    {"ds_queue_write", Queues::write, 1},
    {"ds_queue_read", Queues::read, 2},
};

}  // namespace

std::span<const script::FunctionSpec> queueFunctions() {
  return kFunctions;
}

}  // namespace tessaly::datastructures
