/*
 * Script functions for registry values, kept in the files state's key store. The plain forms read
 * and write values under the current user's key for this game. The _ext forms take a key path
 * under the root chosen by registry_set_root. Only the _ext writes are refused in secure mode. The
 * real template parameter chooses between real and text values.
 */
#include "files/FileArguments.h"

namespace tessaly::files {

namespace {

using platform::KeyRoot;
using platform::KeyValue;

// Each game keeps its values under a key of its own, named by its id.
std::string gameKey(Call& call) {
  // The game id is written in decimal after a fixed prefix.
  return "\\Software\\Tessaly\\" + std::to_string(world::world(call.rt).gameId);
}

// Only a value of string kind gives its text; a missing value or a real value gives empty text.
void giveString(RValue& result, const std::optional<KeyValue>& value) {
  if (value && value->kind == KeyValue::Kind::String)
    setText(result, value->data);
  else
    setText(result, "");
}

void giveReal(RValue& result, const std::optional<KeyValue>& value) {
  // A missing value, or one that asReal cannot turn into a number, reads as 0.
  result.setReal(value ? value->asReal().value_or(0) : 0);
}

KeyValue valueArg(Call& call, int i, bool real) {
  return real ? KeyValue::real(realArg(call, i))
              : KeyValue{KeyValue::Kind::String, std::string(textArg(call, i))};
}

template <bool real>
void writeOwn(Call& call, RValue&) {
  // Writes under the game's own key ignore the chosen root and are not refused in secure mode.
  filesOf(call).keys.write(KeyRoot::CurrentUser, gameKey(call), textArg(call, 0), valueArg(call, 1, real));
}

template <bool real>
void readOwn(Call& call, RValue& result) {
  const auto value = filesOf(call).keys.read(KeyRoot::CurrentUser, gameKey(call), textArg(call, 0));
  real ? giveReal(result, value) : giveString(result, value);
}

void registry_exists(Call& call, RValue& result) {
  // Any stored value of either kind counts as existing.
  result.setReal(filesOf(call).keys.read(KeyRoot::CurrentUser, gameKey(call), textArg(call, 0)) ? 1 : 0);
}

void registry_set_root(Call& call, RValue&) {
  const std::int64_t root = int64Arg(call, 0);
  // 1, 2 and 3 select LocalMachine, ClassesRoot and Users; any other number, 0 included, selects
  // CurrentUser. The choice stays in effect for later _ext calls.
  filesOf(call).root = root == 1   ? KeyRoot::LocalMachine
                       : root == 2 ? KeyRoot::ClassesRoot
                       : root == 3 ? KeyRoot::Users
                                   : KeyRoot::CurrentUser;
}

template <bool real>
void writeExt(Call& call, RValue&) {
  const std::string key(textArg(call, 0));
  if (secureMode(call)) return report(call, "In Secure mode you cannot write registry entries in " + key);
  Files& f = filesOf(call);
  f.keys.write(f.root, key, textArg(call, 1), valueArg(call, 2, real));
}

template <bool real>
void readExt(Call& call, RValue& result) {
  Files& f = filesOf(call);
  // Reads under the chosen root are allowed in secure mode, unlike the writes.
  const auto value = f.keys.read(f.root, textArg(call, 0), textArg(call, 1));
  real ? giveReal(result, value) : giveString(result, value);
}

void registry_exists_ext(Call& call, RValue& result) {
  Files& f = filesOf(call);
  result.setReal(f.keys.read(f.root, textArg(call, 0), textArg(call, 1)) ? 1 : 0);
}

constexpr script::FunctionSpec kFunctions[] = {
    {"registry_write_string", writeOwn<false>, 2},  {"registry_write_real", writeOwn<true>, 2},
    {"registry_read_string", readOwn<false>, 1},    {"registry_read_real", readOwn<true>, 1},
    {"registry_exists", registry_exists, 1},        {"registry_write_string_ext", writeExt<false>, 3},
    {"registry_write_real_ext", writeExt<true>, 3}, {"registry_read_string_ext", readExt<false>, 2},
    {"registry_read_real_ext", readExt<true>, 2},   {"registry_exists_ext", registry_exists_ext, 2},
    {"registry_set_root", registry_set_root, 1},
};

}  // namespace

std::span<const script::FunctionSpec> registryFunctions() {
  return kFunctions;
}

}  // namespace tessaly::files
