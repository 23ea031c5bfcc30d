/*
 * Converts events and their actions between records and project JSON. Reading takes either one
 * code value or an array, and turns each element into an action: a code value becomes the fixed
 * record from codeAction, and an object is read field by field through mapAction. Writing reverses
 * this. An action equal to codeAction of its first argument text goes back to a bare code value,
 * and any other action keeps only the fields that differ from a default record. Arguments and
 * appliesTo have their own JSON shapes, so each has a read helper and a write helper.
 */
#include "builder/Events.h"

namespace tessaly::builder {

namespace {

constexpr Choice kActionKinds[] = {{"normal", 0}, {"begin", 1},    {"end", 2},      {"else", 3},
                                   {"exit", 4},   {"repeat", 5},   {"variable", 6}, {"code", 7}};
constexpr Choice kExecutionTypes[] = {{"none", 0}, {"function", 1}, {"code", 2}};
// "self" and "other" are stored as the negative values -1 and -2; zero and up are object indices.
constexpr Choice kAppliesTo[] = {{"self", -1}, {"other", -2}};

// Only an object whose single key is "file" counts as code. An object with "file" and other keys
// is read as an action, and the action reader then rejects "file" as an unknown field.
bool isCodeValue(const Json& v) { return v.is_string() || (v.is_object() && v.size() == 1 && v.contains("file")); }

// "self", "other" or an object.
void readAppliesTo(FieldReader& io, std::int32_t& v) {
  const Json* value = io.take("appliesTo");
  if (!value) return;
  // Any other string or value is resolved as a reference to an object.
  if (value->is_string() && (*value == "self" || *value == "other")) v = resolveChoice(kAppliesTo, *value, io.at("appliesTo"));
  else v = resolveRef(io.context().names, Kind::Object, *value, io.at("appliesTo"));
}

void writeAppliesTo(FieldWriter& io, std::int32_t v) {
  // referChoice yields a number for anything but -1 and -2, and that number is then turned into an
  // object name. If an object is itself named "self" or "other", its raw index is written, so
  // reading it back is not taken as -1 or -2.
  Json value = referChoice(kAppliesTo, v);
  if (value.is_number()) {
    value = io.context().names[Kind::Object].refer(v);
    if (value == "self" || value == "other") value = v;
  }
  io.json()["appliesTo"] = std::move(value);
}

void readArguments(FieldReader& io, format::ActionRecord& a) {
  if (const Json* kinds = io.take("argumentKinds")) {
    for (std::size_t i = 0; i < expectArray(*kinds, io.at("argumentKinds")).size(); ++i)
      a.argumentKinds.push_back(toInt((*kinds)[i], io.at("argumentKinds").index(i)));
  }
  if (const Json* texts = io.take("arguments")) {
    for (std::size_t i = 0; i < expectArray(*texts, io.at("arguments")).size(); ++i)
      a.argumentTexts.push_back(readTextValue(io.context(), (*texts)[i], io.at("arguments").index(i), io.folder()));
  }
  // The count is set to the number of texts before the optional "argumentCount" key is read, so
  // when that key is absent the count equals the text count.
  a.argumentCount = static_cast<std::int32_t>(a.argumentTexts.size());
  io.field("argumentCount", a.argumentCount);
  const auto tooMany = [](std::size_t n) { return n > static_cast<std::size_t>(format::kMaxActionArguments); };
  // The limit is checked after both arrays are read, and the kinds and texts are each checked on
  // their own.
  if (tooMany(a.argumentKinds.size())) io.at("argumentKinds").fail("at most 8 entries");
  if (tooMany(a.argumentTexts.size())) io.at("arguments").fail("at most 8 entries");
}

void writeArguments(FieldWriter& io, const format::ActionRecord& a) {
  Json kinds = Json::array();
  for (std::int32_t k : a.argumentKinds) kinds.push_back(k);
  Json texts = Json::array();
  for (std::size_t i = 0; i < a.argumentTexts.size(); ++i)
    texts.push_back(writeCodeValue(io.side(), a.argumentTexts[i], "argument" + std::to_string(i)));
  io.json()["argumentKinds"] = std::move(kinds);
  io.json()["arguments"] = std::move(texts);
  // The count is the number of texts unless it says otherwise.
  io.json()["argumentCount"] = a.argumentCount == static_cast<std::int32_t>(a.argumentTexts.size())
                                   ? Json(nullptr) : Json(a.argumentCount);
}

template <class Io, class R>
void mapAction(Io& io, R& a) {
  io.field("library", a.libraryId);
  io.field("action", a.actionId);
  io.choice("kind", a.kind, kActionKinds);
  io.field("mayBeRelative", a.mayBeRelative);
  io.field("question", a.isQuestion);
  io.field("hasAppliesTo", a.hasAppliesTo);
  io.choice("execution", a.executionType, kExecutionTypes);
  io.field("function", a.functionName);
  io.code("code", a.code, "code");
  // Arguments and appliesTo differ in shape between reading and writing, so this is chosen at
  // compile time. Every other field uses the same call in both directions.
  if constexpr (Io::reading) {
    readArguments(io, a);
    readAppliesTo(io, a.appliesTo);
  } else {
    writeArguments(io, a);
    writeAppliesTo(io, a.appliesTo);
  }
  io.field("relative", a.relative);
  io.field("not", a.isNot);
}

format::ActionRecord readAction(BuildContext& ctx, const Json& value, const Where& where, const std::string& folder) {
  if (isCodeValue(value)) return codeAction(readTextValue(ctx, value, where, folder));
  format::ActionRecord action;
  FieldReader io(ctx, expectObject(value, where), where, folder);
  mapAction(io, action);
  // Any key that mapAction did not ask for fails here.
  io.finish();
  return action;
}

Json writeAction(const UnpackContext& ctx, SideFiles& side, const format::ActionRecord& a, std::string_view hint) {
  // The whole record must equal the code action, so any other field that differs, such as "not" or
  // "relative", keeps the object form.
  if (!a.argumentTexts.empty() && a == codeAction(a.argumentTexts[0])) return writeCodeValue(side, a.argumentTexts[0], hint);
  // The empty "argumentCount" placeholder of the defaults pass keeps the pruning symmetric.
  Json json = writeFields(ctx, side, a, format::ActionRecord{}, [](auto& io, auto& r) { mapAction(io, r); });
  // A null here means the count matched the text count. The key is dropped, and reading falls back
  // to the number of texts.
  if (json.contains("argumentCount") && json["argumentCount"].is_null()) json.erase("argumentCount");
  return json;
}

}  // namespace

// Writing compares actions against this exact record, so changing any field here changes which
// actions are written back as bare code.
format::ActionRecord codeAction(std::string code) {
  format::ActionRecord a;
  a.libraryId = 1;
  a.actionId = 603;
  a.kind = 7;
  a.hasAppliesTo = true;
  a.executionType = 2;
  a.argumentCount = 1;
  // Kept as the runner's fixed arrays of eight, as stored for every action.
  a.argumentKinds.assign(format::kMaxActionArguments, 0);
  a.argumentKinds[0] = 1;
  a.argumentTexts.assign(format::kMaxActionArguments, "");
  a.argumentTexts[0] = std::move(code);
  return a;
}

format::EventRecord readEventValue(BuildContext& ctx, const Json& value, const Where& where, const std::string& folder) {
  format::EventRecord event;
  if (!value.is_array()) {
    // Anything that is not an array must be a code value; an action object on its own is not
    // accepted.
    if (!isCodeValue(value)) where.fail("expected code, {\"file\": ...} or an array of actions");
    event.actions.push_back(readAction(ctx, value, where, folder));
    return event;
  }
  for (std::size_t i = 0; i < value.size(); ++i) event.actions.push_back(readAction(ctx, value[i], where.index(i), folder));
  return event;
}

Json writeEventValue(const UnpackContext& ctx, SideFiles& side, const format::EventRecord& event, std::string_view hint) {
  // Only an event with exactly one action may collapse to a bare code value. A list keeps every
  // action, including code actions, as separate elements.
  if (event.actions.size() == 1) {
    const auto& a = event.actions[0];
    if (!a.argumentTexts.empty() && a == codeAction(a.argumentTexts[0])) return writeCodeValue(side, a.argumentTexts[0], hint);
  }
  Json list = Json::array();
  for (std::size_t i = 0; i < event.actions.size(); ++i)
    list.push_back(writeAction(ctx, side, event.actions[i], std::string(hint) + "_" + std::to_string(i + 1)));
  return list;
}

}  // namespace tessaly::builder
