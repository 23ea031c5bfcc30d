#pragma once

#include "datastructures/CDS_Grid.h"
#include "datastructures/CDS_List.h"
#include "datastructures/CDS_Map.h"
#include "datastructures/CDS_Priority.h"
#include "datastructures/CDS_Queue.h"
#include "datastructures/CDS_Stack.h"
#include "datastructures/IdTable.h"
#include "datastructures/ValueCompare.h"

namespace tessaly {
class Runtime;
}

namespace tessaly::datastructures {

// Every structure of a running game, each kind with its own ids. Structures outlive rooms and
// restarts; only destroying them or ending the program frees them.
class DataStructures {
 public:
  IdTable<CDS_Stack> stacks;
  IdTable<CDS_Queue> queues;
  IdTable<CDS_List> lists;
  IdTable<CDS_Map> maps;
  IdTable<CDS_Priority> priorities;
  IdTable<CDS_Grid> grids;
  double precision = kDefaultPrecision;  // of every comparison of reals
};

// Gives the runtime its structure tables and registers every ds_ function.
void installDataStructures(Runtime& rt);

}  // namespace tessaly::datastructures
