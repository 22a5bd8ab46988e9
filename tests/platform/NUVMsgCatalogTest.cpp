// NUVMsgCatalog: catalog files read from the resource folder of the user's
// language, with every damaged line or file falling back to the default text.
#include <gtest/gtest.h>

#include <cstdlib>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "NUVCaseName.h"
#include "NUVFileChanges.h"
#include "NUVMsgCatalog.h"
#include "NUVRegularFile.h"
#include "NUVScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

// In order of precedence, the strongest first. The positions match those of LanguageCase::values,
// which the environment test sets by the same index.
const char* const kLanguageVariables[] = {"NUV_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Each test gets a resource root of its own, and the platform settings back
// to the environment afterwards.
class NUVMsgCatalogTest : public ::testing::Test {
 protected:
  // The path, the language and the cache belong to the process and not to a test object, so each
  // test sets all three before it reads anything. Fixing the language to "en" keeps the machine's
  // locale out of the results.
  void SetUp() override {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      // Names of parameterised tests contain a slash, which would turn into a subfolder. The cast
      // is needed because std::isalnum is undefined for negative char values.
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    // The random number keeps apart runs of the same test that go on at the same time or that left
    // a folder behind.
    _Root = fs::temp_directory_path() /
            ("nuv_msgcatalog_" + name + "_" + std::to_string(std::random_device()()));
    fs::create_directories(_Root);
    NUVMsgCatalog::ClearCache();
    NUVMsgCatalog::SetResourcePath(_Root.string().c_str());
    NUVMsgCatalog::SetLanguage("en");
  }
  void TearDown() override {
    // Comes first because the hook may hold a lambda that refers to locals of the test body, which
    // are gone by now.
    NUVRegularFile::SetWhileReading(nullptr);
    // Null withdraws the setter's value, here and for the language, so that the environment
    // decides again.
    NUVMsgCatalog::SetResourcePath(nullptr);
    NUVMsgCatalog::SetLanguage(nullptr);
    NUVMsgCatalog::ClearCache();
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    fs::remove_all(_Root, ignored);
  }

  // For example, "en" and "Test" give msgcatalog/en/Test.nuvmsg below the root.
  fs::path CatalogFile(const std::string& iLanguage, const std::string& iCatalog) const {
    return _Root / "msgcatalog" / iLanguage / (iCatalog + ".nuvmsg");
  }
  void Write(const fs::path& iFile, const std::string& iBytes) const {
    fs::create_directories(iFile.parent_path());
    // Binary mode keeps \r and \n just as the test wrote them, which the line-ending tests depend
    // on. The stream is closed when the function returns, so the bytes are in the file before the
    // next lookup.
    std::ofstream out(iFile, std::ios::binary | std::ios::trunc);
    out << iBytes;
  }
  void Write(const std::string& iLanguage, const std::string& iCatalog,
             const std::string& iBytes) const {
    Write(CatalogFile(iLanguage, iCatalog), iBytes);
  }
  // Looks a key up without parameters. The default text "(default)" is used by no catalog in these
  // tests, so a fallback cannot be taken for a found text.
  static std::string Message(const char* iKey, const char* iCatalog = "Test",
                             const char* iDefault = "(default)") {
    return NUVMsgCatalog::BuildMessage(iCatalog, iKey, nullptr, 0, iDefault).ConvertToUTF8();
  }

  fs::path _Root;
};

// --- the catalogs shipped with the platform ---

struct ShippedCase {
  const char* name;
  const char* language;
  const char* text;
  friend void PrintTo(const ShippedCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

// Sets no resource path, so the texts come from the folder the process is configured with and not
// from one the test wrote.
class NUVMsgCatalogShipped : public ::testing::TestWithParam<ShippedCase> {
 protected:
  void TearDown() override {
    NUVMsgCatalog::SetLanguage(nullptr);
    NUVMsgCatalog::ClearCache();
  }
};

TEST_P(NUVMsgCatalogShipped, FilterAllKey_HasTheTextOfTheLanguage) {
  NUVMsgCatalog::SetLanguage(GetParam().language);
  // The default differs from every shipped text, so a found text shows.
  const NUVUnicodeString text = NUVMsgCatalog::BuildMessage(
      "NUVFeatureCommands", "NUVFecCombo.Filter.All", nullptr, 0, "(not found)");
  EXPECT_EQ(text.ConvertToUTF8(), GetParam().text);
}

// A locale is cut down to its language, so "fr_FR.UTF-8" reads the "fr" catalog and "de_AT" the
// "de" one. Italian has no catalog and shows the English text.
INSTANTIATE_TEST_SUITE_P(Languages, NUVMsgCatalogShipped,
                         ::testing::Values(ShippedCase{"English", "en", "All"},
                                           ShippedCase{"French", "fr", "Tous"},
                                           ShippedCase{"German", "de", "Alle"},
                                           ShippedCase{"FrenchLocale", "fr_FR.UTF-8", "Tous"},
                                           ShippedCase{"AustrianGerman", "de_AT", "Alle"},
                                           ShippedCase{"ItalianHasNoneSoEnglish", "it", "All"}),
                         NUVCaseName());

TEST(NUVMsgCatalogShippedSwitch, LanguageChanges_AreHonouredWithoutClearingTheCache) {
  NUVMsgCatalog::ClearCache();
  std::vector<std::string> texts;
  // French and English come up twice, so going back to a language whose catalog was already read
  // must give that language's text and not the one used last.
  for (const char* language : {"en", "fr", "de", "fr", "en"}) {
    NUVMsgCatalog::SetLanguage(language);
    texts.push_back(NUVMsgCatalog::BuildMessage("NUVFeatureCommands", "NUVFecCombo.Filter.All",
                                                nullptr, 0, "All")
                        .ConvertToUTF8());
  }
  NUVMsgCatalog::SetLanguage(nullptr);
  EXPECT_EQ(texts, (std::vector<std::string>{"All", "Tous", "Alle", "Tous", "All"}));
}

TEST(NUVMsgCatalogShippedSwitch, WithoutAnyPathSetting_TheBuildsResourcesAreUsed) {
  // ctest names the build's resources in the environment: the folder that the
  // platform must find from its own file (bin/../resources) without it.
  const char* given = std::getenv("NUV_RESOURCE_PATH");
  // Copied at once, because a later change to the environment may invalidate the pointer from
  // getenv. Null becomes an empty text, which skips the folder comparison below.
  const std::string buildResources = given ? given : "";
  NUVScopedEnvironment environment;
  environment.Set("NUV_RESOURCE_PATH", nullptr);
  // With the variable unset and the setter withdrawn, only the platform's own search for its
  // resources is left to provide the path.
  NUVMsgCatalog::SetResourcePath(nullptr);
  NUVMsgCatalog::SetLanguage("de");
  NUVMsgCatalog::ClearCache();
  const std::string text =
      NUVMsgCatalog::BuildMessage("NUVFeatureCommands", "NUVFecCombo.Filter.All", nullptr, 0,
                                  "(not found)")
          .ConvertToUTF8();
  // The language and the cache are reset before the checks; the results needed from them are
  // already in text.
  NUVMsgCatalog::SetLanguage(nullptr);
  NUVMsgCatalog::ClearCache();
  EXPECT_FALSE(NUVMsgCatalog::GetResourcePath().empty());
  if (!buildResources.empty()) {
    std::error_code code;
    // equivalent asks whether both paths lead to the same folder, so a path spelled with ".."
    // still matches. With an error code it gives false instead of throwing when a path does not
    // exist.
    EXPECT_TRUE(fs::equivalent(NUVMsgCatalog::GetResourcePath(), buildResources, code))
        << NUVMsgCatalog::GetResourcePath() << " is not " << buildResources;
  }
  EXPECT_EQ(text, "Alle");
}

// --- one line of a catalog ---

struct LineCase {
  const char* name;
  std::string line;
  const char* expected;  // null: the line is not an entry, the default is given
  friend void PrintTo(const LineCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVMsgCatalogLine : public NUVMsgCatalogTest,
                          public ::testing::WithParamInterface<LineCase> {};

// The line under test stands between two good ones, so a damaged line may cost only itself. For an
// unterminated quote this means that the text ends with the line: were it to run on to the next
// quote, After would be lost.
TEST_P(NUVMsgCatalogLine, Line_GivesItsTextOrTheDefaultAndTheNeighboursStillLoad) {
  Write("en", "Test", "Before = \"before\";\n" + GetParam().line + "\nAfter = \"after\";\n");
  const char* expected = GetParam().expected;
  // A null expectation is kept apart from an empty one: the EmptyText case is a valid entry that
  // gives "", not the default.
  EXPECT_EQ(Message("K"), expected ? expected : "(default)");
  EXPECT_EQ(Message("Before"), "before");
  EXPECT_EQ(Message("After"), "after");
}

// An entry is a key, one equals sign, a quoted text and one semicolon, with blanks allowed between
// them and a // comment after. In UnterminatedAfterEscapedQuote the \" belongs to the text, so no
// closing quote remains. A bad UTF-8 byte becomes U+FFFD (EF BF BD) inside a text, but makes the
// line invalid inside a key. The literals are split after some hex escapes because a following
// letter such as b would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Entries, NUVMsgCatalogLine,
    ::testing::Values(
        LineCase{"Plain", "K = \"Text\";", "Text"}, LineCase{"NoBlanks", "K=\"Text\";", "Text"},
        LineCase{"BlanksEverywhere", " \t K \t=\t \"Text\" \t; \t", "Text"},
        LineCase{"TrailingComment", "K = \"Text\"; // why this text", "Text"},
        LineCase{"TrailingCommentNoBlank", "K = \"Text\";//why", "Text"},
        LineCase{"CarriageReturn", "K = \"Text\";\r", "Text"},
        LineCase{"EscapedQuotes", R"(K = "a \"quoted\" word";)", "a \"quoted\" word"},
        LineCase{"EscapedBackslash", R"(K = "back\\slash";)", "back\\slash"},
        LineCase{"EscapedNewlineAndTab", R"(K = "two\nlines\tand a tab";)",
                 "two\nlines\tand a tab"},
        LineCase{"EmptyText", "K = \"\";", ""}, LineCase{"SemicolonInside", "K = \"a;b\";", "a;b"},
        LineCase{"CommentMarksInside", "K = \"// not # a comment\";", "// not # a comment"},
        LineCase{"BlanksInsideKept", "K = \"  spaced  \";", "  spaced  "},
        LineCase{"NonAscii",
                 "K = \"\xC3\x9C"
                 "bersicht \xE6\x97\xA5\";",
                 "\xC3\x9C"
                 "bersicht \xE6\x97\xA5"},
        LineCase{"InvalidUTF8InText",
                 "K = \"a\xFF"
                 "b\xC3\";",
                 "a\xEF\xBF\xBD"
                 "b\xEF\xBF\xBD"},
        LineCase{"NoQuotes", "K = Text;", nullptr},
        LineCase{"SingleQuotes", "K = 'Text';", nullptr},
        LineCase{"Unterminated", "K = \"Text", nullptr},
        LineCase{"UnterminatedWithSemicolon", "K = \"Text;", nullptr},
        LineCase{"UnterminatedAfterEscapedQuote", R"(K = "Text\";)", nullptr},
        LineCase{"EndsInABackslash", "K = \"Text\\", nullptr},
        LineCase{"NoSemicolon", "K = \"Text\"", nullptr},
        LineCase{"TwoSemicolons", "K = \"Text\";;", nullptr},
        LineCase{"TextAfterSemicolon", "K = \"Text\"; more", nullptr},
        LineCase{"TextBeforeSemicolon", "K = \"Text\" x;", nullptr},
        LineCase{"NoEquals", "K \"Text\";", nullptr},
        LineCase{"TwoEquals", "K == \"Text\";", nullptr}, LineCase{"NoKey", "= \"Text\";", nullptr},
        LineCase{"KeyWithABlank", "K K = \"Text\";", nullptr},
        LineCase{"UnknownEscape", R"(K = "bad \q escape";)", nullptr},
        LineCase{"InvalidUTF8InKey", "K\xFF = \"Text\";", nullptr},
        LineCase{"CommentedOut", "// K = \"Text\";", nullptr},
        LineCase{"HashCommentedOut", "  # K = \"Text\";", nullptr},
        LineCase{"OnlyBlanks", " \t ", nullptr}, LineCase{"Empty", "", nullptr}),
    NUVCaseName());

// --- whole files ---

TEST_F(NUVMsgCatalogTest, MissingKey_GivesTheDefaultText) {
  Write("en", "Test", "K = \"Text\";\n");
  EXPECT_EQ(Message("Absent"), "(default)");
  EXPECT_EQ(Message("k"), "(default)") << "keys are compared exactly";
  EXPECT_EQ(Message(""), "(default)");
  // A null key is treated like an unknown one.
  EXPECT_EQ(Message(nullptr), "(default)");
}

TEST_F(NUVMsgCatalogTest, MissingCatalog_GivesTheDefaultText) {
  Write("en", "Other", "K = \"Text\";\n");
  EXPECT_EQ(Message("K", "Test"), "(default)");
  // A null catalog name counts as a missing catalog; the line below shows that the folder itself
  // is readable.
  EXPECT_EQ(Message("K", nullptr), "(default)");
  EXPECT_EQ(Message("K", "Other"), "Text");
}

TEST_F(NUVMsgCatalogTest, MissingResourceFolder_GivesTheDefaultText) {
  NUVMsgCatalog::SetResourcePath((_Root / "nowhere").string().c_str());
  EXPECT_EQ(Message("K"), "(default)");
}

TEST_F(NUVMsgCatalogTest, EmptyDefault_IsGivenWhenNothingIsFound) {
  // An empty default is passed through as an empty string, so a caller can tell from it that
  // nothing was found.
  EXPECT_EQ(NUVMsgCatalog::BuildMessage("Test", "K", nullptr, 0, NUVUnicodeString()).IsNull(), 1);
}

TEST_F(NUVMsgCatalogTest, FolderInPlaceOfTheFile_GivesTheDefaultText) {
  // Creates a folder under the exact name of the catalog file, so the path exists but has no bytes
  // to read.
  fs::create_directories(CatalogFile("en", "Test"));
  EXPECT_EQ(Message("K"), "(default)");
}

// A catalog path that names no regular file never blocks or floods the
// start: it counts as a missing catalog, and English fills in.
TEST_F(NUVMsgCatalogTest, FifoInPlaceOfTheFile_GivesTheDefaultWithoutWaiting) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no FIFOs in its file system";
#else
  Write("en", "Test", "K = \"English\";\n");
  fs::create_directories(CatalogFile("fr", "Test").parent_path());
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a plain
  // open would hang the test.
  ASSERT_EQ(mkfifo(CatalogFile("fr", "Test").string().c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(CatalogFile("en", "Other").string().c_str(), 0600), 0);
  NUVMsgCatalog::SetLanguage("fr");
  // The French path is a FIFO, so the lookup goes on to the English file. For Other the English
  // path is the FIFO and there is no French one, which leaves the default.
  EXPECT_EQ(Message("K"), "English");
  EXPECT_EQ(Message("K", "Other"), "(default)");
#endif
}

TEST_F(NUVMsgCatalogTest, DeviceInPlaceOfTheFile_GivesTheDefaultText) {
#if defined(_WIN32)
  GTEST_SKIP() << "a link to a device needs privileges on Windows";
#else
  fs::create_directories(CatalogFile("en", "Test").parent_path());
  // /dev/zero delivers bytes without end, so reading until the end of the file would never finish.
  fs::create_symlink("/dev/zero", CatalogFile("en", "Test"));
  EXPECT_EQ(Message("K"), "(default)");
#endif
}

TEST_F(NUVMsgCatalogTest, FileOverTheSizeLimit_GivesTheDefaultAndOneAtTheLimitLoads) {
  // Bound to a reference: the library defines its exported classes'
  // constants, so that a host on Windows finds them too.
  EXPECT_EQ(NUVMsgCatalog::kMaxFileBytes, 16u * 1024 * 1024);
  const unsigned long long limit = NUVMsgCatalog::kMaxFileBytes;
  Write("en", "AtLimit", "K = \"Text\";\n");
  Write("en", "Over", "K = \"Text\";\n");
  // resize_file fills the added space with zero bytes. The entry stays on the first line, and the
  // zeros after it form one long line that is no entry. The limit is inclusive: 16777216 bytes
  // load, and 16777217 do not.
  fs::resize_file(CatalogFile("en", "AtLimit"), limit);
  fs::resize_file(CatalogFile("en", "Over"), limit + 1);
  EXPECT_EQ(Message("K", "AtLimit"), "Text");
  EXPECT_EQ(Message("K", "Over"), "(default)");
}

TEST_F(NUVMsgCatalogTest, EmptyOrCommentOnlyFile_GivesTheDefaultText) {
  Write("en", "Test", "");
  // Commented-out entries count as no entries, so the file is valid but empty.
  Write("en", "Comments", "// K = \"Text\";\n# nothing\n\n");
  EXPECT_EQ(Message("K", "Test"), "(default)");
  EXPECT_EQ(Message("K", "Comments"), "(default)");
}

TEST_F(NUVMsgCatalogTest, LastLineWithoutALineBreak_Loads) {
  Write("en", "Test", "A = \"a\";\nK = \"last\";");
  EXPECT_EQ(Message("K"), "last");
}

TEST_F(NUVMsgCatalogTest, UnterminatedQuoteOnTheLastLine_GivesTheDefaultAndKeepsTheRest) {
  // The end of the file ends the open text as a line break would: only K is lost, and A, already
  // read, stays.
  Write("en", "Test", "A = \"a\";\nK = \"never closed");
  EXPECT_EQ(Message("K"), "(default)");
  EXPECT_EQ(Message("A"), "a");
}

TEST_F(NUVMsgCatalogTest, ByteOrderMark_IsSkippedAtTheStartOfTheFile) {
  // If the three bytes of the mark were kept, they would become part of the first key and K would
  // not be found.
  Write("en", "Test", "\xEF\xBB\xBFK = \"Text\";\r\nL = \"Line\";\r\n");
  EXPECT_EQ(Message("K"), "Text");
  EXPECT_EQ(Message("L"), "Line");
}

// \r\n has to count as one line ending while \r alone counts as one too. The \\n in E reaches the
// file as a backslash and an n, so it is an escape inside the text and does not end the line.
TEST_F(NUVMsgCatalogTest, LineEndings_LfCrLfAndALoneCrEachEndALine) {
  // Each ending once, a blank line of each, and a last line without one.
  Write("en", "Test",
        "A = \"a\";\nB = \"b\";\r\nC = \"c\";\r\n\r\rD = \"d\";\rE = \"two\\nlines\";\r\n\rF = "
        "\"f\";");
  EXPECT_EQ(Message("A"), "a");
  EXPECT_EQ(Message("B"), "b");
  EXPECT_EQ(Message("C"), "c");
  EXPECT_EQ(Message("D"), "d");
  EXPECT_EQ(Message("E"), "two\nlines");
  EXPECT_EQ(Message("F"), "f");
}

TEST_F(NUVMsgCatalogTest, OldMacFile_LoadsEveryLineAndSkipsTheBadOne) {
  // The text of Bad is open when its line ends at a single \r, so L on the line after must still
  // load.
  Write("en", "Test", "\xEF\xBB\xBF// texts\rK = \"Text\";\rBad = \"open;\rL = \"Line\";\r");
  EXPECT_EQ(Message("K"), "Text");
  EXPECT_EQ(Message("Bad"), "(default)");
  EXPECT_EQ(Message("L"), "Line");
}

TEST_F(NUVMsgCatalogTest, KeyGivenTwice_TheLaterLineWins) {
  // The third line is damaged and therefore no entry, so it neither replaces nor removes the
  // second one.
  Write("en", "Test", "K = \"first\";\nK = \"second\";\nK = \"broken;\n");
  EXPECT_EQ(Message("K"), "second");
}

TEST_F(NUVMsgCatalogTest, LinesAtTheLengthLimit_LoadAndLongerOnesAreSkipped) {
  const std::size_t limit = 64 * 1024;
  const std::string head = "K = \"";
  const std::string tail = "\";";
  // The limit counts the whole line without its line break. Head and tail take 5 and 2 of the
  // 65536 bytes, which leaves 65529 for the text of K. The line of L has one y more, is 65537
  // bytes long and is skipped.
  const std::string fits(limit - head.size() - tail.size(), 'x');
  Write("en", "Test",
        head + fits + tail + "\n" + "L = \"" + fits + "y" + tail + "\nAfter = \"after\";\n");
  EXPECT_EQ(Message("K"), fits);
  EXPECT_EQ(Message("L"), "(default)");
  EXPECT_EQ(Message("After"), "after");
}

TEST_F(NUVMsgCatalogTest, HugeLines_AreSkippedAndTheOthersLoad) {
  const std::string huge(3 * 1024 * 1024, 'h');
  // Three lines of 3 MiB each: an entry, a bare run of letters, and a text still open at the end
  // of the file. Together they come to about 9 MiB, below the file limit of 16 MiB, so it is the
  // line limit that is at work. After each one, reading has to pick up again at the next line
  // break.
  Write("en", "Test",
        "A = \"a\";\nK = \"" + huge + "\";\n" + huge + "\nB = \"b\";\n" + "C = \"" + huge);
  EXPECT_EQ(Message("K"), "(default)");
  EXPECT_EQ(Message("A"), "a");
  EXPECT_EQ(Message("B"), "b");
  EXPECT_EQ(Message("C"), "(default)");
}

TEST_F(NUVMsgCatalogTest, RandomBytes_NeverStopTheEntriesAfterThem) {
  // A fixed seed gives the same bytes on every run, so a failing round can be repeated.
  std::mt19937 random(4242);
  for (int round = 0; round < 20; ++round) {
    std::string garbage(static_cast<std::size_t>(random() % 4096), '\0');
    for (char& c : garbage) c = static_cast<char>(random() % 256);
    // A catalog name for each round, because the cache would otherwise answer with the file of the
    // round before.
    const std::string name = "Garbage" + std::to_string(round);
    // The line break before K ends whatever line the random bytes left open. Without it, K would
    // be part of that line.
    Write("en", name, garbage + "\nK = \"found\";\n" + garbage);
    EXPECT_EQ(Message("K", name.c_str()), "found") << round;
  }
}

TEST_F(NUVMsgCatalogTest, ResultWithoutParameters_SharesTheCatalogsText) {
  Write("en", "Test", "K = \"shared\";\n");
  const NUVUnicodeString first = NUVMsgCatalog::BuildMessage("Test", "K", nullptr, 0, "");
  const NUVUnicodeString second = NUVMsgCatalog::BuildMessage("Test", "K", nullptr, 0, "");
  ASSERT_EQ(first.ConvertToUTF8(), "shared");
  // The same address means that both results share one buffer and no text was copied. Both strings
  // are still alive here, so the match cannot come from reused memory.
  EXPECT_EQ(first.Data(), second.Data());
}

// --- languages ---

TEST_F(NUVMsgCatalogTest, UsersLanguage_WinsAndEnglishFillsItsGaps) {
  Write("en", "Test", "K = \"english\";\nOnlyEnglish = \"only english\";\n");
  Write("fr", "Test",
        "K = \"fran\xC3\xA7"
        "ais\";\nOnlyFrench = \"seulement\";\n");
  // With "fr" each key is looked for in the French file, then in the English one, and only then is
  // the default used. The choice is made for each key, so texts of both languages can come from
  // one catalog.
  NUVMsgCatalog::SetLanguage("fr");
  EXPECT_EQ(Message("K"),
            "fran\xC3\xA7"
            "ais");
  EXPECT_EQ(Message("OnlyEnglish"), "only english");
  EXPECT_EQ(Message("OnlyFrench"), "seulement");
  EXPECT_EQ(Message("Neither"), "(default)");
  NUVMsgCatalog::SetLanguage("en");
  // The fallback goes one way: an English user does not get a French text.
  EXPECT_EQ(Message("OnlyFrench"), "(default)");
}

TEST_F(NUVMsgCatalogTest, LanguageWithoutCatalogs_FallsBackToEnglish) {
  Write("en", "Test", "K = \"english\";\n");
  NUVMsgCatalog::SetLanguage("ja_JP.UTF-8");
  // GetLanguage names the language asked for, even though it has no catalog; the fallback to
  // English happens in the lookup.
  EXPECT_EQ(NUVMsgCatalog::GetLanguage(), "ja");
  EXPECT_EQ(Message("K"), "english");
}

TEST_F(NUVMsgCatalogTest, MalformedLineInTheUsersLanguage_FallsBackToEnglish) {
  Write("en", "Test", "K = \"english\";\n");
  // The German file exists and is read, but its only line has no closing quote, so the key counts
  // as absent there and English supplies it.
  Write("de", "Test", "K = \"kaputt;\n");
  NUVMsgCatalog::SetLanguage("de");
  EXPECT_EQ(Message("K"), "english");
}

struct LanguageCase {
  const char* name;
  const char* values[4];  // NUV_LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null: unset
  const char* expected;
  friend void PrintTo(const LanguageCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVMsgCatalogLanguage : public NUVMsgCatalogTest,
                              public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(NUVMsgCatalogLanguage, Environment_GivesTheLanguage) {
  NUVScopedEnvironment environment;
  // All four are set or unset in every case, so no value from the machine's own environment gets
  // through.
  for (int k = 0; k < 4; ++k) environment.Set(kLanguageVariables[k], GetParam().values[k]);
  // Withdraws the "en" that SetUp chose, since the setter wins over every variable.
  NUVMsgCatalog::SetLanguage(nullptr);
  EXPECT_EQ(NUVMsgCatalog::GetLanguage(), GetParam().expected);
}

// The first variable that is set and not empty decides. In PathIsNoLanguage that is "../../etc",
// which is not a language, and the result is "en" although LANG says "fr": a bad value is not
// passed over for the next variable. A territory, an encoding or a modifier is cut off, and
// letters are lowered, so "FR_fr" gives "fr".
INSTANTIATE_TEST_SUITE_P(
    Settings, NUVMsgCatalogLanguage,
    ::testing::Values(
        LanguageCase{"NothingSet", {nullptr, nullptr, nullptr, nullptr}, "en"},
        LanguageCase{"Lang", {nullptr, nullptr, nullptr, "fr_FR.UTF-8"}, "fr"},
        LanguageCase{"LcMessagesOverLang", {nullptr, nullptr, "de_DE", "fr_FR"}, "de"},
        LanguageCase{"LcAllOverLcMessages", {nullptr, "it_IT", "de_DE", "fr_FR"}, "it"},
        LanguageCase{"OwnSettingOverLcAll", {"de", "fr_FR", nullptr, nullptr}, "de"},
        LanguageCase{"EmptyCountsAsUnset", {"", "", "", "fr"}, "fr"},
        LanguageCase{"C", {nullptr, nullptr, nullptr, "C"}, "en"},
        LanguageCase{"CUtf8", {nullptr, nullptr, nullptr, "C.UTF-8"}, "en"},
        LanguageCase{"Posix", {nullptr, nullptr, nullptr, "POSIX"}, "en"},
        LanguageCase{"Modifier", {nullptr, nullptr, nullptr, "sr@latin"}, "sr"},
        LanguageCase{"LanguageTag", {nullptr, nullptr, nullptr, "pt-BR"}, "pt"},
        LanguageCase{"UpperCase", {nullptr, nullptr, nullptr, "FR_fr"}, "fr"},
        LanguageCase{"PathIsNoLanguage", {"../../etc", nullptr, nullptr, "fr"}, "en"},
        LanguageCase{"DigitIsNoLanguage", {"x1", nullptr, nullptr, nullptr}, "en"},
        LanguageCase{"TooLong", {"abcdefghi", nullptr, nullptr, nullptr}, "en"}),
    NUVCaseName());

TEST_F(NUVMsgCatalogTest, LanguageSetter_WinsOverTheEnvironment) {
  NUVScopedEnvironment environment;
  environment.Set("NUV_LANGUAGE", "de");
  NUVMsgCatalog::SetLanguage("fr");
  EXPECT_EQ(NUVMsgCatalog::GetLanguage(), "fr");
  // An empty text works like null: it withdraws the setter's value, and NUV_LANGUAGE decides
  // again.
  NUVMsgCatalog::SetLanguage("");
  EXPECT_EQ(NUVMsgCatalog::GetLanguage(), "de");
}

// --- resource path ---

TEST_F(NUVMsgCatalogTest, ResourcePath_SetterWinsOverTheEnvironmentVariable) {
  NUVScopedEnvironment environment;
  environment.Set("NUV_RESOURCE_PATH", "/from/the/environment");
  EXPECT_EQ(NUVMsgCatalog::GetResourcePath(), _Root.string());
  NUVMsgCatalog::SetResourcePath(nullptr);
  // The path is given back as it was set; the folder need not exist for this.
  EXPECT_EQ(NUVMsgCatalog::GetResourcePath(), "/from/the/environment");
}

TEST_F(NUVMsgCatalogTest, ResourcePathFromTheEnvironment_IsWhereCatalogsAreRead) {
  Write("en", "Test", "K = \"from the environment's folder\";\n");
  NUVScopedEnvironment environment;
  environment.Set("NUV_RESOURCE_PATH", _Root.string().c_str());
  // SetUp put _Root in place through the setter, so the setter must be withdrawn for the variable
  // to count.
  NUVMsgCatalog::SetResourcePath(nullptr);
  EXPECT_EQ(Message("K"), "from the environment's folder");
}

TEST_F(NUVMsgCatalogTest, ResourcePathWithATrailingSeparator_Works) {
  Write("en", "Test", "K = \"Text\";\n");
  NUVMsgCatalog::SetResourcePath((_Root.string() + "/").c_str());
  EXPECT_EQ(Message("K"), "Text");
}

// --- names that would lead out of the catalog folder ---

struct EscapeCase {
  const char* name;
  const char* catalog;
  friend void PrintTo(const EscapeCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVMsgCatalogEscape : public NUVMsgCatalogTest,
                            public ::testing::WithParamInterface<EscapeCase> {};

// Each file is planted where a name from the table would lead if it were simply joined to the
// folder: "../Test" to msgcatalog/Test.nuvmsg, "../../Test" to the root, "sub/Test" to the
// subfolder, and "." to "..nuvmsg". For those names the default shows that the name was refused,
// and not that the file was absent.
TEST_P(NUVMsgCatalogEscape, CatalogNameLeadingElsewhere_IsNotRead) {
  // Files that a name escaping its folder would reach.
  const std::string escaped = "K = \"escaped\";\n";
  Write(_Root / "msgcatalog" / "Test.nuvmsg", escaped);
  Write(_Root / "Test.nuvmsg", escaped);
  Write(_Root / "msgcatalog" / "en" / "sub" / "Test.nuvmsg", escaped);
  Write(_Root / "msgcatalog" / "en" / ".hidden.nuvmsg", escaped);
  Write(_Root / "msgcatalog" / "en" / "..nuvmsg", escaped);
  Write(_Root / "msgcatalog" / "en" / "Te..st.nuvmsg", escaped);
  EXPECT_EQ(Message("K", GetParam().catalog), "(default)");
}

INSTANTIATE_TEST_SUITE_P(
    Names, NUVMsgCatalogEscape,
    ::testing::Values(EscapeCase{"Parent", "../Test"}, EscapeCase{"GrandParent", "../../Test"},
                      EscapeCase{"SubFolder", "sub/Test"},
                      EscapeCase{"BackslashSubFolder", "sub\\Test"},
                      EscapeCase{"BackslashParent", "..\\Test"}, EscapeCase{"Absolute", "/Test"},
                      EscapeCase{"Hidden", ".hidden"}, EscapeCase{"Dot", "."},
                      EscapeCase{"DotDot", ".."}, EscapeCase{"Empty", ""},
                      EscapeCase{"DotDotInside", "Te..st"}, EscapeCase{"Drive", "C:Test"},
                      EscapeCase{"LineBreak", "Test\n"}),
    NUVCaseName());

// A language becomes a folder name, so it is checked as a whole: "en/../.." begins with a valid
// language and is refused all the same. The planted files would give "escaped" if such a value
// reached the path.
TEST_F(NUVMsgCatalogTest, LanguageLeadingElsewhere_IsReadAsEnglish) {
  Write("en", "Test", "K = \"english\";\n");
  Write(_Root / "msgcatalog" / "Test.nuvmsg", "K = \"escaped\";\n");
  Write(_Root / "Test.nuvmsg", "K = \"escaped\";\n");
  for (const char* language : {"..", "../..", "./", "en/../..", "/"}) {
    NUVMsgCatalog::SetLanguage(language);
    EXPECT_EQ(NUVMsgCatalog::GetLanguage(), "en") << language;
    EXPECT_EQ(Message("K"), "english") << language;
  }
}

// --- the cache ---

TEST_F(NUVMsgCatalogTest, CatalogFile_IsReadOnceUntilTheCacheIsCleared) {
  Write("en", "Test", "K = \"one\";\n");
  EXPECT_EQ(Message("K"), "one");
  Write("en", "Test", "K = \"two\";\n");
  // The new file is on disk, but the catalog read by the first lookup keeps answering until
  // ClearCache.
  EXPECT_EQ(Message("K"), "one");
  NUVMsgCatalog::ClearCache();
  EXPECT_EQ(Message("K"), "two");
}

TEST_F(NUVMsgCatalogTest, MissingCatalog_IsRememberedUntilTheCacheIsCleared) {
  EXPECT_EQ(Message("K"), "(default)");
  Write("en", "Test", "K = \"late\";\n");
  // The failed search is cached too, so a catalog installed while the program runs is not noticed
  // until ClearCache.
  EXPECT_EQ(Message("K"), "(default)");
  NUVMsgCatalog::ClearCache();
  EXPECT_EQ(Message("K"), "late");
}

// A catalog that another program changes while it is read (an update being
// installed) would give texts of neither version: it counts as missing for
// that lookup and is not remembered, so that the next lookup reads it again
// and keeps it.
TEST_F(NUVMsgCatalogTest, CatalogThatChangesWhileItIsRead_IsMissingOnceThenReadAgain) {
  std::string text = "K = \"whole\";\n";
  for (int k = 0; k < 20; ++k) text += "Filler" + std::to_string(k) + " = \"filler\";\n";
  for (const NUVFileChange& change : NUVFileChanges()) {
    // The round before ended with the catalog cached; without this the file would not be read and
    // the hook would not run.
    NUVMsgCatalog::ClearCache();
    Write("en", "Test", text);
    int reads = 0;
    bool changed = false;
    NUVRegularFile::SetWhileReading([&](const std::string& iPath) {
      // Only the first read is disturbed, so the second finds a file at rest. The outcome is kept
      // in changed, so that a change the test could not make is reported as such and not as a
      // fault of the catalog.
      if (++reads == 1) changed = change.change(iPath);
    });
    EXPECT_EQ(Message("K"), "(default)") << change.name;
    ASSERT_TRUE(changed) << change.name << ": the test could not change the file";
    EXPECT_EQ(Message("K"), "whole") << change.name;
    EXPECT_EQ(Message("K"), "whole") << change.name;
    // The first lookup reads the file and drops the result, the second reads it again and keeps
    // it, and the third is answered from the cache. A count of 3 would mean that the good read was
    // not kept, and a count of 1 that the disturbed one was.
    EXPECT_EQ(reads, 2) << change.name;
  }
}

TEST_F(NUVMsgCatalogTest, ChangingTheResourcePath_ReadsTheOtherFolder) {
  const fs::path other = _Root / "other";
  Write("en", "Test", "K = \"first root\";\n");
  Write(other / "msgcatalog" / "en" / "Test.nuvmsg", "K = \"second root\";\n");
  EXPECT_EQ(Message("K"), "first root");
  // A new path takes effect without ClearCache, so texts cached for one root may not answer for
  // another. Going back to the first root below checks the same in the other direction.
  NUVMsgCatalog::SetResourcePath(other.string().c_str());
  EXPECT_EQ(Message("K"), "second root");
  NUVMsgCatalog::SetResourcePath(_Root.string().c_str());
  EXPECT_EQ(Message("K"), "first root");
}

// --- parameters ---

struct ParameterCase {
  const char* name;
  const char* text;
  // The first entry replaces /p1, the second /p2, and so on.
  std::vector<const char*> params;
  const char* expected;
  friend void PrintTo(const ParameterCase& iCase, std::ostream* oOut) { *oOut << iCase.name; }
};

class NUVMsgCatalogParameters : public NUVMsgCatalogTest,
                                public ::testing::WithParamInterface<ParameterCase> {
 protected:
  // Returns the strings by value; the caller keeps the vector in a local, because BuildMessage
  // gets a bare pointer into it.
  std::vector<NUVUnicodeString> Params() const {
    std::vector<NUVUnicodeString> params;
    for (const char* param : GetParam().params) params.emplace_back(param);
    return params;
  }
};

TEST_P(NUVMsgCatalogParameters, CatalogText_GetsItsPlaceholdersReplaced) {
  std::string text;
  for (const char* c = GetParam().text; *c; ++c) {
    // Quotes and backslashes are escaped so that the catalog's reader gives back the text of the
    // case unchanged.
    if (*c == '"' || *c == '\\') text.push_back('\\');
    text.push_back(*c);
  }
  Write("en", "Test", "K = \"" + text + "\";\n");
  const std::vector<NUVUnicodeString> params = Params();
  const NUVUnicodeString result = NUVMsgCatalog::BuildMessage(
      "Test", "K", params.data(), static_cast<int>(params.size()), "(default)");
  EXPECT_EQ(result.ConvertToUTF8(), GetParam().expected);
}

// Runs the same cases with no catalog file at all, so a default text must follow the same
// placeholder rules as a found one. It is passed as it stands, since the escapes belong to the
// file format only.
TEST_P(NUVMsgCatalogParameters, DefaultText_GetsItsPlaceholdersReplaced) {
  const std::vector<NUVUnicodeString> params = Params();
  const NUVUnicodeString result = NUVMsgCatalog::BuildMessage(
      "Test", "Absent", params.data(), static_cast<int>(params.size()), GetParam().text);
  EXPECT_EQ(result.ConvertToUTF8(), GetParam().expected);
}

// All digits after /p form one number: /p10 with two parameters means the tenth, which is missing,
// so it stays as it is and does not become the first followed by a 0. With ten parameters "/p10!"
// gives "ten!". In "//p1" the first slash is plain text, which leaves "/a". Inserted text is not
// searched again, so a parameter "/p2" stays "/p2", and a number too long for an integer counts as
// beyond the list.
INSTANTIATE_TEST_SUITE_P(
    Texts, NUVMsgCatalogParameters,
    ::testing::Values(
        ParameterCase{"TwoInOrder", "File /p1 of /p2", {"a", "b"}, "File a of b"},
        ParameterCase{"TwoReversed", "/p2 before /p1", {"a", "b"}, "b before a"},
        ParameterCase{"Repeated", "/p1/p1", {"a"}, "aa"},
        ParameterCase{"BeyondTheCount", "[/p3]", {"a", "b"}, "[/p3]"},
        ParameterCase{"Zero", "[/p0]", {"a"}, "[/p0]"},
        ParameterCase{"NoDigit", "/p and /px", {"a"}, "/p and /px"},
        ParameterCase{"NoSlash", "p1", {"a"}, "p1"},
        ParameterCase{"DoubleSlash", "//p1", {"a"}, "/a"},
        ParameterCase{"UpperCase", "/P1", {"a"}, "/P1"},
        ParameterCase{"AllDigitsTaken", "/p10", {"a", "b"}, "/p10"},
        ParameterCase{
            "Tenth", "/p10!", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten!"},
        ParameterCase{
            "HugeNumber", "/p99999999999999999999999", {"a"}, "/p99999999999999999999999"},
        ParameterCase{"ParameterNotRescanned", "/p1", {"/p2", "b"}, "/p2"},
        ParameterCase{"EmptyParameter", "[/p1]", {""}, "[]"},
        ParameterCase{
            "NonAscii", "\xC3\xA9/p1\xC3\xA9", {"\xE6\x97\xA5"}, "\xC3\xA9\xE6\x97\xA5\xC3\xA9"},
        ParameterCase{"AtTheEnd", "end /p1", {"a"}, "end a"},
        ParameterCase{"NoParameters", "File /p1", {}, "File /p1"}),
    NUVCaseName());

TEST_F(NUVMsgCatalogTest, NullParametersOrANonPositiveCount_LeaveTheTextAsItIs) {
  Write("en", "Test", "K = \"File /p1\";\n");
  const NUVUnicodeString params[] = {"a"};
  // The count of 2 must not lead to a read through the null pointer; the text keeps its /p1.
  EXPECT_EQ(NUVMsgCatalog::BuildMessage("Test", "K", nullptr, 2, "").ConvertToUTF8(), "File /p1");
  EXPECT_EQ(NUVMsgCatalog::BuildMessage("Test", "K", params, 0, "").ConvertToUTF8(), "File /p1");
  // A negative count is treated like 0, although the array does hold a first parameter.
  EXPECT_EQ(NUVMsgCatalog::BuildMessage("Test", "K", params, -1, "").ConvertToUTF8(), "File /p1");
}

}  // namespace
