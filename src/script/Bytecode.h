#pragma once
// The executable form of compiled code: instructions over a frame of registers. Register 0 is the
// code's result slot, registers 1 ... n hold the `var` locals (one per local the code names) and
// the rest are temporaries of the expressions being computed. A local register that was never
// written holds kUnset, so the quick path of an operator, which wants two reals, rejects it with
// no extra test; the slow path then reports the unknown variable.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/RValue.h"
#include "script/Tokens.h"

namespace tessaly::script {

// Only ever inside local registers: never handed to anything outside the interpreter.
inline constexpr RValue::Kind kUnset = static_cast<RValue::Kind>(2);

// The binary operators with the token each one computes, in one list for the opcodes and the
// interpreter's handlers. Each has a register form (R[a] = R[b] op R[c]) and a form with a
// constant real on the right (R[a] = R[b] op reals[c]).
#define TESSALY_BINARY_OPERATORS(X) \
  X(ADD, TokPlus)                   \
  X(SUB, TokMinus)                  \
  X(MUL, TokTimes)                  \
  X(DIV, TokDivide)                 \
  X(IDIV, TokDiv)                   \
  X(MOD, TokMod)                    \
  X(LT, TokLess)                    \
  X(LE, TokLessEqual)               \
  X(GT, TokGreater)                 \
  X(GE, TokGreaterEqual)            \
  X(EQ, TokEqual)                   \
  X(NE, TokNotEqual)                \
  X(AND, TokAnd)                    \
  X(OR, TokOr)                      \
  X(XOR, TokXor)                    \
  X(BOR, TokBitOr)                  \
  X(BAND, TokBitAnd)                \
  X(BXOR, TokBitXor)                \
  X(SHL, TokShiftLeft)              \
  X(SHR, TokShiftRight)

// The comparisons that also exist fused with a conditional jump: JLTF jumps to a when not
// R[b] < R[c], JLTT when it is; the K forms compare with reals[c].
#define TESSALY_COMPARISONS(X) \
  X(LT, TokLess)               \
  X(LE, TokLessEqual)          \
  X(GT, TokGreater)            \
  X(GE, TokGreaterEqual)       \
  X(EQ, TokEqual)              \
  X(NE, TokNotEqual)

// Every other instruction. Operands are a, b, c, d and the small count n; see each handler.
#define TESSALY_PLAIN_OPCODES(X)                                                                     \
  X(LOADK)     /* R[a] = constants[b] */                                                            \
  X(MOVE)      /* R[a] = R[b] */                                                                    \
  X(CHECK)     /* R[b] must be a written local before the next operand is computed */              \
  X(NEG)       /* R[a] = -R[b]; NOT, BNOT and PLUS likewise */                                      \
  X(NOT)                                                                                            \
  X(BNOT)                                                                                           \
  X(PLUS)                                                                                           \
  X(GETG)      /* R[a] = the variable of site b: global, implicit, self, argument, built-in, other */ \
  X(GETI)                                                                                           \
  X(GETS)                                                                                           \
  X(GETA)      /* R[a] = argument slot c (of site b) */                                             \
  X(GETB)                                                                                           \
  X(GETR)                                                                                           \
  X(GETE)      /* R[a] = element (R[c], R[d]) of site b, n indices */                               \
  X(GETX)      /* R[a] = site b with the instance in R[c] and the indices after it */               \
  X(SETG)      /* site a = R[b]: global, implicit, self, argument, built-in, other */               \
  X(SETI)                                                                                           \
  X(SETS)                                                                                           \
  X(SETA)                                                                                           \
  X(SETB)                                                                                           \
  X(SETR)                                                                                           \
  X(CHECKREF)  /* R[b] must be a real instance reference (site a) */                                \
  X(CHECKIDX)  /* R[b] must be a valid index (index c of site a) */                                 \
  X(LOCE)      /* an assignment's target: site a with the indices in R[b], R[c] */                  \
  X(LOCX)      /* the same with the instance in R[b] and the indices after it */                    \
  X(GETLOC)    /* R[a] = the target located last (site b) */                                        \
  X(SETLOC)    /* the target located last (site a) = R[b] */                                        \
  X(JMP)       /* to a */                                                                           \
  X(TESTF)     /* to a unless R[b] is true; messages[n] when it is not a real */                    \
  X(TESTT)     /* to a when R[b] is true */                                                         \
  X(CALLB)     /* R[a] = built-in b with the n arguments in R[c] ... */                             \
  X(CALLS)     /* R[a] = script b with the n arguments in R[c] ... */                               \
  X(STEPLT)    /* ADDK, then the JLTKT or JLTT after it on R[a]: a for's `i += k` and `i < n` */    \
  X(REPINIT)   /* R[a] = the repeat count in R[b] */                                                \
  X(REPNEXT)   /* to b when R[a] is used up, else one less */                                       \
  X(WITHBEGIN) /* with level a over the instances R[b] names; to c when there are none */           \
  X(WITHNEXT)  /* with level a: the next instance and to b, or the end of the with */               \
  X(WITHBREAK) /* with level a: restore self and other; to b when it was over several instances */  \
  X(CASE)      /* to a when R[b] and R[c] are the same value */                                     \
  X(GLOBALVAR) /* declares the n ids from globalIds[a] */                                           \
  X(FAIL)      /* the error messages[a] */                                                          \
  X(RET)       /* the code ends */

enum class Op : std::uint8_t {
#define TESSALY_PLAIN(name) name,
#define TESSALY_BINARY(name, token) name, name##K,
#define TESSALY_COMPARE(name, token) J##name##F, J##name##KF, J##name##T, J##name##KT,
  TESSALY_PLAIN_OPCODES(TESSALY_PLAIN) TESSALY_BINARY_OPERATORS(TESSALY_BINARY) TESSALY_COMPARISONS(TESSALY_COMPARE)
#undef TESSALY_PLAIN
#undef TESSALY_BINARY
#undef TESSALY_COMPARE
      Count
};

// Instruction flags.
inline constexpr std::uint16_t kToResult = 1;   // an assignment statement: the value also goes to register 0
// A compound assignment to a local: the value is checked before the target, and the target's
// value is the result should the operator fail.
inline constexpr std::uint16_t kCompound = 2;

struct Instr {
  Op op;
  std::uint8_t n = 0;
  std::uint16_t flags = 0;
  std::int32_t a = 0, b = 0, c = 0, d = 0;
};

// Where an instruction's errors point: the instruction's own position, and the positions of its
// operands b and c for the error of a local read before it was written.
struct InstrPositions {
  std::int32_t at = 0, b = 0, c = 0;
};

// Where a variable lives, decided when the code is compiled wherever its reference is a
// constant: a local register, the globals, the user variables of self (implicit ones unless
// declared global), an argument slot, another built-in of self, or anywhere (a reference computed
// at run time, `other`, objects, ids).
enum class Where : std::uint8_t { Local, Global, Implicit, Self, Argument, Builtin, Anywhere };

// A variable as the code names it.
struct Site {
  std::int32_t id = 0;
  Where where = Where::Anywhere;
  std::uint8_t indices = 0;      // array indices given
  bool computedInstance = false;  // the reference is computed at run time
  std::int32_t reference = 0;     // the constant reference otherwise
  std::int32_t slot = -1;         // the local register or the argument slot
  std::int32_t position = 0;      // of the variable, for "Unknown variable"
  std::int32_t instancePosition = 0;
  std::int32_t indexPositions[2] = {0, 0};
  // Where the variable was found last in its list; code tends to find it there again.
  mutable std::uint32_t hint = 0;
};

struct Program {
  std::vector<Instr> code;
  std::vector<InstrPositions> positions;  // one per instruction
  std::vector<RValue> constants;
  std::vector<double> reals;
  std::vector<Site> sites;
  std::vector<std::string> messages;
  std::vector<std::int32_t> globalIds;
  std::vector<std::int32_t> localIds;  // the variable of register 1 + k
  std::int32_t registerCount = 1;
  std::int32_t withLevels = 0;
};

class VariableNames;
struct RToken;

// The program of a tree that passed the compiler's passes.
std::unique_ptr<Program> generateCode(const RToken& root, bool isExpression, const VariableNames& names);

}  // namespace tessaly::script
