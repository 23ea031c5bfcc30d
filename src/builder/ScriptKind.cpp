/*
 * Reads and writes a script as one text file holding its source; makeScript and scriptSource
 * convert between that text and the record.
 */
#include "builder/Kinds.h"

namespace tessaly::builder {

// A script is its code alone: scripts/NAME.tsl.
format::ScriptRecord readScript(BuildContext& ctx, const ResourceEntry& entry) {
  const std::string file = entry.mainFile();
  // The file path serves as the Where for read errors, with an empty field.
  return makeScript(ctx.files.readText(file, {file, ""}));
}

void writeScript(const UnpackContext& ctx, const ResourceEntry& entry, const format::ScriptRecord& r) {
  ctx.out.writeText(entry.mainFile(), scriptSource(r));
}

format::ScriptRecord makeScript(std::string source) { return format::ScriptRecord{std::move(source)}; }

const std::string& scriptSource(const format::ScriptRecord& r) { return r.source; }

}  // namespace tessaly::builder
