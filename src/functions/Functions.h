#pragma once

namespace tessaly::script {
class FunctionRegistry;
}

namespace tessaly::functions {

// Numbers, random numbers and type tests, then points and directions.
void registerMathFunctions(script::FunctionRegistry& registry);
// Conversions between reals and strings, and the string functions.
void registerStringFunctions(script::FunctionRegistry& registry);
// Date-time values.
void registerDateFunctions(script::FunctionRegistry& registry);
// Clipboard, window handle, program priority, application title, debug messages.
void registerSystemFunctions(script::FunctionRegistry& registry);

// All of the above, in the order that fixes their function ids.
void registerGeneralFunctions(script::FunctionRegistry& registry);

}  // namespace tessaly::functions
