/*
 * Turns the program's arguments into one Command and writes the usage text. parseCommandLine picks
 * the subcommand from the first argument and passes the whole list to parseRun or parseConvert,
 * which scan from the second argument on. Run options are described once, in the kRunOptions
 * table: parseRun looks each one up by name and calls its apply function on the value, and
 * usageText lays out the same table. A Command of kind Help asks for the usage text, and an empty
 * result means a usage error whose message is in `error`.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace tessaly::app {

namespace {

// Accepts only a whole decimal number that fits Int. "12x", "" and an out-of-range value all fail,
// as does a leading '+', and so does a '-' for unsigned types, since from_chars takes neither.
template <class Int>
bool parseInt(const std::string& text, Int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first colon, so the file name may itself hold colons. "5:a.png" gives step 5 and
// file "a.png", while "5:", "a.png" and "0:a.png" are refused.
bool parseScreenshot(const std::string& text, ScreenshotRequest& out) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) return false;
  return parseInt(text.substr(0, colon), out.step) && out.step >= 1 && (out.file = text.substr(colon + 1), true);
}

// What one `run` option does with its value; false means the value is not acceptable.
struct RunOption {
  const char* name;
  const char* valueName;  // nullptr: a flag without a value
  const char* help;
  bool (*apply)(RunOptions&, const std::string& value);
};

constexpr RunOption kRunOptions[] = {
    {"--headless", nullptr, "no visible window, no sound device, no waiting between steps;\n"
                            "dialogs take their default answer and are printed to stderr",
     [](RunOptions& o, const std::string&) { return o.headless = true; }},
    {"--steps", "N", "end the game, as game_end would, after N iterations of the main loop",
     [](RunOptions& o, const std::string& v) { std::int64_t n; return parseInt(v, n) && n >= 0 && (o.steps = n, true); }},
    {"--seed", "N", "fixed random seed",
     [](RunOptions& o, const std::string& v) { std::uint32_t n; return parseInt(v, n) && (o.seed = n, true); }},
    {"--screenshot", "N:FILE", "after step N (from 1) write the frame that step presented as PNG (repeatable)",
     [](RunOptions& o, const std::string& v) { ScreenshotRequest r; return parseScreenshot(v, r) && (o.screenshots.push_back(r), true); }},
    {"--input", "FILE", "replay keyboard, mouse and joystick input per step from FILE",
     [](RunOptions& o, const std::string& v) { return o.inputFile = v, true; }},
    {"--record", "FILE", "record keyboard, mouse and joystick input per step to FILE",
     [](RunOptions& o, const std::string& v) { return o.recordFile = v, true; }},
    {"--audio-out", "FILE", "headless: write the mixed sound of the run to a WAV file",
     [](RunOptions& o, const std::string& v) { return o.audioOutFile = v, true; }},
    {"--frames", "DIR", "write every presented frame, transitions included, as DIR/000001.png, ...",
     [](RunOptions& o, const std::string& v) { return !v.empty() && (o.framesDir = v, true); }},
    {"--secure", nullptr, "secure mode for this run, whatever the preference says (for a game you do not trust)",
     [](RunOptions& o, const std::string&) { return o.secure = true; }},
};

const RunOption* findRunOption(const std::string& name) {
  for (const RunOption& o : kRunOptions)
    if (name == o.name) return &o;
  return nullptr;
}

std::optional<Command> parseRun(const std::vector<std::string>& args, std::string& error) {
  Command c;
  c.kind = Command::Kind::Run;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Everything after "--" belongs to the game, even words that look like options.
    if (a == "--") {
      c.run.gameArguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    // Help wins over anything parsed so far, because a default Command has kind Help.
    if (a == "--help" || a == "-h") return Command{};
    // A lone "-" is not an option and falls through to become the target. A value comes either
    // after '=' in the same argument or from the next argument, so "--steps=10" and "--steps 10"
    // are the same.
    if (a.size() > 1 && a[0] == '-') {
      const auto eq = a.find('=');
      const std::string name = a.substr(0, eq);
      const RunOption* option = findRunOption(name);
      if (!option) return error = "unknown option " + name, std::nullopt;
      std::string value;
      if (option->valueName) {
        if (eq != std::string::npos) value = a.substr(eq + 1);
        else if (i + 1 < args.size()) value = args[++i];
        else return error = name + " needs a value " + option->valueName, std::nullopt;
      }
      // Only options with a valueName can refuse their value, because both flags always return
      // true, so the message never meets a null valueName.
      if (!option->apply(c.run, value))
        return error = "bad value for " + name + ": '" + value + "' (expected " + option->valueName + ")", std::nullopt;
      continue;
    }
    // Only one non-option argument is allowed, and a second one is an error rather than a
    // replacement.
    if (!c.run.target.empty()) return error = "more than one game to run: " + a, std::nullopt;
    c.run.target = a;
  }
  if (c.run.target.empty()) return error = "run: no game given", std::nullopt;
  return c;
}

// build SOURCE -o OUTPUT and unpack SOURCE -o OUTPUT share one shape.
std::optional<Command> parseConvert(Command::Kind kind, const std::vector<std::string>& args, std::string& error) {
  Command c;
  c.kind = kind;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "-o" || args[i] == "--output") {
      if (i + 1 >= args.size()) return error = args[0] + ": -o needs a file name", std::nullopt;
      c.output = args[++i];
    } else if (args[i] == "--help" || args[i] == "-h") {
      return Command{};
    } else if (c.source.empty()) {
      c.source = args[i];
    } else {
      return error = args[0] + ": unexpected argument " + args[i], std::nullopt;
    }
  }
  // Source and output are both required but may come in any order, so "-o OUTPUT SOURCE" is
  // accepted too.
  if (c.source.empty() || c.output.empty()) return error = args[0] + ": usage: tessaly " + args[0] + " SOURCE -o OUTPUT", std::nullopt;
  return c;
}

}  // namespace

std::optional<Command> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") return Command{};
  if (args[0] == "run") return parseRun(args, error);
  if (args[0] == "build") return parseConvert(Command::Kind::Build, args, error);
  if (args[0] == "unpack") return parseConvert(Command::Kind::Unpack, args, error);
  error = "unknown command " + args[0];
  return std::nullopt;
}

std::string usageText() {
  std::string text =
      "usage:\n"
      "  tessaly run [options] TARGET [-- ARGS]   play a built game, a project folder or a .tsl file\n"
      "  tessaly build PROJECT -o GAME            write a self-contained game executable\n"
      "  tessaly unpack GAME -o PROJECT           write a game back out as a project folder\n"
      "  ./GAME                                   a built game plays itself; its arguments belong to the game\n"
      "\noptions of run:\n";
  for (const RunOption& o : kRunOptions) {
    std::string head = std::string("  ") + o.name + (o.valueName ? std::string(" ") + o.valueName : "");
    // Pads the option column to 24 characters, or to two spaces past the name if it is longer. "
    // --seed N" (10 characters) becomes 24 wide, so its help starts after 24 characters.
    head.resize(std::max<std::size_t>(head.size() + 2, 24), ' ');
    std::string help = o.help;
    // Each line break in a help text gets 24 spaces after it so continuation lines line up, and p
    // then skips the break and those spaces. For "a\nb", the break at 1 gets spaces at 2..25, and
    // the search resumes at 26, where "b" now is.
    for (std::size_t p = 0; (p = help.find('\n', p)) != std::string::npos; p += 25) help.insert(p + 1, 24, ' ');
    text += head + help + "\n";
  }
  text += "\nexit status of run: 0 the game ended normally, 1 after a fatal error, 2 the game could not be loaded\n";
  return text;
}

}  // namespace tessaly::app
