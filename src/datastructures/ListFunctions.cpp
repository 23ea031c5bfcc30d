/*
 * Binds the ds_list_ script functions to CDS_List. Each handler finds the list named by the first
 * argument, which reports an unknown id, and does nothing more when it is absent. Values that will
 * be stored go through valueArg, while a value that is only searched for is passed as given.
 * Positions are read as integers without the clamp that grid coordinates get, and what an
 * out-of-range position does is left to CDS_List.
 */
#include "datastructures/Families.h"
#include "datastructures/KindFunctions.h"

namespace tessaly::datastructures {

namespace {

using Lists = KindFunctions<CDS_List, &DataStructures::lists>;

void add(script::Call& call, script::RValue&) {
  if (CDS_List* l = Lists::find(call)) l->add(valueArg(call.args[1]));
}
void insert(script::Call& call, script::RValue&) {
  if (CDS_List* l = Lists::find(call)) l->insert(int64Of(call.args[1]), valueArg(call.args[2]));
}
void replace(script::Call& call, script::RValue&) {
  if (CDS_List* l = Lists::find(call)) l->replace(int64Of(call.args[1]), valueArg(call.args[2]));
}
void erase(script::Call& call, script::RValue&) {
  if (CDS_List* l = Lists::find(call)) l->erase(int64Of(call.args[1]));
}
void findIndex(script::Call& call, script::RValue& result) {
  if (const CDS_List* l = Lists::find(call))
    result.setReal(static_cast<double>(l->findIndex(call.args[1], precisionOf(call))));
}
void findValue(script::Call& call, script::RValue& result) {
  if (const CDS_List* l = Lists::find(call)) result = l->at(int64Of(call.args[1]));
}
void sort(script::Call& call, script::RValue&) {
  // The second argument is read as a real and reduced to a truth value, and the runtime's current
  // precision governs every comparison in the sort.
  if (CDS_List* l = Lists::find(call)) l->sort(script::isTrue(realOf(call.args[1])), precisionOf(call));
}
void shuffle(script::Call& call, script::RValue&) {
  // Shuffling draws from the runtime's random generator, so it advances the same generator other
  // random calls use.
  if (CDS_List* l = Lists::find(call)) l->shuffle(call.rt.random);
}

// Create takes no arguments because the new id is its result; read takes the id and the text.
constexpr script::FunctionSpec kFunctions[] = {
    {"ds_list_create", Lists::create, 0},
    {"ds_list_destroy", Lists::destroy, 1},
    {"ds_list_clear", Lists::clear, 1},
    {"ds_list_copy", Lists::copy, 2},
    {"ds_list_size", Lists::size, 1},
    {"ds_list_empty", Lists::empty, 1},
    {"ds_list_add", add, 2},
    {"ds_list_insert", insert, 3},
    {"ds_list_replace", replace, 3},
    {"ds_list_delete", erase, 2},
    {"ds_list_find_index", findIndex, 2},
    {"ds_list_find_value", findValue, 2},
    {"ds_list_sort", sort, 2},
    {"ds_list_shuffle", shuffle, 1},
    {"ds_list_write", Lists::write, 1},
    {"ds_list_read", Lists::read, 2},
};

}  // namespace

std::span<const script::FunctionSpec> listFunctions() {
  return kFunctions;
}

}  // namespace tessaly::datastructures
