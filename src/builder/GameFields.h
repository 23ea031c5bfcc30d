#pragma once
// Builder-internal: the fields of game.json besides the resource order.
#include "builder/Fields.h"
#include "builder/Kinds.h"
#include "format/GameFile.h"

namespace tessaly::builder {

// The placeholder the builder stores as the D3DX library: the runner writes it to the temporary
// folder as the game file asks, but executes nothing from it.
extern const char* const kLibraryName;
base::Bytes placeholderLibrary();

// Settings, game id and GUID, constants, library init code, game information, included files,
// the library block, room order and the last instance and tile ids (after the rooms were read).
void readGameFields(FieldReader& io, format::GameFile& game, const IdCounters& ids);
void writeGameFields(FieldWriter& io, const format::GameFile& game, const IdCounters& ids);

}  // namespace tessaly::builder
