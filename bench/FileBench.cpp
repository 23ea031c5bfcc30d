// The file functions as a game calls them, each beside a plain C++ loop doing the same work.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <string>

#include "files/Files.h"
#include "files/FilesSubsystem.h"
#include "files/IniFile.h"
#include "runtime/Runtime.h"
#include "world/World.h"
#include "world/WorldSubsystem.h"

namespace {

using namespace tessaly;
namespace fs = std::filesystem;

const fs::path kFolder = fs::temp_directory_path() / "tessaly-file-bench";
// The text file is written in whole 56-byte lines until it reaches this size, so it ends up 16
// bytes longer (187 246 lines), while throughput is still reported against this figure.
constexpr std::size_t kTextBytes = 10 << 20;
// The binary file holds exactly this many bytes, byte n having the value n modulo 256.
constexpr std::size_t kBinaryBytes = 1 << 20;

// A runtime with the file functions, calling them as compiled code does: through the handler
// the name resolved to once, as the compiler resolves it.
struct Game {
  Runtime rt;
  Game() {
    rt.session.keyStoreFolder = (kFolder / "config").string();
    // The file functions come in with the files subsystem, and every lookup in call depends on
    // this having run first.
    runtime::install(rt, {&world::kSubsystem, &files::kSubsystem});
  }
  // Looks a function up on the first call with a given name literal and reuses the stored pointer
  // after that; the arguments are copied into slots, so no call may pass more than kMaxArguments
  // of them.
  script::RValue call(const char* name, std::initializer_list<script::RValue> args) {
    // fresh is true only the first time this literal's address is seen, so the name search runs
    // once per call site.
    auto [it, fresh] = resolved.try_emplace(name);
    if (fresh) it->second = &rt.functions.at(rt.functions.find(name));
    std::copy(args.begin(), args.end(), slots.begin());
    script::Call c{rt, nullptr, nullptr, static_cast<int>(args.size()), slots.data()};
    script::RValue result;
    it->second->handler(c, result);
    return result;
  }
  // Names are the string literals of the calls below, so their addresses identify them.
  std::unordered_map<const char*, const script::BuiltinFunction*> resolved;
  std::array<script::RValue, script::kMaxArguments> slots;  // as the interpreter keeps them
};

// Builds both test files the first time it is called and hands back only the text file's path; the
// static keeps later calls from writing them again.
const fs::path& textFile() {
  static const fs::path path = [] {
    fs::create_directories(kFolder);
    std::ofstream out(kFolder / "text.txt", std::ios::binary);
    const std::string line = "the quick brown fox jumps over the lazy dog 0123456789\r\n";
    for (std::size_t n = 0; n < kTextBytes; n += line.size()) out << line;
    std::ofstream bin(kFolder / "data.bin", std::ios::binary);
    for (std::size_t n = 0; n < kBinaryBytes; ++n) bin.put(static_cast<char>(n));
    return kFolder / "text.txt";
  }();
  return path;
}

// Each pass opens both files afresh and closes them at the end, so every iteration copies the
// whole text file; the loop stops once file_text_eof returns nonzero.
void TextReadAndWriteBack(benchmark::State& state) {
  Game game;
  const std::string in = textFile().string(), out = (kFolder / "copy.txt").string();
  for (auto _ : state) {
    const script::RValue r = game.call("file_text_open_read", {script::RValue(in)});
    const script::RValue w = game.call("file_text_open_write", {script::RValue(out)});
    while (game.call("file_text_eof", {r}).real == 0) {
      const script::RValue line = game.call("file_text_read_string", {r});
      game.call("file_text_readln", {r});
      game.call("file_text_write_string", {w, line});
      game.call("file_text_writeln", {w});
    }
    game.call("file_text_close", {r});
    game.call("file_text_close", {w});
  }
  // Only the input size is counted, once per iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextBytes));
}
BENCHMARK(TextReadAndWriteBack)->Unit(benchmark::kMillisecond);

// The same copy in plain C++: getline splits at the newline and keeps the carriage return, which
// is stripped and written back with the newline, so each line keeps its CRLF ending.
void TextReadAndWriteBackCpp(benchmark::State& state) {
  const fs::path in = textFile(), out = kFolder / "copy.txt";
  for (auto _ : state) {
    std::ifstream r(in, std::ios::binary);
    std::ofstream w(out, std::ios::binary);
    for (std::string line; std::getline(r, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      w << line << "\r\n";
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTextBytes));
}
BENCHMARK(TextReadAndWriteBackCpp)->Unit(benchmark::kMillisecond);

void BinaryByteByByte(benchmark::State& state) {
  Game game;
  // Called only so that data.bin exists; the returned path is not needed.
  textFile();
  const script::RValue name((kFolder / "data.bin").string());
  for (auto _ : state) {
    const script::RValue b = game.call("file_bin_open", {name, script::RValue(0.0)});
    // The size is asked once per opening, and each byte then costs one function call, about a
    // million per iteration.
    const auto size = static_cast<std::size_t>(game.call("file_bin_size", {b}).real);
    double sum = 0;
    for (std::size_t i = 0; i < size; ++i) sum += game.call("file_bin_read_byte", {b}).real;
    game.call("file_bin_close", {b});
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBinaryBytes));
}
BENCHMARK(BinaryByteByByte)->Unit(benchmark::kMillisecond);

void BinaryByteByByteCpp(benchmark::State& state) {
  textFile();
  for (auto _ : state) {
    std::ifstream in(kFolder / "data.bin", std::ios::binary);
    double sum = 0;
    // get returns EOF only at the end, so every byte of the file is summed.
    for (int c; (c = in.get()) != EOF;) sum += c;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBinaryBytes));
}
BENCHMARK(BinaryByteByByteCpp)->Unit(benchmark::kMillisecond);

// 10 000 keys in 100 sections: every key read, then every key written, then the file saved.
void IniTenThousandKeys(benchmark::State& state) {
  // This benchmark never calls textFile, so it makes the folder itself.
  fs::create_directories(kFolder);
  const fs::path path = kFolder / "big.ini";
  {
    files::IniFile ini;
    for (int s = 0; s < 100; ++s)
      for (int k = 0; k < 100; ++k)
        ini.write("section" + std::to_string(s), "key" + std::to_string(k), std::to_string(s * k));
    ini.save(path);
  }
  for (auto _ : state) {
    files::IniFile ini = files::IniFile::load(path);
    double sum = 0;
    for (int s = 0; s < 100; ++s)
      for (int k = 0; k < 100; ++k)
        sum += ini.read("Section" + std::to_string(s), "KEY" + std::to_string(k))->size();
    // After the first iteration the saved file holds "changed" for every key, so later loads read
    // that instead of the products.
    for (int s = 0; s < 100; ++s)
      for (int k = 0; k < 100; ++k)
        ini.write("section" + std::to_string(s), "key" + std::to_string(k), "changed");
    // Saving rewrites big.ini each iteration, and the next iteration loads it.
    ini.save(path);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(IniTenThousandKeys)->Unit(benchmark::kMillisecond);

}  // namespace
