#pragma once
// The code generator's state, shared by its expression and statement halves; internal to them.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "script/Bytecode.h"
#include "script/RToken.h"
#include "script/Routing.h"

namespace tessaly::script {

class CodeGen {
 public:
  CodeGen(const VariableNames& names, Program& program) : names_(names), p_(program) {}
  void generate(const RToken& root, bool isExpression);

 private:
  // --- Expressions (CodeGenExpressions.cpp) ---

  // The register holding the value of `n`: a local's own register when `n` reads a `var` local
  // plainly (nothing runs, and an unwritten local is found out where the register is used), else a
  // new temporary the value is computed into.
  std::int32_t operand(const RToken& n);
  // The same, with an unwritten local reported at once.
  std::int32_t checkedOperand(const RToken& n);
  // Computes `n` into register `dest`; only the last instruction writes it.
  void valueTo(const RToken& n, std::int32_t dest, std::uint16_t flags);
  void variableTo(const RToken& n, std::int32_t dest, std::uint16_t flags);
  void unaryTo(const RToken& n, std::int32_t dest, std::uint16_t flags);
  void binaryTo(const RToken& n, std::int32_t dest, std::uint16_t flags);
  void callTo(const RToken& n, std::int32_t dest);
  // A jump to be patched, taken when the condition is true (or false).
  std::size_t conditionJump(const RToken& condition, bool whenTrue, std::uint8_t message);
  // The registers of a variable's instance and indices; see LOCE/LOCX and GETE/GETX.
  struct Parts {
    bool consecutive = false;  // instance and indices copied to base, base + 1, ...
    std::int32_t first = 0, second = 0;
  };
  Parts parts(const RToken& n, std::int32_t site);

  std::int32_t siteOf(const RToken& n);
  // The read of a plain variable (no indices, a constant reference) of site `site` into `dest`.
  void plainRead(std::int32_t site, std::int32_t dest, std::uint16_t flags, std::int32_t position);
  std::int32_t constant(const RValue& value);
  std::int32_t real(double value);

  // --- Statements (CodeGenStatements.cpp) ---

  void statement(const RToken& n);
  void assignment(const RToken& n);
  void ifStatement(const RToken& n);
  void whileStatement(const RToken& n);
  void doStatement(const RToken& n);
  void forStatement(const RToken& n);
  void fuseStep(std::size_t step, std::size_t test);
  void repeatStatement(const RToken& n);
  void withStatement(const RToken& n);
  void switchStatement(const RToken& n);
  void breakStatement();
  void continueStatement();
  void returnStatement(const RToken& n);

  // What break and continue inside a statement leave: the jumps to patch when its end is known.
  struct Breakable {
    enum Kind { Loop, Switch, With };
    explicit Breakable(Kind kind, std::int32_t withLevel = 0) : kind(kind), withLevel(withLevel) {}
    Kind kind;
    std::int32_t withLevel;
    std::vector<std::size_t> breaks;
    std::vector<std::size_t> continues;
  };

  // --- Shared ---

  std::size_t emit(Op op, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0, std::int32_t d = 0,
                   std::uint16_t flags = 0, InstrPositions at = {});
  std::size_t here() const { return p_.code.size(); }
  void patch(std::size_t jump, std::size_t target);
  void fail(std::string_view message, std::int32_t position);
  std::int32_t temp();
  std::int32_t localRegister(std::int32_t id) const;
  void collectLocals(const RToken& n);
  static bool isPlainLocal(const RToken& n) { return n.kind == NodeConstantVariable && n.instance == kLocal; }
  static bool isRealConstant(const RToken& n) { return n.kind == NodeConstant && n.value.isReal(); }
  // Values whose computing runs no instruction that could fail or be seen.
  static bool isQuiet(const RToken& n) { return n.kind == NodeConstant || isPlainLocal(n); }

  const VariableNames& names_;
  Program& p_;
  std::int32_t nextTemp_ = 1;
  std::int32_t withLevel_ = 0;
  // The register statements leave their value in: 0, or a scratch register in a for's init and step.
  std::int32_t resultTarget_ = 0;
  std::vector<Breakable> breakables_;
};

}  // namespace tessaly::script
