#pragma once

namespace tessaly::script {
class FunctionRegistry;

// Run-time code and script calls (`execute_string`, `execute_file`, `script_`), and variable
// access by name (`variable_`).
void registerCodeFunctions(FunctionRegistry& registry);
void registerVariableFunctions(FunctionRegistry& registry);

}  // namespace tessaly::script
