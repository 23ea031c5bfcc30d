/*
 * Binds the ds_map_ script functions to CDS_Map. Each handler finds the map named by the first
 * argument, which reports an unknown id, and does nothing more when it is absent. Keys and values
 * given to add are stored through valueArg, while replace, delete, exists and the find functions
 * pass the key as given because it is only compared. Every comparison uses the runtime's current
 * precision; first and last need neither a key nor a precision.
 */
#include "datastructures/Families.h"
#include "datastructures/KindFunctions.h"

namespace tessaly::datastructures {

namespace {

using Maps = KindFunctions<CDS_Map, &DataStructures::maps>;

void add(script::Call& call, script::RValue&) {
  // Adding an equal key twice keeps both entries, and lookups then reach the first of them.
  if (CDS_Map* m = Maps::find(call))
    m->add(valueArg(call.args[1]), valueArg(call.args[2]), precisionOf(call));
}
void replace(script::Call& call, script::RValue&) {
  // Only the new value goes through valueArg; the key is just searched for.
  if (CDS_Map* m = Maps::find(call)) m->replace(call.args[1], valueArg(call.args[2]), precisionOf(call));
}
void remove(script::Call& call, script::RValue&) {
  if (CDS_Map* m = Maps::find(call)) m->remove(call.args[1], precisionOf(call));
}
void exists(script::Call& call, script::RValue& result) {
  if (const CDS_Map* m = Maps::find(call))
    result.setReal(m->exists(call.args[1], precisionOf(call)) ? 1.0 : 0.0);
}
void findValue(script::Call& call, script::RValue& result) {
  if (const CDS_Map* m = Maps::find(call)) result = m->findValue(call.args[1], precisionOf(call));
}
void findPrevious(script::Call& call, script::RValue& result) {
  // Previous and next follow the sorted key order; the answer for a key that is absent is decided
  // by CDS_Map.
  if (const CDS_Map* m = Maps::find(call)) result = m->findPrevious(call.args[1], precisionOf(call));
}
void findNext(script::Call& call, script::RValue& result) {
  if (const CDS_Map* m = Maps::find(call)) result = m->findNext(call.args[1], precisionOf(call));
}
void findFirst(script::Call& call, script::RValue& result) {
  if (const CDS_Map* m = Maps::find(call)) result = m->findFirst();
}
void findLast(script::Call& call, script::RValue& result) {
  if (const CDS_Map* m = Maps::find(call)) result = m->findLast();
}

// ds_map_delete is served by the handler named remove.
constexpr script::FunctionSpec kFunctions[] = {
    {"ds_map_create", Maps::create, 0},
    {"ds_map_destroy", Maps::destroy, 1},
    {"ds_map_clear", Maps::clear, 1},
    {"ds_map_copy", Maps::copy, 2},
    {"ds_map_size", Maps::size, 1},
    {"ds_map_empty", Maps::empty, 1},
    {"ds_map_add", add, 3},
    {"ds_map_replace", replace, 3},
    {"ds_map_delete", remove, 2},
    {"ds_map_exists", exists, 2},
    {"ds_map_find_value", findValue, 2},
    {"ds_map_find_previous", findPrevious, 2},
    {"ds_map_find_next", findNext, 2},
    {"ds_map_find_first", findFirst, 1},
    {"ds_map_find_last", findLast, 1},
    {"ds_map_write", Maps::write, 1},
    {"ds_map_read", Maps::read, 2},
};

}  // namespace

std::span<const script::FunctionSpec> mapFunctions() {
  return kFunctions;
}

}  // namespace tessaly::datastructures
