#include "functions/Functions.h"

namespace tessaly::functions {

void registerGeneralFunctions(script::FunctionRegistry& registry) {
  // Keep in this order: it fixes the function ids of these families.
  registerMathFunctions(registry);
  registerStringFunctions(registry);
  registerDateFunctions(registry);
  registerSystemFunctions(registry);
}

}  // namespace tessaly::functions
