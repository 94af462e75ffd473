// The C-family lexers: C/C++, C#, Java, JavaScript and PHP. The golden samples
// (GoldenTest.cpp) show which words of whole files are checked; the tables
// below pin the rules that decide it, one line at a time from a given start
// state.
#include "lexers/SynCSharpSyn.h"
#include "lexers/SynCppSyn.h"
#include "lexers/SynJScriptSyn.h"
#include "lexers/SynJavaSyn.h"
#include "lexers/SynPHPSyn.h"

#include "LineCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qm {
namespace {

// Collects the name at each attribute index into a sorted set, so comparisons ignore order. A name
// registered twice collapses to one entry, which the count check in the loop below catches.
std::set<std::string> AttributeNames(const TSynCustomHighlighter& lexer) {
  std::set<std::string> names;
  for (int i = 0; i < lexer.AttributeCount(); ++i) names.insert(lexer.AttributeAt(i)->Name());
  return names;
}

// State 1 is an open block comment and 10 a string continued by a trailing backslash; empty lines
// keep either state. Only that string continues: line comments, character literals, an escaped
// final backslash or no backslash at all end the line in 0. In state 10 a leading quote closes the
// string at once, leaving x an Identifier.
TEST(CFamilyLexers, CppCommentsStringsAndCharacters) {
  TSynCppSyn lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {"// Helo \\", 0, "{Comment}// Helo \\", 0},
      {"/* Helo */ x", 0, "{Comment}/* Helo */{Space} {Identifier}x", 0},
      {"/*/ Helo", 0, "{Comment}/*/ Helo", 1},
      {"", 1, "", 1},
      {"wrold */ x", 1, "{Comment}wrold */{Space} {Identifier}x", 0},
      {R"("Helo" 'Helo')", 0, R"({String}"Helo"{Space} {Character}'Helo')", 0},
      {R"("say \"Helo\"" x)", 0, R"({String}"say \"Helo\""{Space} {Identifier}x)", 0},
      {R"('it\'s' '\\' x)", 0, R"({Character}'it\'s'{Space} {Character}'\\'{Space} {Identifier}x)", 0},
      {R"(s = "Helo \)", 0, R"({Identifier}s{Space} {Symbol}={Space} {String}"Helo \)", 10},
      {"", 10, "", 10},
      {R"(wrold" x)", 10, R"({String}wrold"{Space} {Identifier}x)", 0},
      {R"("x)", 10, R"({String}"{Identifier}x)", 0},
      {R"("Helo \\)", 0, R"({String}"Helo \\)", 0},
      {R"("Helo)", 0, R"({String}"Helo)", 0},
      {R"('Helo \)", 0, R"({Character}'Helo \)", 0},
  });
  // clang-format on
}

TEST(CFamilyLexers, CppPreprocessorLines) {
  TSynCppSyn lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {"#error Helo wrold", 0, "{Preprocessor}#error Helo wrold", 0},
      {"#endif // Helo", 0, "{Preprocessor}#endif {Comment}// Helo", 0},
      {"#define X 1 /* Helo */ + 2", 0, "{Preprocessor}#define X 1 {Comment}/* Helo */{Preprocessor} + 2", 0},
      {"#define X /* Helo */", 0, "{Preprocessor}#define X {Comment}/* Helo */", 0},
      {"#define X 1 /* Helo", 0, "{Preprocessor}#define X 1 {Comment}/* Helo", 7},
      {"#define X /*/ Helo */ + 2", 0, "{Preprocessor}#define X {Comment}/*/ Helo */{Preprocessor} + 2", 0},
      {"", 7, "", 7},
      {"wrold */ + 2", 7, "{Comment}wrold */{Preprocessor} + 2", 0},
      {"wrold */", 7, "{Comment}wrold */", 0},
      {"#define LONG \\", 0, "{Preprocessor}#define LONG \\", 11},
      {"", 11, "", 11},
      {"  \"value\" \\", 11, "{Preprocessor}  \"value\" \\", 11},
      {"  value", 11, "{Preprocessor}  value", 0},
      {"// Helo", 11, "{Comment}// Helo", 0},
      {"/* Helo */ x", 11, "{Comment}/* Helo */{Preprocessor} x", 0},
      {"/*/ Helo", 11, "{Comment}/*/ Helo", 7},
      {"/*/ x", 7, "{Comment}/*/{Preprocessor} x", 0},
      {"  #  include <a>", 0, "{Space}  {Preprocessor}#  include <a>", 0},
      {"a # b", 0, "{Identifier}a{Space} {IllegalChar}#{Space} {Identifier}b", 0},
      // The test is on the line: its first non-blank character is "#".
      {"# */ #x", 1, "{Comment}# */{Space} {Preprocessor}#x", 0},
  });
  // clang-format on
}

// After asm, _asm or __asm, operands are Assembler tokens. The bare form runs to a semicolon; the
// braced form runs to the closing brace, and a semicolon inside it is Assembler too. A keyword
// alone at the line end leaves state 4, where a brace opens the braced form (5) and anything else
// starts the bare one. Open block comments remember the form: 3 inside braces, 2 in the bare form.
TEST(CFamilyLexers, CppAssemblerRegions) {
  TSynCppSyn lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {"asm { mov ax, 1 /* Helo */ }", 0,
       "{ReservedWord}asm{Space} {Symbol}{{Space} {Assembler}mov{Space} {Assembler}ax{Assembler},{Space} {Assembler}1"
       "{Space} {Comment}/* Helo */{Space} {Symbol}}",
       0},
      {"__asm mov \"Helo\"; x", 0,
       "{ReservedWord}__asm{Space} {Assembler}mov{Space} {Assembler}\"Helo\"{Symbol};{Space} {Identifier}x",
       0},
      {"_asm", 0, "{ReservedWord}_asm", 4},
      {"{ // Helo", 4, "{Symbol}{{Space} {Comment}// Helo", 5},
      {"mov /* Helo", 5, "{Assembler}mov{Space} {Comment}/* Helo", 3},
      {"wrold */ x }", 3, "{Comment}wrold */{Space} {Assembler}x{Space} {Symbol}}", 0},
      {"x /* Helo", 4, "{Assembler}x{Space} {Comment}/* Helo", 2},
      {"*/ x;", 2, "{Comment}*/{Space} {Assembler}x{Symbol};", 0},
      {"; }", 5, "{Assembler};{Space} {Symbol}}", 0},
  });
  // clang-format on
}

// Valid literals keep their suffixes in one token of the base's attribute. In a malformed one, the
// part read as a number becomes IllegalChar and the leftover letters an Identifier: 12ab gives 12
// and ab, and 1LLL gives 1LL and L. A second dot ends a number, so 1..2 is Number 1, Symbol . and
// Number .2.
TEST(CFamilyLexers, CppNumbers) {
  TSynCppSyn lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {"0x1Fu", 0, "{Hexadecimal}0x1Fu", 0},
      {"0xFFull", 0, "{Hexadecimal}0xFFull", 0},
      {"017", 0, "{Octal}017", 0},
      {"09", 0, "{IllegalChar}09", 0},
      {"1..2", 0, "{Number}1{Symbol}.{Number}.2", 0},
      {"10UL 1LL", 0, "{Number}10UL{Space} {Number}1LL", 0},
      {"1.5f 1e10 1.5e-3 2E+4", 0, "{Float}1.5f{Space} {Float}1e10{Space} {Float}1.5e-3{Space} {Float}2E+4", 0},
      {"1e", 0, "{IllegalChar}1{Identifier}e", 0},
      {"0x", 0, "{IllegalChar}0x", 0},
      {"0xg", 0, "{IllegalChar}0{Identifier}xg", 0},
      {"12ab", 0, "{IllegalChar}12{Identifier}ab", 0},
      {"0x1.5", 0, "{IllegalChar}0x1{Number}.5", 0},
      {"1.5u", 0, "{IllegalChar}1.5{Identifier}u", 0},
      {"1e+x", 0, "{IllegalChar}1e+{Identifier}x", 0},
      {"1e5e3", 0, "{IllegalChar}1e5{Identifier}e3", 0},
      {"1LLL 1ff", 0, "{IllegalChar}1LL{Identifier}L{Space} {IllegalChar}1f{Identifier}f", 0},
      {"a...b", 0, "{Identifier}a{Symbol}...{Identifier}b", 0},
  });
  // clang-format on
}

// Each multi-character operator is one Symbol, and each character no C token uses is one
// IllegalChar. Keywords match case-sensitively, so Asm is an Identifier.
TEST(CFamilyLexers, CppSymbolsAndUnknownCharacters) {
  TSynCppSyn lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {"a->b<<=c", 0, "{Identifier}a{Symbol}->{Identifier}b{Symbol}<<={Identifier}c", 0},
      {"@$`\\é", 0, "{IllegalChar}@{IllegalChar}${IllegalChar}`{IllegalChar}\\{IllegalChar}é", 0},
      {"Asm", 0, "{Identifier}Asm", 0},
  });
  // clang-format on
}

// C# makes single-quoted text a String, starts a directive at any #, has no asm keyword and lexes
// every number as Number, though 1..2 still splits. State 6 is the directive state, left by a
// trailing backslash or by a comment closed inside a directive. A code line in that state is
// Preprocessor, and an empty line or a line comment returns to 0.
TEST(CFamilyLexers, CSharpDifferences) {
  TSynCSSyn lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {"'Helo'", 0, "{String}'Helo'", 0},
      {"x #region Helo wrold", 0, "{Identifier}x{Space} {Preprocessor}#region Helo wrold", 0},
      {"#if X // Helo", 0, "{Preprocessor}#if X {Comment}// Helo", 0},
      // A comment opened in a preprocessor line hands back to it, even at the line end.
      {"#if X /* Helo */", 0, "{Preprocessor}#if X {Comment}/* Helo */", 6},
      {"int x;", 6, "{Preprocessor}int x;", 0},
      {"", 6, "", 0},
      {"#define A \\", 0, "{Preprocessor}#define A \\", 6},
      {"#if C /* Helo", 0, "{Preprocessor}#if C {Comment}/* Helo", 7},
      {"", 7, "", 7},
      {"wrold */ x", 7, "{Comment}wrold */{Preprocessor} x", 0},
      {"#if X /*/ Helo */", 0, "{Preprocessor}#if X {Comment}/*/ Helo */", 6},
      {"// Helo", 6, "{Comment}// Helo", 0},
      {R"(@"C:\path")", 0, R"({IllegalChar}@{String}"C:\path")", 0},
      {R"("Helo \)", 0, R"({String}"Helo \)", 10},
      {R"(wrold")", 10, R"({String}wrold")", 0},
      {"/// <summary>Helo", 0, "{Comment}/// <summary>Helo", 0},
      {"asm { x }", 0, "{Identifier}asm{Space} {Symbol}{{Space} {Identifier}x{Space} {Symbol}}", 0},
      {"0x1FUL 1..2 1e5", 0, "{Number}0x1FUL{Space} {Number}1{Symbol}.{Number}.2{Space} {Number}1e5", 0},
  });
  // clang-format on
}

TEST(CFamilyLexers, JavaDifferences) {
  TSynJavaSyn lexer;
  lexer.ResetRangeState();
  // The reset state must be the 3 that the rows below treat as plain code.
  EXPECT_EQ(lexer.RangeState(), 3u);
  // clang-format off
  test::CheckCases(lexer, {
      {"/** Helo */", 3, "{Documentation}/** Helo */", 3},
      {"/**/ x", 3, "{Comment}/**/{Space} {Identifier}x", 3},
      {"/*** Helo */", 3, "{Documentation}/*** Helo */", 3},
      {"/** Helo", 3, "{Documentation}/** Helo", 2},
      {"", 2, "", 2},
      {"wrold */ x", 2, "{Documentation}wrold */{Space} {Identifier}x", 3},
      {"/* Helo", 3, "{Comment}/* Helo", 1},
      {"wrold */", 1, "{Comment}wrold */", 3},
      {"@Override #", 3, "{InvalidSymbol}@{Identifier}Override{Space} {InvalidSymbol}#", 3},
      {R"("a\"b" 'c\'d')", 3, R"({String}"a\"b"{Space} {String}'c\'d')", 3},
      {R"("Helo \)", 3, R"({String}"Helo \)", 3},
      {R"("""Helo" x)", 3, R"({String}"""Helo"{Space} {Identifier}x)", 3},
      {R"("" x)", 3, R"({String}""{Space} {Identifier}x)", 3},
      {"$naïve × x", 3, "{Identifier}$naïve{Space} {InvalidSymbol}×{Space} {Identifier}x", 3},
      {"1-2 0x1FL 1..2 1e+5", 3,
       "{Number}1-2{Space} {Number}0x1FL{Space} {Number}1{Symbol}.{Number}.2{Space} {Number}1e{Symbol}+{Number}5",
       3},
  });
  // clang-format on
  EXPECT_TRUE(lexer.IsIdentifierChar(u'$'));
  // A Latin-1 letter counts, like the ï of $naïve above.
  EXPECT_TRUE(lexer.IsIdentifierChar(u'\u00C0'));
  // U+00D7 is the × that the row above lexes as InvalidSymbol, though it sits among the Latin-1
  // letters.
  EXPECT_FALSE(lexer.IsIdentifierChar(u'\u00D7'));
  // The division sign, also among them, is rejected too.
  EXPECT_FALSE(lexer.IsIdentifierChar(u'\u00F7'));
  // U+0100 is a letter but lies past Latin-1, and it is rejected.
  EXPECT_FALSE(lexer.IsIdentifierChar(u'\u0100'));
}

// Only block comments carry a state, 1, and every string ends with its line. A slash is a Symbol
// and a backslash an Identifier, so no regular-expression token forms. Numbers take no exponent:
// 1e5 is Number 1 and Identifier e5.
TEST(CFamilyLexers, JavaScriptDifferences) {
  TSynJScriptSyn lexer;
  // clang-format off
  test::CheckCases(lexer, {
      // The closing quote follows a backslash, so the string runs on.
      {R"("C:\\" + x)", 0, R"({String}"C:\\" + x)", 0},
      {R"('it\'s' x)", 0, R"({String}'it\'s'{Space} {Identifier}x)", 0},
      {R"("Helo \)", 0, R"({String}"Helo \)", 0},
      {R"('''a' x)", 0, R"({String}'''a'{Space} {Identifier}x)", 0},
      {"/* Helo", 0, "{Comment}/* Helo", 1},
      {"wrold */ x", 1, "{Comment}wrold */{Space} {Identifier}x", 0},
      {"/a\\/b/g", 0, "{Symbol}/{Identifier}a{Identifier}\\{Symbol}/{Identifier}b{Symbol}/{Identifier}g", 0},
      {"onclick window var foo", 0,
       "{Event}onclick{Space} {NonreservedKeyword}window{Space} {ReservedWord}var{Space} {Identifier}foo",
       0},
      {"$#@`", 0, "{Identifier}${Identifier}#{Identifier}@{Identifier}`", 0},
      {"0x1F 1.5 1e5 1..2", 0,
       "{Number}0x1F{Space} {Number}1.5{Space} {Number}1{Identifier}e5{Space} {Number}1{Symbol}.{Number}.2",
       0},
  });
  // clang-format on
}

// In double quotes, $name, {$...} and ${...} are Variable runs inside the String. The braced forms
// run to their matching brace, nested ones included. The simple form stops where an index or ->
// breaks off, as in $e[ $f->. A backslash before $ or { keeps them String text. Open strings carry
// state 2 for double quotes, where interpolation goes on, and state 1 for single quotes.
TEST(CFamilyLexers, PhpStringsAndVariables) {
  TSynPHPSyn lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {R"("Helo $name wrold")", 0, R"({String}"Helo {Variable}$name{String} wrold")", 0},
      {R"('it\'s' x)", 0, R"({String}'it\'s'{Space} {Identifier}x)", 0},
      {R"("a {$o->b} ${v} {$a['k']} c")", 0,
       R"({String}"a {Variable}{$o->b}{String} {Variable}${v}{String} {Variable}{$a['k']}{String} c")",
       0},
      {R"("{$a[${b}]}")", 0, R"({String}"{Variable}{$a[${b}]}{String}")", 0},
      {R"("$a[0]->b[c]['d'] $e[ $f->")", 0,
       R"({String}"{Variable}$a[0]->b[c]['d']{String} {Variable}$e{String}[ {Variable}$f{String}->")",
       0},
      {R"("\$x \\$y \{$z}")", 0, R"({String}"\$x \\{Variable}$y{String} \{$z}")", 0},
      {R"("$x$y")", 0, R"({String}"{Variable}$x{Variable}$y{String}")", 0},
      {R"("\\" x)", 0, R"({String}"\\"{Space} {Identifier}x)", 0},
      {R"("\\\" x)", 0, R"({String}"\\\" x)", 2},
      {R"("Helo)", 0, R"({String}"Helo)", 2},
      {"", 2, "", 2},
      {R"($x wrold" y)", 2, R"({Variable}$x{String} wrold"{Space} {Identifier}y)", 0},
      {"'Helo $x", 0, "{String}'Helo $x", 1},
      {"wrold' y", 1, "{String}wrold'{Space} {Identifier}y", 0},
      {R"("{$a)", 0, R"({String}"{Variable}{$a)", 2},
  });
  // clang-format on
}

TEST(CFamilyLexers, PhpCode) {
  TSynPHPSyn lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {"# Helo", 0, "{Comment}# Helo", 0},
      {"// Helo", 0, "{Comment}// Helo", 0},
      {"/* Helo", 0, "{Comment}/* Helo", 3},
      {"wrold */ x", 3, "{Comment}wrold */{Space} {Identifier}x", 0},
      {"ECHO $Name;", 0, "{ReservedWord}ECHO{Space} {Variable}$Name{Symbol};", 0},
      {"@f $$v \\é", 0, "{Symbol}@{Identifier}f{Space} {Symbol}${Variable}$v{Space} {Symbol}\\{Identifier}é", 0},
      {"1.5 .5 1..2", 0, "{Number}1.5{Space} {Number}.5{Space} {Number}1..2", 0},
      {"<p>Helo</p>", 0, "{Symbol}<{Identifier}p{Symbol}>{Identifier}Helo{Symbol}<{Symbol}/{Identifier}p{Symbol}>", 0},
  });
  // clang-format on
}

// Compares each lexer's names, file filter, case rule and attribute set with its row. It then
// checks that six shared SYN_ATTR roles resolve to the same attribute names in all five lexers.
TEST(CFamilyLexers, NamesFiltersAndAttributes) {
  TSynCppSyn cpp;
  TSynCSSyn cs;
  TSynJavaSyn java;
  TSynJScriptSyn js;
  TSynPHPSyn php;
  struct Expected {
    TSynCustomHighlighter* lexer;
    const char* language;
    const char16_t* friendly;
    const char* filter;
    // Only PHP is false, which is why its keyword list must be lowercase.
    bool caseSensitive;
    // A set, so attribute order goes unchecked except for the one position pinned after the loop.
    std::set<std::string> attributes;
    // clang-format off
  } expected[] = {
      {&cpp, "CandCPlusPlus", u"C/C++",
       "C/C++ Files (*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu)|*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu",
       true,
       {"Comment", "String", "Assembler", "Identifier", "IllegalChar", "ReservedWord", "Number", "Character", "Float",
        "Hexadecimal", "Octal", "Space", "Symbol", "Preprocessor"}},
      {&cs, "CSharp", u"C#", "C# Files (*.cs)|*.cs", true,
       {"Comment", "String", "Assembler", "Identifier", "IllegalChar", "ReservedWord", "Number", "Space", "Symbol",
        "Preprocessor"}},
      {&java, "Java", u"Java", "Java Files (*.java)|*.java", true,
       {"Comment", "Documentation", "String", "Identifier", "InvalidSymbol", "ReservedWord", "Number", "Space",
        "Symbol"}},
      {&js, "JavaScript", u"JavaScript", "Javascript Files (*.js)|*.js", true,
       {"Comment", "String", "Identifier", "ReservedWord", "NonreservedKeyword", "Event", "Number", "Space",
        "Symbol"}},
      {&php, "PHP", u"PHP", "PHP Files (*.php;*.php3;*.phtml;*.inc)|*.php;*.php3;*.phtml;*.inc", false,
       {"Comment", "String", "Identifier", "ReservedWord", "Number", "Space", "Symbol", "Variable"}},
  };
  // clang-format on
  for (const auto& e : expected) {
    SCOPED_TRACE(e.language);
    EXPECT_EQ(e.lexer->LanguageName(), e.language);
    EXPECT_EQ(e.lexer->FriendlyLanguageName(), e.friendly);
    EXPECT_EQ(e.lexer->DefaultFilter(), e.filter);
    EXPECT_EQ(e.lexer->ScanCaseSensitive(), e.caseSensitive);
    EXPECT_EQ(AttributeNames(*e.lexer), e.attributes);
    // Equal counts rule out a name registered twice, which the set comparison would hide.
    EXPECT_EQ(e.lexer->AttributeCount(), static_cast<int>(e.attributes.size()));
    const std::pair<int, const char*> roles[] = {
        {SYN_ATTR_COMMENT, "Comment"}, {SYN_ATTR_IDENTIFIER, "Identifier"}, {SYN_ATTR_KEYWORD, "ReservedWord"},
        {SYN_ATTR_STRING, "String"},   {SYN_ATTR_WHITESPACE, "Space"},      {SYN_ATTR_SYMBOL, "Symbol"},
    };
    for (const auto& [role, name] : roles) {
      // ASSERT stops the test on null, so the next line never calls Name() through a null pointer.
      ASSERT_NE(e.lexer->DefaultAttribute(role), nullptr) << role;
      EXPECT_EQ(e.lexer->DefaultAttribute(role)->Name(), name);
    }
  }
  // Assembler sits at index 0 of the C/C++ attributes.
  EXPECT_EQ(cpp.AttributeAt(0)->Name(), "Assembler");
  // AttributeByName matches on Name; DisplayName differs from it by the space.
  EXPECT_EQ(cpp.AttributeByName("IllegalChar")->DisplayName(), u"Illegal Char");
}

// Adding or removing a listed word must update these counts; JavaScript's three lists are counted
// together.
TEST(CFamilyLexers, KeywordLists) {
  EXPECT_EQ(TSynCppSyn::Keywords().size(), 95u);
  EXPECT_EQ(TSynCSSyn::Keywords().size(), 75u);
  EXPECT_EQ(TSynJavaSyn::Keywords().size(), 52u);
  EXPECT_EQ(TSynPHPSyn::Keywords().size(), 56u);
  EXPECT_EQ(TSynJScriptSyn::ReservedWords().size() + TSynJScriptSyn::NonReservedKeywords().size() +
                TSynJScriptSyn::Events().size(),
            399u);
  // No word twice in a list, nor in two JavaScript classes.
  auto distinct = [](std::initializer_list<std::span<const std::string_view>> lists) {
    // A set drops repeats, so its size equals the summed list sizes only if no word appears twice,
    // whether in one list or across lists.
    std::set<std::string_view> words;
    size_t total = 0;
    for (auto list : lists) {
      words.insert(list.begin(), list.end());
      total += list.size();
    }
    return words.size() == total;
  };
  EXPECT_TRUE(distinct({TSynCppSyn::Keywords()}));
  EXPECT_TRUE(distinct({TSynCSSyn::Keywords()}));
  EXPECT_TRUE(distinct({TSynJavaSyn::Keywords()}));
  EXPECT_TRUE(distinct({TSynPHPSyn::Keywords()}));
  EXPECT_TRUE(
      distinct({TSynJScriptSyn::ReservedWords(), TSynJScriptSyn::NonReservedKeywords(), TSynJScriptSyn::Events()}));
  // The check runs on bytes, so it rules out only ASCII capitals.
  for (std::string_view word : TSynPHPSyn::Keywords())
    EXPECT_TRUE(std::none_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << word;
  // Every listed word lexes as a keyword of its class.
  TSynCppSyn cpp;
  // Each keyword, alone on a line from state 0, must be one ReservedWord token, so a listed word
  // the scanner misses fails here.
  for (std::string_view word : TSynCppSyn::Keywords()) {
    const std::string text(word);
    EXPECT_EQ(test::Lex(cpp, text, 0), "{ReservedWord}" + text);
  }
  TSynJScriptSyn js;
  // Likewise, each event must be one Event token.
  for (std::string_view word : TSynJScriptSyn::Events()) {
    const std::string text(word);
    EXPECT_EQ(test::Lex(js, text, 0), "{Event}" + text);
  }
}

}  // namespace
}  // namespace qm
