#pragma once
#include <cstdint>

namespace tessaly::script {

// Token kinds of the lexer and the resolver; the statement kinds double as node kinds of the tree.
enum Tok : std::int32_t {
  TokEnd = -2,
  TokUnknown = -1,
  TokName = 0,
  TokNumber = 1,
  TokString = 2,
  TokConstant = 5,
  TokFunction = 6,
  TokVariable = 7,
  TokBlockOpen = 11,
  TokBlockClose = 12,
  TokIf = 13,
  TokThen = 14,
  TokElse = 15,
  TokWhile = 16,
  TokDo = 17,
  TokFor = 18,
  TokUntil = 19,
  TokRepeat = 20,
  TokExit = 21,
  TokBreak = 22,
  TokContinue = 23,
  TokWith = 24,
  TokReturn = 25,
  TokSwitch = 26,
  TokCase = 27,
  TokDefault = 28,
  TokVar = 29,
  TokGlobalvar = 30,
  TokAssign = 101,
  TokAddAssign = 102,
  TokSubAssign = 103,
  TokMulAssign = 104,
  TokDivAssign = 105,
  TokOpen = 106,
  TokClose = 107,
  TokSemicolon = 108,
  TokComma = 109,
  TokIndexOpen = 110,
  TokIndexClose = 111,
  TokDot = 112,
  TokColon = 113,
  TokOrAssign = 114,
  TokAndAssign = 115,
  TokXorAssign = 116,
  TokAnd = 201,
  TokOr = 202,
  TokNot = 203,
  TokLess = 204,
  TokLessEqual = 205,
  TokEqual = 206,
  TokNotEqual = 207,
  TokGreaterEqual = 208,
  TokGreater = 209,
  TokPlus = 210,
  TokMinus = 211,
  TokTimes = 212,
  TokDivide = 213,
  TokDiv = 214,
  TokMod = 215,
  TokXor = 216,
  TokBitOr = 217,
  TokBitAnd = 218,
  TokBitXor = 219,
  TokBitNot = 220,
  TokShiftLeft = 221,
  TokShiftRight = 222,
};

// Node kinds of the tree beyond the token kinds they share.
enum NodeKind : std::int32_t {
  NodeEmptyProgram = -2,
  NodeEmptyStatement = -1,
  NodeConstant = 5,
  NodeCall = 6,
  NodeVariable = 7,
  NodeConstantVariable = 8,  // constant instance, no index
  NodeAssign = 101,
  NodeBlock = 1000,
  NodeUnary = 1010,
  NodeBinary = 1011,
};

// The instance reference the compiler gives a variable written without a dot.
inline constexpr std::int32_t kImplicitInstance = -6;

}  // namespace tessaly::script
