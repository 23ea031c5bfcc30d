/*
 * Implements the script's string functions and registers them as one family. Each handler reads
 * its arguments from the Call and writes either text, through setText or setUnchanged, or a
 * number, through setReal. A handler that returns without setting anything leaves the result as
 * the caller prepared it. Positions are 1-based, as scripts see them, and part() does the shared
 * clamping for copy, char_at and delete. Numbers become text through realToText and fixedText, and
 * text becomes a number through parseReal.
 */
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "script/Arguments.h"
#include "functions/Functions.h"
#include "functions/NumberText.h"
#include "script/ErrorReport.h"

namespace tessaly::functions {

namespace {

using script::Call;
using script::RString;
using script::RValue;

// Every handler that builds new text ends here, wrapping the bytes in an RString for the result.
void setText(RValue& result, std::string_view text) {
  result.setString(RString(text));
}

// Leaves the first argument as the result when an operation changes nothing, so no bytes are
// copied.
void setUnchanged(Call& call, RValue& result) {
  // A first argument that is a real gives the empty string.
  result.setString(call.args[0].isString() ? call.args[0].str : RString());
}

// The part of `text` from `index` for `count` characters: an index below 1 counts as 1, one
// beyond the end gives nothing, and the count is cut at the end.
std::string_view part(std::string_view text, std::int64_t index, std::int64_t count) {
  // Worked example: part("hello", 2, 10) keeps index 2, then cuts the count to min(10, 5 - 2 + 1)
  // = 4, giving "ello"; an index of 0 acts as 1, and an index of 6 gives nothing.
  index = std::max<std::int64_t>(index, 1);
  const auto size = static_cast<std::int64_t>(text.size());
  if (index > size || count <= 0) return {};
  return text.substr(static_cast<std::size_t>(index - 1),
                     static_cast<std::size_t>(std::min(count, size - index + 1)));
}

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A real passes straight through. Text goes through parseReal, and text it rejects raises a
// non-fatal action error with the result left unset.
void real(Call& call, RValue& result) {
  const RValue& v = call.args[0];
  if (v.isReal()) {
    result.setReal(v.real);
    return;
  }
  const std::string_view text = v.str.view();
  // Empty text, or text made only of bytes up to the space character, returns without setting the
  // result. The unsigned cast keeps bytes above 127 from counting as blank.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
    return;
  if (const auto value = parseReal(text)) {
    result.setReal(*value);
  } else {
    script::ReportActionError(call.rt, "Error in function real().", false);
  }
}

// Text is returned as it is; a real becomes text through realToText: integers in full, anything
// else with two decimals.
void string(Call& call, RValue& result) {
  if (call.args[0].isString()) {
    result.setString(call.args[0].str);
  } else {
    setText(result, realToText(call.args[0].real));
  }
}

void string_format(Call& call, RValue& result) {
  if (call.args[0].isString()) {
    result.setString(call.args[0].str);
    return;
  }
  // The number is written with 18 significant digits and the third argument as the count of
  // decimals; for example, 3.14159 with 2 decimals gives "3.14".
  std::string text = fixedText(call.args[0].real, 18, script::toInt32(realArg(call, 2)));
  const std::int64_t total = int64Arg(call, 1);
  // The second argument is a minimum width, padded on the left with spaces, so a width of 8 turns
  // "3.14" into "    3.14". A width no larger than the text leaves it uncut, and a width above the
  // longest possible string gives "ERROR".
  if (total > static_cast<std::int64_t>(script::kMaxStringLength)) {
    text = "ERROR";
  } else if (total > static_cast<std::int64_t>(text.size())) {
    text.insert(0, static_cast<std::size_t>(total) - text.size(), ' ');
  }
  setText(result, text);
}

void chr(Call& call, RValue& result) {
  // Only the low byte of the rounded argument is kept, so 321 gives the character with code 65.
  const char c = static_cast<char>(static_cast<std::uint8_t>(script::toInt64(realArg(call, 0))));
  setText(result, std::string_view(&c, 1));
}

void ord(Call& call, RValue& result) {
  const std::string_view text = textArg(call, 0);
  // The first byte is read as unsigned, so the result is in 0..255, and empty text gives 0.
  result.setReal(text.empty() ? 0 : static_cast<unsigned char>(text.front()));
}

void string_length(Call& call, RValue& result) {
  result.setReal(static_cast<double>(textArg(call, 0).size()));
}

void string_pos(Call& call, RValue& result) {
  const std::string_view sub = textArg(call, 0);
  // The result is 1-based and 0 means no match; for example, "lo" in "hello" is found at offset 3
  // and reported as 4. An empty search text always gives 0.
  const std::size_t at = sub.empty() ? std::string_view::npos : textArg(call, 1).find(sub);
  result.setReal(at == std::string_view::npos ? 0 : static_cast<double>(at + 1));
}

void string_copy(Call& call, RValue& result) {
  setText(result, part(textArg(call, 0), int64Arg(call, 1), int64Arg(call, 2)));
}

void string_char_at(Call& call, RValue& result) {
  setText(result, part(textArg(call, 0), int64Arg(call, 1), 1));
}

void string_delete(Call& call, RValue& result) {
  const std::string_view text = textArg(call, 0);
  const std::int64_t index = int64Arg(call, 1);
  const std::int64_t count = int64Arg(call, 2);
  // An index outside 1..length, or a count of 0 or less, hands back the first argument unchanged.
  if (index < 1 || index > static_cast<std::int64_t>(text.size()) || count <= 0) {
    setUnchanged(call, result);
    return;
  }
  // part() cuts the count at the end, so deleting 10 characters of "hello" from index 2 removes
  // "ello" and leaves "h".
  const std::string_view removed = part(text, index, count);
  const std::size_t start = static_cast<std::size_t>(index - 1);
  result.setString(RString::concat(text.substr(0, start), text.substr(start + removed.size())));
}

void string_insert(Call& call, RValue& result) {
  const std::string_view sub = textArg(call, 0);
  const std::string_view text = textArg(call, 1);
  // The index is clamped to 1..length+1, so 0 or less inserts at the front and anything past the
  // end appends.
  const std::int64_t index =
      std::clamp<std::int64_t>(int64Arg(call, 2), 1, static_cast<std::int64_t>(text.size()) + 1);
  const std::size_t at = static_cast<std::size_t>(index - 1);
  std::string out;
  out.reserve(text.size() + sub.size());
  out.append(text.substr(0, at)).append(sub).append(text.substr(at));
  setText(result, out);
}

// Only ASCII A-Z and a-z change case; every other byte, including those above 127, is copied as it
// is.
template <char (*Map)(char)>
void mapped(Call& call, RValue& result) {
  std::string out(textArg(call, 0));
  std::transform(out.begin(), out.end(), out.begin(), Map);
  setText(result, out);
}
char lowerOf(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char upperOf(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Keeps only the bytes the predicate accepts, which are ASCII letters and/or digits in the
// registered uses.
template <bool (*Keep)(char)>
void filtered(Call& call, RValue& result) {
  const std::string_view text = textArg(call, 0);
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), Keep);
  setText(result, out);
}
bool isLetterOrDigit(char c) {
  return isLetter(c) || isDigit(c);
}

void string_repeat(Call& call, RValue& result) {
  const std::string_view text = textArg(call, 0);
  const std::int64_t count = int64Arg(call, 1);
  // A count of 0 or less, or empty text, gives the empty string.
  if (count <= 0 || text.empty()) {
    setText(result, {});
    return;
  }
  // A result no string can hold is refused whole rather than cut.
  if (static_cast<std::uint64_t>(count) > script::kMaxStringLength / text.size()) {
    setText(result, {});
    return;
  }
  std::string out;
  // The check above bounds this product by kMaxStringLength, so it cannot overflow; "abc" repeated
  // 5 times reserves 15 bytes.
  out.reserve(text.size() * static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) out.append(text);
  setText(result, out);
}

// Replaces occurrences of `sub` left to right, without overlaps; an empty `sub` matches nothing.
void replaceIn(Call& call, RValue& result, bool all) {
  const std::string_view text = textArg(call, 0);
  const std::string_view sub = textArg(call, 1);
  const std::string_view with = textArg(call, 2);
  std::size_t at = sub.empty() ? std::string_view::npos : text.find(sub);
  // When there is no match, the first argument is handed back without building a new string.
  if (at == std::string_view::npos) {
    setUnchanged(call, result);
    return;
  }
  std::string out;
  std::size_t from = 0;
  do {
    // Each pass copies the text up to the match and then the replacement. Worked example:
    // replacing all "aa" in "aaaa" with "b" matches at 0, then at 2, and gives "bb".
    out.append(text.substr(from, at - from)).append(with);
    from = at + sub.size();
    // string_replace stops after its first match; the rest of the text is appended after the loop.
    at = all ? text.find(sub, from) : std::string_view::npos;
  } while (at != std::string_view::npos);
  out.append(text.substr(from));
  setText(result, out);
}
void string_replace(Call& call, RValue& result) {
  replaceIn(call, result, false);
}
void string_replace_all(Call& call, RValue& result) {
  replaceIn(call, result, true);
}

void string_count(Call& call, RValue& result) {
  const std::string_view sub = textArg(call, 0);
  const std::string_view text = textArg(call, 1);
  // An empty search text returns without setting the result.
  if (sub.empty()) return;
  int count = 0;
  // The search resumes after each whole match, so matches never overlap: "aa" occurs once in
  // "aaa".
  for (std::size_t at = text.find(sub); at != std::string_view::npos; at = text.find(sub, at + sub.size()))
    ++count;
  result.setReal(count);
}

// Each entry pairs a script name with its handler and its argument count; string_lower,
// string_upper and the filters share the templates above.
constexpr script::FunctionSpec kStringFunctions[] = {
    {"real", real, 1},
    {"string", string, 1},
    {"string_format", string_format, 3},
    {"chr", chr, 1},
    {"ord", ord, 1},
    {"string_length", string_length, 1},
    {"string_pos", string_pos, 2},
    {"string_copy", string_copy, 3},
    {"string_char_at", string_char_at, 2},
    {"string_delete", string_delete, 3},
    {"string_insert", string_insert, 3},
    {"string_lower", mapped<lowerOf>, 1},
    {"string_upper", mapped<upperOf>, 1},
    {"string_repeat", string_repeat, 2},
    {"string_letters", filtered<isLetter>, 1},
    {"string_digits", filtered<isDigit>, 1},
    {"string_lettersdigits", filtered<isLetterOrDigit>, 1},
    {"string_replace", string_replace, 3},
    {"string_replace_all", string_replace_all, 3},
    {"string_count", string_count, 2},
};

}  // namespace

// Hands the whole table to the registry as one family.
void registerStringFunctions(script::FunctionRegistry& registry) {
  registry.registerFamily(kStringFunctions);
}

}  // namespace tessaly::functions
