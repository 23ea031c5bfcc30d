/*
 * Keeps script text permuted and drives its compilation. The constructor maps the text through a
 * fixed byte permutation, and SourceText maps it back. Compile lexes that text, resolves names,
 * parses, simplifies and then generates the program. An expression that simplifies to one constant
 * is kept as that value with kind Constant. ReportCodeError turns a character position into a line
 * and column, and keeps only the first error while the runtime's error flag is set.
 */
#include "script/CCode.h"

#include <array>

#include "script/Compiler.h"
#include "script/Bytecode.h"
#include "runtime/Runtime.h"

namespace tessaly::script {

namespace {

// The in-memory text permutation: neighbouring swaps at positions drawn from a fixed seed.
struct TextPermutation {
  std::array<std::uint8_t, 256> forward{};
  std::array<std::uint8_t, 256> inverse{};
  // Starts from the identity and only swaps neighbouring entries, so forward stays a permutation
  // of all 256 bytes and inverse undoes it exactly; all of it is computed at compile time.
  constexpr TextPermutation() {
    for (int i = 0; i < 256; ++i) forward[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x5EED1234u;
    for (int round = 0; round < 4000; ++round) {
      state = state * 1103515245u + 12345u + static_cast<std::uint32_t>(round);
      // Modulo 255 keeps at within 0..254, so at + 1 stays inside the table.
      const int at = static_cast<int>((state >> 16) % 255);
      const std::uint8_t t = forward[at];
      forward[at] = forward[at + 1];
      forward[at + 1] = t;
    }
    for (int i = 0; i < 256; ++i) inverse[forward[i]] = static_cast<std::uint8_t>(i);
  }
};
constexpr TextPermutation kPermutation;

std::string mapBytes(std::string_view text, const std::array<std::uint8_t, 256>& table) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(table[static_cast<std::uint8_t>(c)]);
  return out;
}

}  // namespace

// Moves descendants into a flat list and destroys them one at a time, so a very deep tree does not
// nest destructor calls. Each node's children are taken before it dies, so its own destructor
// returns at once.
RToken::~RToken() {
  if (children.empty()) return;
  std::vector<RToken> pending = std::move(children);
  while (!pending.empty()) {
    RToken last = std::move(pending.back());
    pending.pop_back();
    for (RToken& child : last.children) pending.push_back(std::move(child));
    last.children.clear();
  }
}

CCode::CCode(std::string_view text, bool isExpression)
    : kind_(isExpression ? Expression : Program), text_(mapBytes(text, kPermutation.forward)) {}

CCode::CCode(CCode&&) noexcept = default;
CCode& CCode::operator=(CCode&&) noexcept = default;
CCode::~CCode() = default;

std::string CCode::SourceText() const { return mapBytes(text_, kPermutation.inverse); }

bool CCode::Compile(Runtime& rt) {
  // Each pass starts with the flag clear, so that ReportCodeError records that pass's first error
  // instead of ignoring it.
  rt.errors.codeError = false;
  if (compiled_) {
    // A second Compile fails with the error placed at position 1.
    ReportCodeError(rt, *this, 1, "Internal Error: Recompiling compiled code.");
    return false;
  }
  const std::vector<RToken1> tokens1 = lex(SourceText());
  std::vector<RToken2> tokens2;
  RToken root;
  if (!resolveNames(rt, *this, tokens1, tokens2)) return false;
  rt.errors.codeError = false;
  if (!parseTokens(rt, *this, tokens2, root)) return false;
  rt.errors.codeError = false;
  if (!simplifyTree(rt, *this, root)) return false;
  compiled_ = true;
  // Only an expression can become Constant, and its program is still generated.
  if (kind_ == Expression && root.kind == NodeConstant) {
    constant_ = root.value;
    kind_ = Constant;
  }
  // Passes true for both Expression and Constant.
  program_ = generateCode(root, kind_ != Program, rt.names);
  return true;
}

void ReportCodeError(Runtime& rt, const CCode& code, std::int32_t position, std::string_view message) {
  if (rt.errors.codeError) return;
  rt.errors.codeError = true;
  const std::string text = code.SourceText();
  const auto length = static_cast<std::int32_t>(text.size());
  // Clamped to 1..length, or to 1 for empty text.
  position = std::clamp(position, 1, std::max(length, 1));
  std::int32_t line = 1, column = 0;
  std::size_t lineStart = 0;  // the line text runs between CRs only: LFs stay in it
  for (std::int32_t i = 0; i < position && i < length; ++i) {
    const char c = text[static_cast<std::size_t>(i)];
    if (c == '\r' || (c == '\n' && (i == 0 || text[static_cast<std::size_t>(i) - 1] != '\r'))) {
      ++line;
      column = 0;
    } else {
      ++column;
    }
    if (c == '\r') lineStart = static_cast<std::size_t>(i) + 1;
  }
  std::string message_(message);
  // A program's message repeats the line with a caret after column + 1 spaces; an expression's
  // message gives the whole text and the column only.
  if (code.kind() == CCode::Program) {
    std::size_t lineEnd = text.find('\r', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    const std::string lineText = text.substr(lineStart, lineEnd - lineStart);
    rt.errors.lastError = "Error in code at line " + std::to_string(line) + ":\r   " + lineText + "\r" +
                          std::string(static_cast<std::size_t>(column) + 1, ' ') + "^\rat position " +
                          std::to_string(column) + ": " + message_;
  } else {
    rt.errors.lastError = "Error in expression:" + text + "\r position " + std::to_string(column) + ": " + message_;
  }
}

}  // namespace tessaly::script
