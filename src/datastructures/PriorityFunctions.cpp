/*
 * Binds the ds_priority_ script functions to CDS_Priority. Each handler finds the structure named
 * by the first argument, which reports an unknown id, and does nothing more when it is absent. Add
 * stores both value and priority through valueArg, while change, find and delete pass the searched
 * value as given because it is only compared. The min and max handlers pass the precision too,
 * since finding an extreme compares priorities, and the delete forms return the value they remove.
 */
#include "datastructures/Families.h"
#include "datastructures/KindFunctions.h"

namespace tessaly::datastructures {

namespace {

using Priorities = KindFunctions<CDS_Priority, &DataStructures::priorities>;

void add(script::Call& call, script::RValue&) {
  // Nothing stops the same value being added twice; value lookups then reach the copy at the
  // lowest index.
  if (CDS_Priority* p = Priorities::find(call)) p->add(valueArg(call.args[1]), valueArg(call.args[2]));
}
void changePriority(script::Call& call, script::RValue&) {
  // The new priority is stored only when the value is present; an absent value changes nothing and
  // reports nothing.
  if (CDS_Priority* p = Priorities::find(call))
    p->changePriority(call.args[1], valueArg(call.args[2]), precisionOf(call));
}
void findPriority(script::Call& call, script::RValue& result) {
  if (const CDS_Priority* p = Priorities::find(call))
    result = p->findPriority(call.args[1], precisionOf(call));
}
void deleteValue(script::Call& call, script::RValue&) {
  // Removing a present value moves the last entry into its place, which can change which of
  // several equal priorities later min and max calls pick.
  if (CDS_Priority* p = Priorities::find(call)) p->deleteValue(call.args[1], precisionOf(call));
}
void deleteMin(script::Call& call, script::RValue& result) {
  // Gives a default RValue when empty; among equal smallest priorities, the entry at the lowest
  // index is the one removed.
  if (CDS_Priority* p = Priorities::find(call)) result = p->deleteMin(precisionOf(call));
}
void findMin(script::Call& call, script::RValue& result) {
  if (const CDS_Priority* p = Priorities::find(call)) result = p->findMin(precisionOf(call));
}
void deleteMax(script::Call& call, script::RValue& result) {
  if (CDS_Priority* p = Priorities::find(call)) result = p->deleteMax(precisionOf(call));
}
void findMax(script::Call& call, script::RValue& result) {
  if (const CDS_Priority* p = Priorities::find(call)) result = p->findMax(precisionOf(call));
}

// Create takes no arguments because the new id is its result, and read takes the id and the text.
constexpr script::FunctionSpec kFunctions[] = {
    {"ds_priority_create", Priorities::create, 0},
    {"ds_priority_destroy", Priorities::destroy, 1},
    {"ds_priority_clear", Priorities::clear, 1},
    {"ds_priority_copy", Priorities::copy, 2},
    {"ds_priority_size", Priorities::size, 1},
    {"ds_priority_empty", Priorities::empty, 1},
    {"ds_priority_add", add, 3},
    {"ds_priority_change_priority", changePriority, 3},
    {"ds_priority_find_priority", findPriority, 2},
    {"ds_priority_delete_value", deleteValue, 2},
    {"ds_priority_delete_min", deleteMin, 1},
    {"ds_priority_find_min", findMin, 1},
    {"ds_priority_delete_max", deleteMax, 1},
    {"ds_priority_find_max", findMax, 1},
    {"ds_priority_write", Priorities::write, 1},
    {"ds_priority_read", Priorities::read, 2},
};

}  // namespace

std::span<const script::FunctionSpec> priorityFunctions() {
  return kFunctions;
}

}  // namespace tessaly::datastructures
