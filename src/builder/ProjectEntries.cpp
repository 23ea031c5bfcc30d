/*
 * Fills one name table per resource kind from the project's entries, passing every slot of each
 * kind to its table in slot order, empty slots included.
 */
#include "builder/Kinds.h"

namespace tessaly::builder {

namespace {

void addNames(NameTable& table, const ResourceEntries& entries) {
  // An empty slot still adds an entry (std::nullopt), so the table receives one item per slot, in
  // order.
  for (const auto& entry : entries) table.add(entry ? std::optional(entry->name) : std::nullopt);
}

}  // namespace

Names ProjectEntries::names() const {
  Names names;
  addNames(names[Kind::Sound], sounds);
  addNames(names[Kind::Sprite], sprites);
  addNames(names[Kind::Background], backgrounds);
  addNames(names[Kind::Path], paths);
  addNames(names[Kind::Script], scripts);
  addNames(names[Kind::Font], fonts);
  addNames(names[Kind::TimeLine], timeLines);
  addNames(names[Kind::Object], objects);
  addNames(names[Kind::Room], rooms);
  addNames(names[Kind::Trigger], triggers);
  return names;
}

}  // namespace tessaly::builder
