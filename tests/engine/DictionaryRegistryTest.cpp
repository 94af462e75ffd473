#include "engine/DictionaryRegistry.h"

#include "persistence/DataLocations.h"
#include "persistence/OptionsStore.h"
#include "platform/Stream.h"

#include "TempDir.h"
#include "TinyDictionaries.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>
#include <algorithm>
#include <filesystem>

namespace qm {
namespace {

namespace fs = std::filesystem;

class DictionaryRegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(LoadSpellerLibrary());
    folder_ = dir_.Path().string() + "/";
    registryFile_ = dir_.File("dictionaries.dat");
    test::WriteDictionary(dir_.Path(), "user", test::kUtf8Affix, {"wibble"});
    test::WriteDictionary(dir_.Path(), "en_US", test::kUtf8Affix, {"hello", "world", "wobble"});
    // Stand-ins for the system's folders; the second is not there.
    fs::create_directory(system_.Path() / "hunspell");
    systemFolders_ = SystemDictionaryFolders();
    SetSystemDictionaryFolders({system_.File("hunspell"), system_.File("myspell")});
  }

  void TearDown() override {
    SetSystemDictionaryFolders(systemFolders_);
    ReleaseDictionaries();
    IgnoredWords().Clear();
    UserWords().Clear();
    SetRegistryReadOnly(false);
    LoadSpellerLibrary();
  }

  void Load() { LoadDictionaries(registryFile_, folder_); }

  static std::vector<std::string> SectionNames() {
    std::vector<std::string> names;
    for (int i = 0; i < DictionaryRegistry()->Count(); ++i)
      names.push_back(DictionaryRegistry()->SectionAt(i)->SectionName);
    return names;
  }

  static TOptionsList& Section(const std::string& name) {
    TOptionsList* section = DictionaryRegistry()->FindSection(name);
    if (!section) throw std::runtime_error("no section " + name);
    return *section;
  }

  static bool IsOpen(const std::string& name) { return SectionSpeller(Section(name)) != nullptr; }

  static std::vector<std::string> Words(const TStringList& list) { return list.Lines(); }

  std::string SystemFolder(const std::string& name) const { return system_.File(name) + "/"; }

  test::TempDir dir_;
  std::string folder_;
  std::string registryFile_;
  test::TempDir system_;
  std::vector<std::string> systemFolders_;
};

using Names = std::vector<std::string>;

TEST_F(DictionaryRegistryTest, FirstRunEnablesAndOpensUserThenEnUs) {
  EXPECT_EQ(DictionaryRegistry(), nullptr);
  Load();
  ASSERT_NE(DictionaryRegistry(), nullptr);
  EXPECT_EQ(SectionNames(), (Names{"user", "en_us"}));
  for (const char* name : {"user", "en_us"}) {
    SCOPED_TRACE(name);
    const TOptionsList& section = Section(name);
    EXPECT_TRUE(ReadOptionBool(section, dictkeys::Enabled));
    EXPECT_TRUE(ReadOptionBool(section, dictkeys::Available));
    EXPECT_EQ(ReadOptionString(section, dictkeys::Path), folder_);  // real case, not lowered
    EXPECT_EQ(ReadOptionString(section, dictkeys::Encoding), "UTF-8");
    EXPECT_TRUE(IsOpen(name));  // en_US.aff found for the section "en_us"
  }
  EXPECT_EQ(UserDictionaryFile(), dir_.File("user.dic"));
  EXPECT_EQ(Words(UserWords()), (Names{"wibble"}));

  const std::string saved = test::ReadFile(registryFile_);
  EXPECT_LT(saved.find("[user]\r\n"), saved.find("[en_us]\r\n"));
  EXPECT_EQ(saved.find("Spell"), std::string::npos);  // open spellers are never written
}

// The programming terms are on from the first run, after the user's words
// and English; a registry that was saved before they arrived gets them as
// any other new pair: disabled, last.
TEST_F(DictionaryRegistryTest, FirstRunAlsoEnablesTheProgrammingTerms) {
  test::WriteDictionary(dir_.Path(), "code", test::kUtf8Affix, {"mutex"});
  test::WriteDictionary(dir_.Path(), "de_DE", test::kUtf8Affix, {"hallo"});
  Load();
  EXPECT_EQ(SectionNames(), (Names{"user", "en_us", "code", "de_de"}));
  for (const char* name : {"user", "en_us", "code"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ReadOptionBool(Section(name), dictkeys::Enabled));
    EXPECT_TRUE(IsOpen(name));
  }
  EXPECT_FALSE(ReadOptionBool(Section("de_de"), dictkeys::Enabled));
  EXPECT_TRUE(AnyDictionaryAccepts(u"mutex"));
  ReleaseDictionaries();

  test::WriteFile(registryFile_, "[en_us]\r\nEnabled=TRUE\r\n\r\n[user]\r\nEnabled=TRUE\r\n\r\n");
  Load();
  EXPECT_EQ(SectionNames(), (Names{"en_us", "user", "code", "de_de"}));
  EXPECT_FALSE(ReadOptionBool(Section("code"), dictkeys::Enabled));
  EXPECT_FALSE(IsOpen("code"));
  EXPECT_FALSE(AnyDictionaryAccepts(u"mutex"));
}

TEST_F(DictionaryRegistryTest, RefreshFollowsTheFilesInTheFolder) {
  Load();
  test::WriteDictionary(dir_.Path(), "de_DE", test::kUtf8Affix, {"hallo"});
  test::WriteFile(dir_.File("fr.aff"), test::kUtf8Affix);  // no word file: no dictionary
  fs::create_directory(dir_.Path() / "folder.aff");
  Load();
  EXPECT_EQ(SectionNames(), (Names{"user", "en_us", "de_de"}));
  const TOptionsList& german = Section("de_de");
  EXPECT_TRUE(ReadOptionBool(german, dictkeys::Available));
  EXPECT_FALSE(ReadOptionBool(german, dictkeys::Enabled));
  EXPECT_FALSE(IsOpen("de_de"));

  WriteOptionBool(Section("de_de"), dictkeys::Enabled, true);
  Load();
  EXPECT_TRUE(IsOpen("de_de"));

  fs::remove(dir_.Path() / "en_US.dic");
  Load();  // the en_us speller is closed and its section dropped
  EXPECT_EQ(SectionNames(), (Names{"user", "de_de"}));
}

// ---- The system's dictionaries ---------------------------------------------------

// A system pair shows as a new pair of the data folder would: available,
// disabled, last. The data folder wins over the system folders, the first
// system folder over the second, whatever the case of the file names; the
// system's "user" is never the user dictionary.
TEST_F(DictionaryRegistryTest, SystemPairsAreListedDisabledAfterTheDataFolders) {
  EXPECT_EQ(SystemDictionaryFolders(), (Names{SystemFolder("hunspell"), SystemFolder("myspell")}));
  test::WriteDictionary(system_.Path() / "hunspell", "EN_us", test::kUtf8Affix, {"howdy"});
  test::WriteDictionary(system_.Path() / "hunspell", "de_DE", test::kUtf8Affix, {"hallo"});
  test::WriteDictionary(system_.Path() / "hunspell", "user", test::kUtf8Affix, {"wobble"});
  fs::create_directory(system_.Path() / "myspell");
  test::WriteDictionary(system_.Path() / "myspell", "de_DE", test::kUtf8Affix, {"moin"});
  test::WriteDictionary(system_.Path() / "myspell", "fr_FR", test::kUtf8Affix, {"bonjour"});
  Load();
  EXPECT_EQ(SectionNames(), (Names{"user", "en_us", "de_de", "fr_fr"}));
  EXPECT_EQ(ReadOptionString(Section("user"), dictkeys::Path), folder_);
  EXPECT_EQ(ReadOptionString(Section("en_us"), dictkeys::Path), folder_);
  EXPECT_EQ(ReadOptionString(Section("de_de"), dictkeys::Path), SystemFolder("hunspell"));
  EXPECT_EQ(ReadOptionString(Section("fr_fr"), dictkeys::Path), SystemFolder("myspell"));
  for (const char* name : {"de_de", "fr_fr"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ReadOptionBool(Section(name), dictkeys::Available));
    EXPECT_FALSE(ReadOptionBool(Section(name), dictkeys::Enabled));
    EXPECT_FALSE(IsOpen(name));
  }
  EXPECT_TRUE(AnyDictionaryAccepts(u"hello"));
  EXPECT_FALSE(AnyDictionaryAccepts(u"howdy"));
  EXPECT_EQ(UserDictionaryFile(), dir_.File("user.dic"));
  // The registry file names where each one is.
  EXPECT_NE(test::ReadFile(registryFile_).find("[de_de]\r\nAvailable=TRUE\r\nPath=" + SystemFolder("hunspell")),
            std::string::npos);
}

// The user's choice of a system dictionary is kept from run to run, and a
// pair of the same name dropped into the data folder takes its place.
TEST_F(DictionaryRegistryTest, AnEnabledSystemDictionaryStaysEnabled) {
  test::WriteDictionary(system_.Path() / "hunspell", "de_DE", test::kUtf8Affix, {"hallo"});
  Load();
  SetDictionaryRows({{"de_de", "", true}});
  Load();
  EXPECT_TRUE(IsOpen("de_de"));
  EXPECT_TRUE(AnyDictionaryAccepts(u"hallo"));
  ReleaseDictionaries();

  Load();  // from the file
  EXPECT_EQ(SectionNames(), (Names{"de_de", "user", "en_us"}));
  EXPECT_TRUE(IsOpen("de_de"));
  ReleaseDictionaries();

  test::WriteDictionary(dir_.Path(), "de_DE", test::kUtf8Affix, {"moin"});
  Load();
  EXPECT_EQ(ReadOptionString(Section("de_de"), dictkeys::Path), folder_);
  EXPECT_TRUE(IsOpen("de_de"));
  EXPECT_TRUE(AnyDictionaryAccepts(u"moin"));
  EXPECT_FALSE(AnyDictionaryAccepts(u"hallo"));
}

// A system pair never switches itself on: not for a dictionary of the data
// folder whose files went, nor for one a first run enables.
TEST_F(DictionaryRegistryTest, ASystemPairTakesOverOnlyDisabled) {
  test::WriteDictionary(system_.Path() / "hunspell", "en_US", test::kUtf8Affix, {"howdy"});
  Load();
  EXPECT_EQ(ReadOptionString(Section("en_us"), dictkeys::Path), folder_);
  EXPECT_TRUE(IsOpen("en_us"));

  // Half of the pair gone leaves a broken dictionary of the data folder (see
  // EnabledDictionariesThatCannotBeOpenedAreListed), not the system's.
  fs::remove(dir_.Path() / "en_US.aff");
  Load();
  EXPECT_EQ(ReadOptionString(Section("en_us"), dictkeys::Path), folder_);
  EXPECT_TRUE(ReadOptionBool(Section("en_us"), dictkeys::Enabled));

  fs::remove(dir_.Path() / "en_US.dic");
  Load();
  EXPECT_EQ(SectionNames(), (Names{"user", "en_us"}));
  EXPECT_EQ(ReadOptionString(Section("en_us"), dictkeys::Path), SystemFolder("hunspell"));
  EXPECT_FALSE(ReadOptionBool(Section("en_us"), dictkeys::Enabled));
  EXPECT_FALSE(IsOpen("en_us"));
  ReleaseDictionaries();

  fs::remove(registryFile_);  // a first run
  Load();
  EXPECT_EQ(SectionNames(), (Names{"user", "en_us"}));
  EXPECT_TRUE(ReadOptionBool(Section("user"), dictkeys::Enabled));
  EXPECT_FALSE(ReadOptionBool(Section("en_us"), dictkeys::Enabled));
  EXPECT_FALSE(AnyDictionaryAccepts(u"howdy"));
}

// A registry of an earlier version keeps what it enabled; a registry with
// system dictionaries read by a version that does not look for them (no
// system folders) loses only those.
TEST_F(DictionaryRegistryTest, RegistryFilesStayReadableBothWays) {
  test::WriteDictionary(system_.Path() / "hunspell", "de_DE", test::kUtf8Affix, {"hallo"});
  test::WriteDictionary(system_.Path() / "hunspell", "fr_FR", test::kUtf8Affix, {"bonjour"});
  test::WriteFile(registryFile_,
                  "[en_us]\r\nEnabled=TRUE\r\nPath=" + folder_ + "\r\n\r\n[user]\r\nEnabled=FALSE\r\n\r\n");
  Load();
  EXPECT_EQ(SectionNames(), (Names{"en_us", "user", "de_de", "fr_fr"}));
  EXPECT_EQ(DictionaryRows()[0].Enabled, true);
  EXPECT_EQ(DictionaryRows()[1].Enabled, false);
  SetDictionaryRows({{"fr_fr", "", true}});
  Load();
  ReleaseDictionaries();

  SetSystemDictionaryFolders({});
  Load();
  EXPECT_EQ(SectionNames(), (Names{"en_us", "user"}));
  EXPECT_TRUE(IsOpen("en_us"));
  EXPECT_FALSE(IsOpen("user"));
}

// Numbers in the file's "Spell" lines (what earlier versions stored there,
// or anything an attacker wrote) never reach the speller library, however
// often the line is repeated; they are dropped and never written back.
TEST_F(DictionaryRegistryTest, StoredOrderIsKeptAndStaleValuesNeverUsed) {
  test::WriteFile(registryFile_,
                  "[en_us]\r\nEnabled=TRUE\r\nAvailable=TRUE\r\nSpell=12345\r\nSpell=4096\r\n\r\n"
                  "[gone]\r\nEnabled=TRUE\r\nAvailable=TRUE\r\nAvailable=TRUE\r\nAvailable=TRUE\r\n\r\n"
                  "[user]\r\nEnabled=FALSE\r\nSpell=678\r\nspell=679\r\nSPELL=680\r\n\r\n");
  Load();
  EXPECT_EQ(SectionNames(), (Names{"en_us", "user"}));  // "gone" has no files, however marked
  for (const char* name : {"en_us", "user"}) EXPECT_LT(Section(name).FindName("Spell"), 0) << name;
  EXPECT_FALSE(IsOpen("user"));
  ASSERT_TRUE(IsOpen("en_us"));
  EXPECT_NE(SectionSpeller(Section("en_us")), reinterpret_cast<SpellerHandle>(4096));
  EXPECT_TRUE(SpellerCheckWord(SectionSpeller(Section("en_us")), "UTF-8", u"hello"));
  std::vector<TSuggestion> list;
  GetSuggestions(u"wrold", &list);
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const TSuggestion& s) { return s.Text == u"world"; }));

  // A "Spell" line someone adds to a section is not written either, and
  // a section of that name outside the registry has no speller.
  Section("en_us").Add("Spell=4096");
  Load();
  EXPECT_EQ(test::ReadFile(registryFile_).find("Spell"), std::string::npos);
  TOptionsList forged;
  forged.SectionName = "forged";
  forged.Add("Spell=4096");
  EXPECT_EQ(SectionSpeller(forged), nullptr);
  ReleaseDictionaries();
}

TEST_F(DictionaryRegistryTest, UserWordsAreWrittenSortedOnceWithTheirCount) {
  Load();
  for (const char* word : {"zeta", "alpha", "alpha", "Zulu", "", "two\nlines"}) AddUserWord(word);
  EXPECT_TRUE(SpellerCheckWord(SectionSpeller(Section("user")), "UTF-8", u"zeta"));  // at once
  ReleaseDictionaries();
  EXPECT_EQ(test::ReadFile(dir_.File("user.dic")), "4\r\nZulu\r\nalpha\r\nwibble\r\nzeta\r\n");

  UserWords().Clear();
  Load();  // the next run reads them back, without the count line
  EXPECT_EQ(Words(UserWords()), (Names{"Zulu", "alpha", "wibble", "zeta"}));
  EXPECT_TRUE(SpellerCheckWord(SectionSpeller(Section("user")), "UTF-8", u"alpha"));
}

// A crash later in the run must not lose the word: the file is written when
// the word is added, not only when the dictionaries are released.
TEST_F(DictionaryRegistryTest, AnAddedWordIsWrittenAtOnce) {
  Load();
  AddUserWord("zeta");
  EXPECT_EQ(test::ReadFile(dir_.File("user.dic")), "2\r\nwibble\r\nzeta\r\n");
  AddUserWord("zeta");  // known already: the file stays as it is
  EXPECT_EQ(test::ReadFile(dir_.File("user.dic")), "2\r\nwibble\r\nzeta\r\n");
  ReleaseDictionaries();

  // Read-only (quillon-check): accepted for the run, never written.
  SetRegistryReadOnly(true);
  Load();
  AddUserWord("alpha");
  EXPECT_TRUE(SpellerCheckWord(SectionSpeller(Section("user")), "UTF-8", u"alpha"));
  ReleaseDictionaries();
  EXPECT_EQ(test::ReadFile(dir_.File("user.dic")), "2\r\nwibble\r\nzeta\r\n");
}

// The user's word file may be a link into a folder of their own: the link
// stays and its target gets the words.
TEST_F(DictionaryRegistryTest, AWordFileThatIsALinkStaysALink) {
  test::TempDir elsewhere;
  fs::rename(dir_.File("user.dic"), elsewhere.File("words.dic"));
  fs::create_symlink(elsewhere.File("words.dic"), dir_.File("user.dic"));
  Load();
  AddUserWord("zeta");
  EXPECT_TRUE(fs::is_symlink(dir_.File("user.dic")));
  EXPECT_EQ(test::ReadFile(elsewhere.File("words.dic")), "2\r\nwibble\r\nzeta\r\n");
}

TEST_F(DictionaryRegistryTest, AWordFileThatCannotBeWrittenIsNamedAndTheWordStillAccepted) {
  Load();
  fs::remove(dir_.File("user.dic"));
  fs::create_directory(dir_.File("user.dic"));
  try {
    AddUserWord("zeta");
    ADD_FAILURE() << "no error";
  } catch (const EFileError& error) {
    EXPECT_NE(std::string(error.what()).find(dir_.File("user.dic")), std::string::npos) << error.what();
  }
  EXPECT_TRUE(SpellerCheckWord(SectionSpeller(Section("user")), "UTF-8", u"zeta"));
  ReleaseDictionaries();  // says nothing more
  EXPECT_TRUE(fs::is_directory(dir_.File("user.dic")));
}

TEST_F(DictionaryRegistryTest, DisablingTheUserDictionaryWritesAndClosesIt) {
  Load();
  AddUserWord("zeta");
  WriteOptionBool(Section("user"), dictkeys::Enabled, false);
  Load();
  EXPECT_EQ(test::ReadFile(dir_.File("user.dic")), "2\r\nwibble\r\nzeta\r\n");
  EXPECT_FALSE(IsOpen("user"));

  AddUserWord("more");  // closed: nothing happens
  EXPECT_EQ(Words(UserWords()), (Names{"wibble", "zeta"}));
  ReleaseDictionaries();
  EXPECT_EQ(test::ReadFile(dir_.File("user.dic")), "2\r\nwibble\r\nzeta\r\n");
}

TEST_F(DictionaryRegistryTest, AnEmptyUserWordFileGivesNoWords) {
  test::WriteFile(dir_.File("user.dic"), "");
  UserWords().Add("stale");
  Load();
  EXPECT_TRUE(UserWords().Empty());
}

// Broken dictionary files: the library would open them as spellers that
// reject every word, so they stay closed and are listed, while the sound
// ones work. A word file of 0 bytes is fine for the user dictionary only.
TEST_F(DictionaryRegistryTest, EnabledDictionariesThatCannotBeOpenedAreListed) {
  std::string garbled;
  for (int i = 0; i < 512; ++i) garbled += static_cast<char>((i * 37 + 11) % 256);
  struct Case {
    const char* name;
    std::string affix;   // "(folder)": a folder in the file's place; "(none)": no file
    std::string words;   // "(folder)": a folder in the file's place
    const char* reason;  // "": opens
  };
  const std::string words = "1\nhello\n";
  const Case cases[] = {
      {"noaffix", "(none)", words, "the affix file is missing"},
      {"affixfolder", "(folder)", words, "the affix file is a folder"},
      // The library would size its word table by the count first.
      {"hugecount", "SET UTF-8\n", "2000000000\nhello\n", "(2000000000) is more words than its 17 bytes"},
      {"longcount", "SET UTF-8\n", std::string(40, '9') + "\nhello\n", "is more words than"},
      {"roughcount", "SET UTF-8\n", "5\nhello\n", ""},  // a count above the words is common and harmless
      {"emptywords", "SET UTF-8\n", "", "the word file is empty"},
      {"countonly", "SET UTF-8\n", "12", "no words after its count"},
      {"cutaftercount", "SET UTF-8\n", "3\n\n", "no words after its count"},
      {"nocount", "SET UTF-8\n", "hello\nworld\n", "does not start with a word count"},
      {"garbledwords", "SET UTF-8\n", garbled, "does not start with a word count"},
      {"zerocount", "SET UTF-8\n", "0\nhello\n", "count is 0"},
      {"wordsfolder", "SET UTF-8\n", "(folder)", "the word file is a folder"},
      {"emptyaffix", "", words, ""},
      {"garbledaffix", garbled, words, ""},
      {"cutaffix", "SET UTF-8\nSFX A Y 2\nSFX A 0 s", words, ""},
      {"bom", "SET UTF-8\n", "\xEF\xBB\xBF 1\r\nhello\r\n", ""},
  };
  std::string registry = "[user]\r\nEnabled=TRUE\r\n\r\n[en_us]\r\nEnabled=TRUE\r\n\r\n";
  for (const Case& c : cases) {
    if (c.affix == "(folder)")
      fs::create_directory(dir_.Path() / (std::string(c.name) + ".aff"));
    else if (c.affix != "(none)")
      test::WriteFile(dir_.File(std::string(c.name) + ".aff"), c.affix);
    if (c.words == "(folder)")
      fs::create_directory(dir_.Path() / (std::string(c.name) + ".dic"));
    else
      test::WriteFile(dir_.File(std::string(c.name) + ".dic"), c.words);
    registry += "[" + std::string(c.name) + "]\r\nEnabled=TRUE\r\n\r\n";
  }
  test::WriteFile(dir_.File("user.dic"), "");
  test::WriteFile(registryFile_, registry);
  Load();

  std::vector<std::string> failed;
  for (const TDictionaryFailure& failure : DictionaryOpenFailures()) failed.push_back(failure.Name);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool fails = *c.reason != '\0';
    EXPECT_EQ(IsOpen(c.name), !fails);
    if (!fails) {
      EXPECT_TRUE(SpellerCheckWord(SectionSpeller(Section(c.name)), "UTF-8", u"hello"));
      continue;
    }
    expected.push_back(c.name);
    const auto& failures = DictionaryOpenFailures();
    const auto it = std::find_if(failures.begin(), failures.end(), [&](const auto& f) { return f.Name == c.name; });
    ASSERT_NE(it, failures.end());
    EXPECT_NE(it->Reason.find(c.reason), std::string::npos) << it->Reason;
    EXPECT_EQ(it->WordFile, dir_.File(std::string(c.name) + ".dic"));
    const std::string line = DescribeDictionaryFailure(*it);
    for (const std::string& part : {std::string("\"") + c.name + "\"", it->AffixFile, it->WordFile, it->Reason})
      EXPECT_NE(line.find(part), std::string::npos) << line;
  }
  EXPECT_EQ(failed, expected);  // registry order, nothing else
  EXPECT_TRUE(IsOpen("user"));  // an empty user word file is a user dictionary without words yet
  AddUserWord("zeta");
  EXPECT_TRUE(SpellerCheckWord(SectionSpeller(Section("user")), "UTF-8", u"zeta"));
  EXPECT_TRUE(SpellerCheckWord(SectionSpeller(Section("en_us")), "UTF-8", u"world"));

  // Each refresh tries again and lists what still fails, once.
  test::WriteFile(dir_.File("emptywords.dic"), words);
  Load();
  EXPECT_FALSE(std::any_of(DictionaryOpenFailures().begin(), DictionaryOpenFailures().end(),
                           [](const auto& f) { return f.Name == "emptywords"; }));
  EXPECT_TRUE(IsOpen("emptywords"));
  EXPECT_EQ(DictionaryOpenFailures().size(), expected.size() - 1);
  ReleaseDictionaries();
  EXPECT_TRUE(DictionaryOpenFailures().empty());
}

// Disabled dictionaries are not opened, so not judged either.
TEST_F(DictionaryRegistryTest, DisabledBrokenDictionariesAreNotListed) {
  test::WriteDictionary(dir_.Path(), "de_DE", test::kUtf8Affix, {});
  test::WriteFile(dir_.File("de_DE.dic"), "");
  Load();
  EXPECT_EQ(SectionNames(), (Names{"user", "en_us", "de_de"}));
  EXPECT_TRUE(DictionaryOpenFailures().empty());
}

TEST_F(DictionaryRegistryTest, IgnoredWordsMatchAsciiInEitherCase) {
  Load();
  std::vector<TSuggestion> suggestions;
  GetSuggestions(u"wrold", &suggestions);
  EXPECT_FALSE(suggestions.empty());

  AddIgnoredWord("Wrold");
  AddIgnoredWord("wrold");
  EXPECT_EQ(IgnoredWords().Count(), 1);
  EXPECT_GE(IgnoredWords().IndexOf("WROLD"), 0);
  suggestions.clear();
  GetSuggestions(u"wROLD", &suggestions);
  EXPECT_TRUE(suggestions.empty());
}

TEST_F(DictionaryRegistryTest, SuggestionsComeOnlyFromRejectingDictionariesTaggedWithTheirPlace) {
  Load();
  auto suggest = [](const std::u16string& word) {
    std::vector<TSuggestion> list;
    GetSuggestions(word, &list);
    return list;
  };
  auto has = [](const std::vector<TSuggestion>& list, const std::u16string& text, int position) {
    return std::any_of(list.begin(), list.end(),
                       [&](const TSuggestion& s) { return s.Text == text && s.Position == position; });
  };

  // "wibble" is a user word: only en_us (place 1) suggests.
  const auto onlySecond = suggest(u"wibble");
  ASSERT_FALSE(onlySecond.empty());
  EXPECT_TRUE(std::all_of(onlySecond.begin(), onlySecond.end(), [](const TSuggestion& s) { return s.Position == 1; }));
  EXPECT_TRUE(has(onlySecond, u"wobble", 1));

  // Rejected by both: the user group first, then en_us.
  const auto both = suggest(u"wubble");
  EXPECT_TRUE(has(both, u"wibble", 0));
  EXPECT_TRUE(has(both, u"wobble", 1));
  EXPECT_TRUE(std::is_sorted(both.begin(), both.end(),
                             [](const TSuggestion& a, const TSuggestion& b) { return a.Position < b.Position; }));

  EXPECT_TRUE(suggest(u"hello").empty());
  GetSuggestions(u"wubble", nullptr);  // no list: nothing to do
}

TEST_F(DictionaryRegistryTest, ADictionaryWhoseEncodingCannotBeConvertedOffersNothing) {
  Load();
  WriteOptionString(Section("user"), dictkeys::Encoding, "UTF-16");
  std::vector<TSuggestion> list;
  GetSuggestions(u"wubble", &list);
  ASSERT_FALSE(list.empty());
  EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](const TSuggestion& s) { return s.Position == 1; }));
}

TEST_F(DictionaryRegistryTest, DictionariesInAnotherEncodingAreUsedInIt) {
  test::WriteDictionary(dir_.Path(), "fr", "SET ISO8859-1\nTRY esianrtolcdugmfphbyvkwzqjx\xE9\n", {"caf\xE9"});
  test::WriteFile(registryFile_, "[fr]\r\nEnabled=TRUE\r\n\r\n");
  Load();
  EXPECT_EQ(ReadOptionString(Section("fr"), dictkeys::Encoding), "ISO8859-1");
  std::vector<TSuggestion> list;
  GetSuggestions(u"café", &list);
  EXPECT_TRUE(list.empty());
  GetSuggestions(u"cafe", &list);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front().Text, u"café");
  EXPECT_EQ(list.front().Position, 0);
}

TEST_F(DictionaryRegistryTest, WithoutTheLibraryNoSpellerOpens) {
  EXPECT_FALSE(LoadSpellerLibrary(std::string("libqm-no-such-speller.so")));
  Load();
  EXPECT_EQ(SectionNames(), (Names{"user", "en_us"}));
  EXPECT_FALSE(IsOpen("user"));
  EXPECT_FALSE(IsOpen("en_us"));
  EXPECT_EQ(Words(UserWords()), (Names{"wibble"}));  // still read

  std::vector<TSuggestion> list;
  GetSuggestions(u"helo", &list);
  EXPECT_TRUE(list.empty());
  AddUserWord("zeta");
  EXPECT_EQ(UserWords().Count(), 1);
  ReleaseDictionaries();
  EXPECT_EQ(test::ReadFile(dir_.File("user.dic")), "1\nwibble\n");
}

// Content and modification time, after pushing the time into the past so
// that any rewrite shows.
struct FileMark {
  std::string content;
  time_t mtime = 0;
};

FileMark MarkFile(const std::string& path) {
  utimbuf old{1000000, 1000000};
  ::utime(path.c_str(), &old);
  struct stat st {};
  ::stat(path.c_str(), &st);
  return {test::ReadFile(path), st.st_mtime};
}

void ExpectUnchanged(const std::string& path, const FileMark& mark) {
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
  EXPECT_EQ(st.st_mtime, mark.mtime) << path;
  EXPECT_EQ(test::ReadFile(path), mark.content) << path;
}

TEST_F(DictionaryRegistryTest, ReadOnlyModeWritesNothing) {
  SetRegistryReadOnly(true);
  const FileMark userFile = MarkFile(dir_.File("user.dic"));
  Load();
  EXPECT_TRUE(IsOpen("user"));
  AddUserWord("zeta");
  WriteOptionBool(Section("user"), dictkeys::Enabled, false);
  Load();
  ReleaseDictionaries();
  EXPECT_FALSE(fs::exists(registryFile_));
  ExpectUnchanged(dir_.File("user.dic"), userFile);

  // With a registry file from an earlier writing run.
  SetRegistryReadOnly(false);
  Load();
  ReleaseDictionaries();
  SetRegistryReadOnly(true);
  const FileMark registry = MarkFile(registryFile_);
  const FileMark words = MarkFile(dir_.File("user.dic"));
  Load();
  AddUserWord("omega");
  Load();
  ReleaseDictionaries();
  ExpectUnchanged(registryFile_, registry);
  ExpectUnchanged(dir_.File("user.dic"), words);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), {}), 5);  // no temporary files
}

// quillon-check's mode: the system's pairs are listed, nothing is written
// anywhere.
TEST_F(DictionaryRegistryTest, ReadOnlyModeWritesNothingForSystemPairs) {
  test::WriteDictionary(system_.Path() / "hunspell", "de_DE", test::kUtf8Affix, {"hallo"});
  test::WriteFile(registryFile_, "[de_de]\r\nEnabled=TRUE\r\nPath=" + SystemFolder("hunspell") + "\r\n\r\n");
  const FileMark registry = MarkFile(registryFile_);
  SetRegistryReadOnly(true);
  Load();
  EXPECT_TRUE(IsOpen("de_de"));
  ReleaseDictionaries();
  ExpectUnchanged(registryFile_, registry);
  EXPECT_EQ(std::distance(fs::directory_iterator(system_.Path() / "hunspell"), {}), 2);
}

TEST_F(DictionaryRegistryTest, GenerationGrowsWheneverAVerdictMayChange) {
  uint64_t seen = DictionaryGeneration();
  auto grew = [&seen] {
    const uint64_t now = DictionaryGeneration();
    const bool result = now > seen;
    seen = now;
    return result;
  };
  Load();
  EXPECT_TRUE(grew());
  AddUserWord("zeta");
  EXPECT_TRUE(grew());
  AddIgnoredWord("Foo");
  EXPECT_TRUE(grew());
  WriteOptionBool(Section("en_us"), dictkeys::Enabled, false);
  Load();
  EXPECT_TRUE(grew());
  ReleaseDictionaries();
  EXPECT_TRUE(grew());
}

TEST_F(DictionaryRegistryTest, SuggestionsAreGroupedByDictionaryWithItsTitle) {
  Load();
  DictionaryDescriptions().Clear();
  DictionaryDescriptions().Add("en_us=English (United States)");
  const auto names = [](const std::vector<TSuggestionGroup>& groups) {
    Names list;
    for (const TSuggestionGroup& group : groups) list.push_back(group.Name + "/" + group.Title);
    return list;
  };
  const auto contains = [](const TSuggestionGroup& group, const std::u16string& text) {
    return std::find(group.Suggestions.begin(), group.Suggestions.end(), text) != group.Suggestions.end();
  };

  const auto both = SuggestionsByDictionary(u"wubble");
  ASSERT_EQ(names(both), (Names{"user/user", "en_us/English (United States)"}));  // registry order
  EXPECT_EQ(both[0].Position, 0);
  EXPECT_EQ(both[1].Position, 1);
  EXPECT_TRUE(contains(both[0], u"wibble"));
  EXPECT_TRUE(contains(both[1], u"wobble"));
  std::vector<TSuggestion> flat;
  GetSuggestions(u"wubble", &flat);
  EXPECT_EQ(flat.size(), both[0].Suggestions.size() + both[1].Suggestions.size());

  EXPECT_EQ(names(SuggestionsByDictionary(u"wibble")), (Names{"en_us/English (United States)"}));  // user accepts
  EXPECT_TRUE(SuggestionsByDictionary(u"hello").empty());
  EXPECT_TRUE(SuggestionsByDictionary(u"qqqqqqqqqqqq").empty());  // rejected, but nothing to offer: no group
  AddIgnoredWord("wubble");
  EXPECT_TRUE(SuggestionsByDictionary(u"wubble").empty());
  DictionaryDescriptions().Clear();
}

TEST_F(DictionaryRegistryTest, WordTestAndOpenStateCoverEveryDictionary) {
  EXPECT_FALSE(AnyDictionaryOpen());
  EXPECT_FALSE(AnyDictionaryAccepts(u"hello"));
  Load();
  EXPECT_TRUE(AnyDictionaryOpen());
  EXPECT_TRUE(UserDictionaryOpen());
  EXPECT_TRUE(AnyDictionaryAccepts(u"wibble"));  // the user dictionary
  EXPECT_TRUE(AnyDictionaryAccepts(u"world"));   // the second one
  EXPECT_FALSE(AnyDictionaryAccepts(u"wrold"));
  AddIgnoredWord("WROLD");
  EXPECT_TRUE(AnyDictionaryAccepts(u"wrold"));

  WriteOptionBool(Section("user"), dictkeys::Enabled, false);
  Load();
  EXPECT_FALSE(UserDictionaryOpen());
  EXPECT_TRUE(AnyDictionaryOpen());
  EXPECT_FALSE(AnyDictionaryAccepts(u"wibble"));
  WriteOptionBool(Section("en_us"), dictkeys::Enabled, false);
  Load();
  EXPECT_FALSE(AnyDictionaryOpen());
}

TEST_F(DictionaryRegistryTest, RowsShowAndSetTheOrderAndWhichAreEnabled) {
  test::WriteDictionary(dir_.Path(), "de_DE", test::kUtf8Affix, {"hallo"});
  Load();
  DictionaryDescriptions().Clear();
  DictionaryDescriptions().Add("de_de=German");
  const auto shown = [] {
    Names list;
    for (const TDictionaryRow& row : DictionaryRows())
      list.push_back(row.Name + "|" + row.Description + "|" + (row.Enabled ? "on" : "off"));
    return list;
  };
  EXPECT_EQ(shown(), (Names{"user||on", "en_us||on", "de_de|German|off"}));

  // Rows name dictionaries by name: an unknown one is skipped, the ones no
  // row names keep their order after the named ones.
  SetDictionaryRows({{"de_de", "", true}, {"gone", "", true}, {"user", "", false}});
  EXPECT_EQ(shown(), (Names{"de_de|German|on", "user||off", "en_us||on"}));
  Load();
  EXPECT_TRUE(IsOpen("de_de"));
  EXPECT_FALSE(IsOpen("user"));
  const std::string saved = test::ReadFile(registryFile_);
  EXPECT_LT(saved.find("[de_de]"), saved.find("[user]"));
  EXPECT_LT(saved.find("[user]"), saved.find("[en_us]"));
  DictionaryDescriptions().Clear();
}

// The system's en_US dictionary, end to end.
TEST_F(DictionaryRegistryTest, RealEnglishDictionary) {
  for (const char* ext : {".aff", ".dic"}) {
    const std::string source = test::kSystemDictionaries + "en_US" + ext;
    ASSERT_TRUE(fs::exists(source)) << source << " is missing: run scripts/setup";
    fs::copy_file(source, dir_.Path() / (std::string("en_US") + ext), fs::copy_options::overwrite_existing);
  }
  Load();
  ASSERT_TRUE(IsOpen("en_us"));
  SpellerHandle english = SectionSpeller(Section("en_us"));
  const std::string encoding = ReadOptionString(Section("en_us"), dictkeys::Encoding);
  EXPECT_EQ(encoding, "UTF-8");
  EXPECT_TRUE(SpellerCheckWord(english, encoding, u"color"));
  EXPECT_FALSE(SpellerCheckWord(english, encoding, u"colour"));
  EXPECT_TRUE(SpellerCheckWord(english, encoding, u"don’t"));  // typographic apostrophe
  EXPECT_FALSE(SpellerCheckWord(english, encoding, u"helo"));

  auto suggests = [](const std::u16string& word, const std::u16string& expected) {
    std::vector<TSuggestion> list;
    GetSuggestions(word, &list);
    return std::any_of(list.begin(), list.end(),
                       [&](const TSuggestion& s) { return s.Text == expected && s.Position == 1; });
  };
  EXPECT_TRUE(suggests(u"helo", u"hello"));
  EXPECT_TRUE(suggests(u"colour", u"color"));
  EXPECT_TRUE(suggests(u"café", u"cafe"));
}

}  // namespace
}  // namespace qm
