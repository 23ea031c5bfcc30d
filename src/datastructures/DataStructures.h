#pragma once

#include "datastructures/CDS_Grid.h"
#include "datastructures/CDS_List.h"
#include "datastructures/CDS_Map.h"
#include "datastructures/CDS_Priority.h"
#include "datastructures/CDS_Queue.h"
#include "datastructures/CDS_Stack.h"
#include "base/IdTable.h"
#include "datastructures/ValueCompare.h"
#include "runtime/SubsystemState.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::datastructures {

// Every structure of a running game, each kind with its own ids. Structures outlive rooms and
// restarts; only destroying them or ending the program frees them.
class DataStructures : public runtime::SubsystemState {
 public:
  base::IdTable<CDS_Stack> stacks;
  base::IdTable<CDS_Queue> queues;
  base::IdTable<CDS_List> lists;
  base::IdTable<CDS_Map> maps;
  base::IdTable<CDS_Priority> priorities;
  base::IdTable<CDS_Grid> grids;
  double precision = kDefaultPrecision;  // of every comparison of reals
};

// Gives the runtime its structure tables and registers every ds_ function.
void installDataStructures(Runtime& rt);

}  // namespace tessaly::datastructures
