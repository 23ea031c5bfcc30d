/*
 * Tests of the text forms of numbers and of the text, legacy and binary file functions.
 * writeTextReal gives the form file_text_write_real writes, while parseIniReal and formatIniReal
 * give the forms in which INI reals are read and written. The file functions hand out numbered
 * slots, and misuse gives messages that the fixture collects; the tests check those lists exactly.
 */
#include "FilesFixture.h"
#include "files/RealText.h"

namespace tessaly::files {
namespace {

TEST(RealTextTest, WritesCutOffDecimals) {
  // Each result starts with a space. Whole numbers are bare, and others have six decimals that are
  // cut rather than rounded, so 0.3 gives 0.299999.
  const std::pair<double, const char*> cases[] = {
      {2.5, " 2.500000"}, {3, " 3"}, {-1.5, " -1.500000"},
      {0.3, " 0.299999"}, {0, " 0"}, {1e6 + 0.25, " 1000000.250000"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(writeTextReal(x), text) << x;
}

TEST(RealTextTest, IniNumbers) {
  // A comma counts as a decimal point. Reading stops at the first character that cannot continue
  // the number, including a second dot or a second exponent, and text with no leading number gives
  // 0.
  const std::pair<const char*, double> cases[] = {
      {"1.5", 1.5}, {"2,5", 2.5}, {"1e3", 1000}, {"-2.5e-2", -0.025}, {"1.2.3", 1.2},
      {"abc", 0},   {"3x", 3},    {"", 0},       {"1e2e5", 100},      {"12345678901234", 12345678901234},
  };
  for (const auto& [text, x] : cases) EXPECT_DOUBLE_EQ(parseIniReal(text), x) << text;
  // Reals are written with the fewest digits, an upper-case E, and no plus sign or padding in the
  // exponent.
  EXPECT_EQ(formatIniReal(0.1), "0.1");
  EXPECT_EQ(formatIniReal(-3), "-3");
  EXPECT_EQ(formatIniReal(1e20), "1E20");
  EXPECT_EQ(formatIniReal(1.5e-7), "1.5E-7");
}

class TextFilesTest : public FilesFixture {};

TEST_F(TextFilesTest, WrittenTextReadsBack) {
  const double id = real("file_text_open_write", {"out.txt"});
  ASSERT_GE(id, 1);
  call("file_text_write_string", {id, "hello"});
  // The real follows the string directly, with its leading space separating the two.
  call("file_text_write_real", {id, 2.5});
  // Line ends are written as CRLF.
  call("file_text_writeln", {id});
  call("file_text_write_string", {id, "  -12.5abc"});
  call("file_text_writeln", {id});
  call("file_text_write_string", {id, "1.2.3"});
  call("file_text_close", {id});
  EXPECT_EQ(read("out.txt"), "hello 2.500000\r\n  -12.5abc\r\n1.2.3");

  const double in = real("file_text_open_read", {"OUT.TXT"});  // any case finds it
  ASSERT_GE(in, 1);
  // Reading a string stops at the line end without passing it.
  EXPECT_EQ(text("file_text_read_string", {in}), "hello 2.500000");
  EXPECT_EQ(real("file_text_eoln", {in}), 1);
  EXPECT_EQ(text("file_text_read_string", {in}), "");  // the line end stays
  call("file_text_readln", {in});
  // Leading spaces are skipped, and the character that ends the number is consumed with it.
  EXPECT_EQ(real("file_text_read_real", {in}), -12.5);
  EXPECT_EQ(text("file_text_read_string", {in}), "bc");  // the 'a' ended the number
  call("file_text_readln", {in});
  // The text reader gives 1.203 for "1.2.3", unlike parseIniReal's 1.2.
  EXPECT_DOUBLE_EQ(real("file_text_read_real", {in}), 1.203);
  // eof is 1 as soon as the last line, which has no line end, has been read.
  EXPECT_EQ(real("file_text_eof", {in}), 1);
  call("file_text_readln", {in});  // past the end: nothing happens
  EXPECT_EQ(text("file_text_read_string", {in}), "");
  call("file_text_close", {in});
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(TextFilesTest, AppendAndLineEndsOfEveryKind) {
  // LF, CR and CRLF each end a line.
  scratch.write("mixed.txt", "a\nb\rc\r\n");
  // Appending starts after the existing text.
  const double id = real("file_text_open_append", {"mixed.txt"});
  call("file_text_write_string", {id, "d"});
  call("file_text_close", {id});
  const double in = real("file_text_open_read", {"mixed.txt"});
  std::string lines;
  while (real("file_text_eof", {in}) == 0) {
    lines += text("file_text_read_string", {in}) + "|";
    call("file_text_readln", {in});
  }
  EXPECT_EQ(lines, "a|b|c|d|");
}

TEST_F(TextFilesTest, SlotsAndStatesGiveTheirMessages) {
  // A missing file gives -1 as its id.
  EXPECT_EQ(real("file_text_open_read", {"missing.txt"}), -1);
  EXPECT_TRUE(takeMessages().empty());  // a missing file is no error

  const double w = real("file_text_open_write", {"w.txt"});
  // Reading from a write slot, writing to an unused slot and closing slot 33 each give one
  // message.
  call("file_text_read_string", {w});
  call("file_text_write_string", {7, "x"});
  call("file_text_close", {33});
  call("file_text_close", {7});  // a free slot is ignored
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"File is not opened for reading.", "File not opened for writing.",
                                      "Trying to close unexisting text file."}));
  // With w still open, these 31 opens fill all 32 slots, so one more is refused.
  for (int i = 1; i < 32; ++i)
    ASSERT_GE(real("file_text_open_write", {("f" + std::to_string(i)).c_str()}), 1);
  EXPECT_EQ(real("file_text_open_write", {"one-too-many"}), -1);
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Cannot open another file (maximum exceeded)."});
  std::filesystem::create_directory(scratch / "dir");
  // Freeing w's slot means the next failure comes from opening itself, since a folder cannot be
  // opened for writing.
  call("file_text_close", {w});
  EXPECT_EQ(real("file_text_open_write", {"dir"}), -1);
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Error opening file for writing."});
}

TEST_F(TextFilesTest, TheLegacyFile) {
  // The legacy functions work on a single file that has no id.
  call("file_open_write", {"legacy.txt"});
  call("file_write_string", {"x"});
  call("file_write_real", {3});
  call("file_writeln");
  call("file_open_read", {"legacy.txt"});  // closes the written file first
  // write_real added " 3" to the string.
  EXPECT_EQ(text("file_read_string"), "x 3");
  EXPECT_EQ(real("file_eoln"), 1);
  call("file_readln");
  EXPECT_EQ(real("file_eof"), 1);
  // Each misuse below gives a message except the open of a missing file. Reading a real and asking
  // for eof after the close give differently worded messages.
  call("file_write_string", {"y"});
  call("file_close");
  call("file_close");
  call("file_read_real");
  call("file_eof");
  call("file_open_read", {"missing.txt"});
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"File not opened for writing.", "Error closing file.",
                                      "File not opened for reading.", "File is not opened for reading."}));
}

TEST_F(TextFilesTest, BinaryFilesByteByByte) {
  // Mode 2 opens for reading and writing, and the first free slot is 1.
  const double id = real("file_bin_open", {"data.bin", 2});
  ASSERT_EQ(id, 1);
  // Bytes are kept modulo 256, so 263 is stored as 7 and -1 as 255.
  for (int b : {1, 255, 256 + 7, -1}) call("file_bin_write_byte", {id, b});
  EXPECT_EQ(real("file_bin_size", {id}), 4);
  EXPECT_EQ(real("file_bin_position", {id}), 4);
  call("file_bin_seek", {id, 1});
  EXPECT_EQ(real("file_bin_read_byte", {id}), 255);
  EXPECT_EQ(real("file_bin_read_byte", {id}), 7);
  // The two reads left the position at 3, so 9 replaces the byte written as -1.
  call("file_bin_write_byte", {id, 9});  // switching from reading to writing in place
  call("file_bin_seek", {id, 3});
  EXPECT_EQ(real("file_bin_read_byte", {id}), 9);
  EXPECT_TRUE(takeMessages().empty());
  // These give the messages checked below: reading past the end, closing twice, reading slot 0 and
  // rewriting slot 40.
  call("file_bin_read_byte", {id});  // past the end
  // rewrite empties the file.
  call("file_bin_rewrite", {id});
  EXPECT_EQ(real("file_bin_size", {id}), 0);
  call("file_bin_close", {id});
  call("file_bin_close", {id});
  call("file_bin_read_byte", {0});
  call("file_bin_rewrite", {40});
  EXPECT_EQ(read("data.bin"), "");
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"Error reading byte.", "Trying to close unopened file.",
                                      "File is not opened.", "Trying to rewrite unopened file."}));

  // Reading only: a missing file is made; writing to it fails.
  const double r = real("file_bin_open", {"new.bin", 0});
  call("file_bin_write_byte", {r, 1});
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Error writing byte."});
  // r holds slot 1, so further opens of the same file get slots 2 to 32, and the 33rd is refused.
  for (int i = 2; i <= 32; ++i) ASSERT_EQ(real("file_bin_open", {"new.bin", 0}), i);
  EXPECT_EQ(real("file_bin_open", {"new.bin", 0}), -1);
  EXPECT_EQ(takeMessages(), std::vector<std::string>{"Cannot open another file (maximum exceeded)."});
}

TEST_F(TextFilesTest, WriteModeKeepsTheRestOfTheFile) {
  scratch.write("keep.bin", "abcd");
  const double id = real("file_bin_open", {"keep.bin", 1});
  // Mode 1 writes without emptying the file, so only the first byte changes.
  call("file_bin_write_byte", {id, 'X'});
  call("file_bin_close", {id});
  EXPECT_EQ(read("keep.bin"), "Xbcd");
}

}  // namespace
}  // namespace tessaly::files
