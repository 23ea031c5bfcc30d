/*
 * Tests of the INI file model, the INI functions, the key store behind the registry functions, and
 * the secure-mode preference read from that store. IniFile parses text, answers reads without
 * regard to case, and rewrites only the lines a change touches, so text it never changed comes
 * back byte for byte. The key store keeps values per root and key in files under its own folder,
 * and it must map every key name to a file inside that folder.
 */
#include "FilesFixture.h"
#include "files/IniFile.h"
#include "platform/KeyStore.h"

namespace tessaly::files {
namespace {

// The sample holds a comment, two sections whose names differ only in case, a repeated key, a line
// without '=', CRLF line ends and a decimal comma.
constexpr const char* kSample =
    "; settings of the game\r\n"
    "[Player]\r\n"
    "  Name = Ann Lee  \r\n"
    "name=second\r\n"
    "broken line\r\n"
    "score=12.5e1\r\n"
    "\r\n"
    "[player]\r\n"
    "lives=3\r\n"
    "[Sound]\r\n"
    "volume=0,5\r\n";

TEST(IniFileTest, ReadsAsProfilesRead) {
  const IniFile ini = IniFile::parse(kSample);
  EXPECT_EQ(ini.read("PLAYER", "NAME"), "Ann Lee");      // trimmed, any case, the first match wins
  EXPECT_EQ(ini.read("player", "lives"), std::nullopt);  // only the first section of a name counts
  // The comma stays in the string; only ini_read_real turns it into 0.5.
  EXPECT_EQ(ini.read("sound", "volume"), "0,5");
  EXPECT_EQ(ini.read("none", "x"), std::nullopt);
  EXPECT_TRUE(ini.sectionExists("SOUND"));
  // A line without '=' is no key.
  EXPECT_FALSE(ini.keyExists("player", "broken line"));
  EXPECT_EQ(ini.text(), kSample);  // untouched, it writes back byte for byte
}

TEST(IniFileTest, ChangesKeepEveryOtherLine) {
  IniFile ini = IniFile::parse(kSample);
  // Writing an existing key replaces its line, using the key in the case given, so score becomes
  // SCORE.
  ini.write("player", "SCORE", "99");
  // A new key goes after the section's last line with content, before the blank line.
  ini.write("Player", "level", "4");
  // A new section is appended at the end, and the value is trimmed.
  ini.write("New", "k", " v ");
  ini.deleteKey("player", "name");  // the first of the two
  // The whole first Sound section goes, header included, while the second [player] section stays.
  ini.deleteSection("sound");
  EXPECT_EQ(ini.text(),
            "; settings of the game\r\n"
            "[Player]\r\n"
            "name=second\r\n"
            "broken line\r\n"
            "SCORE=99\r\n"
            "level=4\r\n"
            "\r\n"
            "[player]\r\n"
            "lives=3\r\n"
            "[New]\r\n"
            "k=v\r\n");
  // With the first Name gone, the second entry now answers.
  EXPECT_EQ(ini.read("player", "name"), "second");
}

TEST(IniFileTest, LineFeedFilesStayLineFeedFiles) {
  // New lines take the line end the parsed text used.
  IniFile ini = IniFile::parse("[a]\nx=1\n");
  ini.write("a", "y", "2");
  EXPECT_EQ(ini.text(), "[a]\nx=1\ny=2\n");
}

class IniFunctionsTest : public FilesFixture {};

TEST_F(IniFunctionsTest, WrittenAtCloseAndReadBack) {
  scratch.write("game.ini", kSample);
  // ini_open finds game.ini in any case.
  call("ini_open", {"GAME.INI"});
  EXPECT_EQ(text("ini_read_string", {"player", "name", "none"}), "Ann Lee");
  // 12.5e1 reads as 125 and 0,5 as 0.5, and a missing key gives the default argument.
  EXPECT_EQ(real("ini_read_real", {"player", "score", 0}), 125);
  EXPECT_EQ(real("ini_read_real", {"sound", "volume", 0}), 0.5);
  EXPECT_EQ(real("ini_read_real", {"sound", "missing", 7}), 7);
  EXPECT_EQ(text("ini_read_string", {"x", "y", "fallback"}), "fallback");
  call("ini_write_real", {"Sound", "volume", 0.25});
  // Writes change only the copy in memory until ini_close.
  call("ini_write_string", {"Extra", "who", "me"});
  EXPECT_EQ(read("game.ini"), kSample);  // nothing is written before the close
  call("ini_close");
  const std::string written = read("game.ini");
  EXPECT_NE(written.find("volume=0.25\r\n"), std::string::npos);
  EXPECT_NE(written.find("[Extra]\r\nwho=me\r\n"), std::string::npos);

  call("ini_open", {"fresh.ini"});  // a missing file reads its defaults
  EXPECT_EQ(real("ini_section_exists", {"a"}), 0);
  call("ini_write_string", {"a", "b", "c"});
  // Key lookup ignores case.
  EXPECT_EQ(real("ini_key_exists", {"A", "B"}), 1);
  call("ini_key_delete", {"a", "b"});
  EXPECT_EQ(real("ini_key_exists", {"a", "b"}), 0);
  call("ini_open", {"game.ini"});  // closes the other, writing it
  // An emptied section keeps its header, and a new file gets CRLF line ends.
  EXPECT_EQ(read("fresh.ini"), "[a]\r\n");
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(IniFunctionsTest, MessagesWithoutAnOpenFile) {
  // A name with a folder is refused and leaves no file open. Each later call then reports the
  // undefined file, with wording by the kind of call.
  call("ini_open", {"sub\\x.ini"});
  call("ini_read_string", {"a", "b", ""});
  call("ini_write_real", {"a", "b", 1});
  call("ini_section_delete", {"a"});
  EXPECT_EQ(takeMessages(),
            (std::vector<std::string>{"INI files must be located in the same directory as the program",
                                      "Trying to read from undefined INI file",
                                      "Trying to write to undefined INI file",
                                      "Trying to change undefined INI file"}));
}

TEST(KeyStoreTest, NoKeyNameLeavesTheStore) {
  ScratchFolder scratch;
  // The names below try to climb out of the store, make a hidden file or carry a NUL byte.
  platform::KeyStore store(scratch / "store");
  const std::string longName(400, 'k');
  const std::string names[] = {"..",     "../../etc", "a/../../b", "\\..\\..", std::string("nul\0byte", 8),
                               ".hidden"};
  // Every name must be written, mapped to a values file under the store, and read back under a
  // value name in another case.
  for (const std::string& key : names) {
    ASSERT_TRUE(
        store.write(platform::KeyRoot::CurrentUser, key, "v", {platform::KeyValue::Kind::String, key}))
        << key;
    const auto file = store.valuesFile(platform::KeyRoot::CurrentUser, key);
    ASSERT_TRUE(file);
    const std::string relative = std::filesystem::relative(*file, scratch / "store").string();
    EXPECT_EQ(relative.find(".."), std::string::npos) << relative;
    EXPECT_EQ(store.read(platform::KeyRoot::CurrentUser, key, "V")->data, key);
  }
  // A 400-character key is refused rather than shortened.
  EXPECT_FALSE(store.write(platform::KeyRoot::CurrentUser, longName, "v", platform::KeyValue::real(1)));
  // Nothing but the store's own folder was made.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);
}

TEST(KeyStoreTest, ValuesByRootKeyAndName) {
  ScratchFolder scratch;
  platform::KeyStore store(scratch / "store");
  using platform::KeyRoot;
  // Leading and trailing separators and the case of the key are ignored, so both writes land in
  // one key.
  store.write(KeyRoot::CurrentUser, "\\Software\\Game", "Level", platform::KeyValue::real(2.5));
  store.write(KeyRoot::CurrentUser, "software\\GAME\\", "text",
              {platform::KeyValue::Kind::String, "a b%\n\xE9"});
  // Slash and backslash separate alike, and value names ignore case.
  EXPECT_EQ(store.read(KeyRoot::CurrentUser, "Software/game", "LEVEL")->asReal(), 2.5);
  EXPECT_EQ(store.read(KeyRoot::CurrentUser, "Software\\Game", "Text")->data, "a b%\n\xE9");
  // A string value gives no real.
  EXPECT_EQ(store.read(KeyRoot::CurrentUser, "Software\\Game", "text")->asReal(), std::nullopt);
  // Each root is a separate store.
  EXPECT_FALSE(store.read(KeyRoot::LocalMachine, "Software\\Game", "Level"));
  // A parent key exists once a key below it does.
  EXPECT_TRUE(store.keyExists(KeyRoot::CurrentUser, "SOFTWARE"));
  EXPECT_TRUE(store.remove(KeyRoot::CurrentUser, "Software\\Game", "level"));
  EXPECT_FALSE(store.read(KeyRoot::CurrentUser, "Software\\Game", "Level"));
  // A damaged values file gives what it still can.
  std::ofstream(*store.valuesFile(KeyRoot::CurrentUser, "Software\\Game"), std::ios::app)
      << "garbage\nbinary x\n";
  // The appended damaged lines are skipped, and the earlier value still reads.
  EXPECT_EQ(store.read(KeyRoot::CurrentUser, "Software\\Game", "text")->data, "a b%\n\xE9");
}

TEST(KeyStoreTest, SecureModePreference) {
  ScratchFolder scratch;
  platform::KeyStore store(scratch / "store");
  const char* key = "\\Software\\Tessaly\\Version 8\\Preferences";
  using platform::KeyRoot;
  // An empty store gives no secure preference.
  EXPECT_FALSE(securePreference(store));
  store.write(KeyRoot::CurrentUser, key, "Warning", platform::KeyValue::real(1));
  // Warning set to 1 turns it on.
  EXPECT_TRUE(securePreference(store));
  store.write(KeyRoot::CurrentUser, key, "TessalyRunning", {platform::KeyValue::Kind::String, "0"});
  // Once TessalyRunning is present, its value decides even with Warning still 1: "0" turns the
  // preference off, and "true" turns it back on.
  EXPECT_FALSE(securePreference(store));
  store.write(KeyRoot::CurrentUser, key, "TessalyRunning", {platform::KeyValue::Kind::String, "true"});
  EXPECT_TRUE(securePreference(store));
}

class RegistryFunctionsTest : public FilesFixture {};

TEST_F(RegistryFunctionsTest, GameKeyAndOtherRoots) {
  // The game's own key is built from gameId, as the _ext read of \Software\Tessaly\4711 below
  // shows.
  world::world(rt).gameId = 4711;
  call("registry_write_real", {"best", 12.5});
  call("registry_write_string", {"name", "Ann"});
  EXPECT_EQ(real("registry_read_real", {"best"}), 12.5);
  // A string read as a real gives 0, and a real read as a string gives "".
  EXPECT_EQ(real("registry_read_real", {"name"}), 0);  // the wrong type
  EXPECT_EQ(text("registry_read_string", {"best"}), "");
  // Value names ignore case.
  EXPECT_EQ(real("registry_exists", {"NAME"}), 1);
  EXPECT_EQ(real("registry_exists", {"other"}), 0);
  EXPECT_EQ(text("registry_read_string_ext", {"\\Software\\Tessaly\\4711", "name"}), "Ann");
  // Root 1 has no game key, and keys written under root 1 are not seen under root 0.
  call("registry_set_root", {1});
  EXPECT_EQ(real("registry_exists_ext", {"\\Software\\Tessaly\\4711", "name"}), 0);
  call("registry_write_real_ext", {"Software\\Shared", "x", 3});
  EXPECT_EQ(real("registry_read_real_ext", {"software\\shared", "X"}), 3);
  call("registry_set_root", {0});
  EXPECT_EQ(real("registry_exists_ext", {"Software\\Shared", "x"}), 0);
}

}  // namespace
}  // namespace tessaly::files
