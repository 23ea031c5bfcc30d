/*
 * Turns source text into a flat token list in one left-to-right pass. Whitespace and comments are
 * skipped, then each token is tried as a name or keyword, a number, a quoted string, a
 * two-character operator and finally a one-character symbol. Kinds come from three small tables
 * searched linearly. Each token keeps its text and 1-based start position, and the list ends with
 * TokEnd or stops at the first unknown symbol.
 */
#include "script/Lexer.h"

#include <array>

namespace tessaly::script {

namespace {

struct Word {
  std::string_view text;
  std::int32_t kind;
};

// Keywords match case-sensitively; `and`, `or`, `not` and `xor` give the same kinds as `&&`, `||`,
// `!` and `^^`.
constexpr std::array<Word, 26> kKeywords = {{
    {"begin", TokBlockOpen}, {"end", TokBlockClose}, {"if", TokIf},         {"then", TokThen},
    {"else", TokElse},       {"while", TokWhile},    {"do", TokDo},         {"for", TokFor},
    {"until", TokUntil},     {"repeat", TokRepeat},  {"exit", TokExit},     {"break", TokBreak},
    {"continue", TokContinue}, {"with", TokWith},    {"return", TokReturn}, {"switch", TokSwitch},
    {"case", TokCase},       {"default", TokDefault}, {"var", TokVar},      {"globalvar", TokGlobalvar},
    {"and", TokAnd},         {"or", TokOr},          {"not", TokNot},       {"div", TokDiv},
    {"mod", TokMod},         {"xor", TokXor},
}};

// This table is tried before the one-character table, so `<=` is one token rather than `<` then
// `=`; `!=` and `<>` both give TokNotEqual.
constexpr std::array<Word, 18> kTwoCharacter = {{
    {":=", TokAssign},  {"+=", TokAddAssign}, {"-=", TokSubAssign},   {"*=", TokMulAssign},
    {"/=", TokDivAssign}, {"&&", TokAnd},     {"||", TokOr},          {"<=", TokLessEqual},
    {"==", TokEqual},   {"!=", TokNotEqual},  {"<>", TokNotEqual},    {">=", TokGreaterEqual},
    {"|=", TokOrAssign}, {"&=", TokAndAssign}, {"^=", TokXorAssign},  {"<<", TokShiftLeft},
    {">>", TokShiftRight}, {"^^", TokXor},
}};

// Only the first character of each entry is compared; `=` alone is an assignment kind, and
// equality needs `==`.
constexpr std::array<Word, 22> kOneCharacter = {{
    {"!", TokNot},     {"&", TokBitAnd},  {"(", TokOpen},       {")", TokClose},      {"*", TokTimes},
    {"+", TokPlus},    {",", TokComma},   {"-", TokMinus},      {".", TokDot},        {"/", TokDivide},
    {":", TokColon},   {";", TokSemicolon}, {"<", TokLess},     {"=", TokAssign},     {">", TokGreater},
    {"[", TokIndexOpen}, {"]", TokIndexClose}, {"^", TokBitXor}, {"{", TokBlockOpen}, {"|", TokBitOr},
    {"}", TokBlockClose}, {"~", TokBitNot},
}};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::vector<RToken1> lex(std::string_view source) {
  // Three spaces of padding let every look-ahead of two characters stay inside the text.
  const std::string text = std::string(source) + "   ";
  const std::size_t n = text.size();
  std::vector<RToken1> tokens;
  std::size_t i = 0;  // 0-based; positions are reported 1-based
  auto emit = [&](std::int32_t kind, std::size_t start, std::size_t end) {
    tokens.push_back({kind, text.substr(start, end - start), static_cast<std::int32_t>(start + 1)});
  };
  for (;;) {
    while (i < n && static_cast<unsigned char>(text[i]) <= 32) ++i;
    if (i >= n) {
      tokens.push_back({TokEnd, "", static_cast<std::int32_t>(n + 1)});
      return tokens;
    }
    const char c = text[i];
    if (c == '/' && text[i + 1] == '/') {
      while (i < n && text[i] != '\r' && text[i] != '\n') ++i;
      // Also steps over the line break; at the end of the text this leaves i past n, which the end
      // test catches.
      ++i;
      continue;
    }
    if (c == '/' && text[i + 1] == '*') {
      // Searching from the '/' itself makes "/*/" a complete comment.
      while (i + 1 < n && !(text[i] == '*' && text[i + 1] == '/')) ++i;
      // An unterminated comment runs to the end: the search stops at n - 1 and this step lands
      // past n, giving TokEnd.
      i += 2;
      continue;
    }
    const std::size_t start = i;
    if (isLetter(c)) {
      while (i < n && (isLetter(text[i]) || isDigit(text[i]))) ++i;
      const std::string_view word(text.data() + start, i - start);
      std::int32_t kind = TokName;
      for (const Word& k : kKeywords)
        if (k.text == word) {
          kind = k.kind;
          break;
        }
      emit(kind, start, i);
      continue;
    }
    // A dot followed by a digit starts a number, so `.5` is a number while `.x` is a dot. Decimal
    // numbers take any run of digits and dots, so `1.2.3` is one token; `$` takes any hex digits
    // after it, possibly none.
    if (isDigit(c) || c == '$' || (c == '.' && isDigit(text[i + 1]))) {
      if (c == '$') {
        ++i;
        while (i < n && isHexDigit(text[i])) ++i;
      } else {
        while (i < n && (isDigit(text[i]) || text[i] == '.')) ++i;
      }
      emit(TokNumber, start, i);
      continue;
    }
    if (c == '"' || c == '\'') {
      std::size_t close = text.find(c, i + 1);
      if (close == std::string::npos) close = n;
      // Strings have no escapes and end at the next quote of the same kind, so `'` inside a
      // double-quoted string is text; the token keeps only the contents.
      tokens.push_back({TokString, text.substr(i + 1, close - i - 1), static_cast<std::int32_t>(start + 1)});
      i = close + 1;
      continue;
    }
    if (i + 2 < n) {  // two-character operators need a character after them
      const std::string_view pair(text.data() + i, 2);
      bool matched = false;
      for (const Word& w : kTwoCharacter)
        if (w.text == pair) {
          i += 2;
          emit(w.kind, start, i);
          matched = true;
          break;
        }
      if (matched) continue;
    }
    std::int32_t kind = TokUnknown;
    for (const Word& w : kOneCharacter)
      if (w.text[0] == c) {
        kind = w.kind;
        break;
      }
    ++i;
    emit(kind, start, i);
    // The unknown token is the last in the list, with no TokEnd after it.
    if (kind == TokUnknown) return tokens;
  }
}

}  // namespace tessaly::script
