// The Object Pascal, form-file and Inno Setup lexers: line-by-line cases for
// the rules that decide which words are checked, every start state a host can
// hand over, and the attribute lists.
#include "lexers/LexerHost.h"
#include "lexers/SynDfmSyn.h"
#include "lexers/SynInnoSyn.h"
#include "lexers/SynPasSyn.h"

#include "LineCases.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qm {
namespace {

using namespace test;

// Lines with every opener and closer of the three languages, cut off in
// awkward places.
const char* const kMixedLines[] = {
    "",
    "{ a (* b } c *) d {$e} f",
    "(*) '' '''' 'x''",
    "asm mov eax, 'q' {x} (*y*) // z",
    "end; property p read q; exports e name 'n';",
    "#$0D#13'a'#  $ $fF 1..2 1.5e+ 2E- (. .) @@ <> := |",
    "[S] x=y; \"q\"\"\" {{ {a{b}c} ; } #",
    "}*)\t}\r{\n(*",
    "\xC3\x89t\xC3\xA9 \xE2\x82\xAC \xE2\x84\xAA",
};

// ---------------------------------------------------------------- Pascal

TEST(PascalLexer, CommentsAndDirectives) {
  // Each case gives a line, the range state it starts in, the expected runs as {Attribute}text,
  // and the state it must end in. Traced from the cases, 10 is plain code, 4 is inside a brace
  // comment, 1 is inside a "(*" comment and 8 is inside an unclosed "{$" directive. For example,
  // "{" from 10 ends in 4, an empty line keeps 4, and "}" from 4 returns to 10. Only the brace
  // form makes a directive: "(*$R+" and "{ $R" stay comments.
  TSynPasSyn lexer;
  // clang-format off
  CheckCases(lexer, {
      {"{ Helo }", 10, "{Comment}{ Helo }", 10},
      {"(* Helo *)", 10, "{Comment}(* Helo *)", 10},
      {"x // Helo", 10, "{Identifier}x{Space} {Comment}// Helo", 10},
      {"{$IFDEF Helo}", 10, "{Preprocessor}{$IFDEF Helo}", 10},
      {"(*$R+ helo*)", 10, "{Comment}(*$R+ helo*)", 10},
      {"{ $R helo}", 10, "{Comment}{ $R helo}", 10},
      // Braces do not nest.
      {"{ a { b } c }", 10, "{Comment}{ a { b }{Space} {Identifier}c{Space} {Symbol}}", 10},
      {"{ (* a *) } (* { b *) }", 10, "{Comment}{ (* a *) }{Space} {Comment}(* { b *){Space} {Symbol}}", 10},
      // The opener's characters never count for the closer.
      {"(*)", 10, "{Comment}(*)", 1},
      {"(**)x", 10, "{Comment}(**){Identifier}x", 10},
      {"{}", 10, "{Comment}{}", 10},
      // Opened at the line end, continued on the next lines.
      {"x { open", 10, "{Identifier}x{Space} {Comment}{ open", 4},
      {"{", 10, "{Comment}{", 4},
      {"", 4, {}, 4},
      {"still } y", 4, "{Comment}still }{Space} {Identifier}y", 10},
      {"}", 4, "{Comment}}", 10},
      {"(* open", 10, "{Comment}(* open", 1},
      {"(*", 10, "{Comment}(*", 1},
      {"", 1, {}, 1},
      {"a } *) b", 1, "{Comment}a } *){Space} {Identifier}b", 10},
      {"*", 1, "{Comment}*", 1},
      {"{$ifdef x", 10, "{Preprocessor}{$ifdef x", 8},
      {"", 8, {}, 8},
      {"x} y", 8, "{Preprocessor}x}{Space} {Identifier}y", 10},
      // A line break inside a line ends a comment's run but not the comment.
      {"a\rb}", 4, "{Comment}a{Space}\r{Comment}b}", 10},
      {"a/b", 10, "{Identifier}a{Symbol}/{Identifier}b", 10},
  });
  // clang-format on
}

// A doubled quote stays inside the string, so "''''" is one string token. An unclosed string still
// ends in state 10, and double quotes are symbols, not string delimiters.
TEST(PascalLexer, StringsAndCharacterCodes) {
  TSynPasSyn lexer;
  // clang-format off
  CheckCases(lexer, {
      {"'It''s helo'", 10, "{String}'It''s helo'", 10},
      {"''''x", 10, "{String}''''{Identifier}x", 10},
      {"'''", 10, "{String}'''", 10},
      {"'a''", 10, "{String}'a''", 10},
      {"'a'#13#10'b'", 10, "{String}'a'{Character}#13{Character}#10{String}'b'", 10},
      {"#$0D#$0a#", 10, "{Character}#$0D{Character}#$0a{Character}#", 10},
      // Strings never continue on the next line.
      {"s := 'open", 10, "{Identifier}s{Space} {Symbol}:={Space} {String}'open", 10},
      {"\"helo\"", 10, "{Symbol}\"{Identifier}helo{Symbol}\"", 10},
  });
  // clang-format on
}

// The cases show these rules: "1..2" splits into two numbers around the range symbol, and a
// trailing "." as in "7." still makes a float. "1e5-2" shows that only a sign right after the "e"
// belongs to the exponent. A lone "$" is still shown as hexadecimal.
TEST(PascalLexer, NumbersAndSymbols) {
  TSynPasSyn lexer;
  // clang-format off
  CheckCases(lexer, {
      {"1..2", 10, "{Number}1{Symbol}..{Number}2", 10},
      {"1.5e+3 2E-4 7.", 10, "{Float}1.5e+3{Space} {Float}2E-4{Space} {Float}7.", 10},
      {"1e5-2 12ab", 10, "{Float}1e5{Symbol}-{Number}2{Space} {Number}12{Identifier}ab", 10},
      {"$FFg $", 10, "{Hexadecimal}$FF{Identifier}g{Space} {Hexadecimal}$", 10},
      {":=<><=>=<(.", 10, "{Symbol}:={Symbol}<>{Symbol}<={Symbol}>={Symbol}<{Symbol}(.", 10},
      {"@@l @x", 10, "{Symbol}@@{Identifier}l{Space} {Symbol}@{Identifier}x", 10},
      // Letters outside ASCII and "|" are unknown characters, shown as symbols.
      {"\xC3\xA9t|", 10, "{Symbol}\xC3\xA9{Identifier}t{Symbol}|", 10},
  });
  // clang-format on
  BeginLine(lexer, u"|", 1, 10);
  // The table above shows "|" and "+" under the same Symbol attribute; only the token kind tells
  // the unknown character apart from a real symbol.
  EXPECT_EQ(lexer.TokenKind(), TSynPasSyn::tkUnknown);
  BeginLine(lexer, u"+", 1, 10);
  EXPECT_EQ(lexer.TokenKind(), TSynPasSyn::tkSymbol);
}

// Traced from the cases, 3 is inside an asm block, 5 a brace comment in the block, 2 a "(*"
// comment in the block and 9 a directive in the block. Closing any of these returns to 3, not 10,
// and only "end" (in any case) leaves the block for 10. Inside the block, numbers, "#13", "$FF"
// and strings are all Assembler runs.
TEST(PascalLexer, AssemblerBlocks) {
  TSynPasSyn lexer;
  // clang-format off
  CheckCases(lexer, {
      {"asm mov eax, 'Helo' end", 10,
       "{ReservedWord}asm{Space} {Assembler}mov{Space} {Assembler}eax{Assembler},{Space} {Assembler}'Helo'{Space} "
       "{ReservedWord}end",
       10},
      {"ASM nop END;", 10, "{ReservedWord}ASM{Space} {Assembler}nop{Space} {ReservedWord}END{Symbol};", 10},
      {"asm", 10, "{ReservedWord}asm", 3},
      {"", 3, {}, 3},
      {"mov eax, 1 // helo", 3,
       "{Assembler}mov{Space} {Assembler}eax{Assembler},{Space} {Assembler}1{Space} {Comment}// helo",
       3},
      {"@@l: db #13, $FF, 1.5", 3,
       "{Assembler}@@{Assembler}l{Assembler}:{Space} {Assembler}db{Space} {Assembler}#13{Assembler},{Space} "
       "{Assembler}$FF{Assembler},{Space} {Assembler}1.5",
       3},
      // Comments and directives opened in the block return to it.
      {"{ helo } nop", 3, "{Comment}{ helo }{Space} {Assembler}nop", 3},
      {"nop { helo", 3, "{Assembler}nop{Space} {Comment}{ helo", 5},
      {"", 5, {}, 5},
      {"x } nop", 5, "{Comment}x }{Space} {Assembler}nop", 3},
      {"(* helo", 3, "{Comment}(* helo", 2},
      {"*) nop", 2, "{Comment}*){Space} {Assembler}nop", 3},
      {"{$IFDEF X} nop", 3, "{Preprocessor}{$IFDEF X}{Space} {Assembler}nop", 3},
      {"{$IF", 3, "{Preprocessor}{$IF", 9},
      {"} x", 9, "{Preprocessor}}{Space} {Assembler}x", 3},
      {"end; s := 'helo';", 3,
       "{ReservedWord}end{Symbol};{Space} {Identifier}s{Space} {Symbol}:={Space} {String}'helo'{Symbol};",
       10},
  });
  // clang-format on
  BeginLine(lexer, u"asm nop", 1, 10);
  EXPECT_EQ(lexer.TokenKind(), TSynPasSyn::tkKey) << "the token that opens the block";
  // The first step lands on the space after "asm", and the second lands on "nop".
  lexer.NextToken();
  lexer.NextToken();
  EXPECT_EQ(lexer.TokenKind(), TSynPasSyn::tkAsm);
}

// "property" leads to state 6, where read and index are reserved but name and resident are not.
// "exports" leads to state 7, where name, index and resident are reserved but read is not. From 10
// all four are plain identifiers. ";", "end" or a closed comment return to 10.
TEST(PascalLexer, PropertyAndExportsWords) {
  TSynPasSyn lexer;
  // clang-format off
  CheckCases(lexer, {
      {"property Name: string read FName write FName default 0;", 10,
       "{ReservedWord}property{Space} {Identifier}Name{Symbol}:{Space} {ReservedWord}string{Space} {ReservedWord}read"
       "{Space} {Identifier}FName{Space} {ReservedWord}write{Space} {Identifier}FName{Space} {ReservedWord}default"
       "{Space} {Number}0{Symbol};",
       10},
      {"property P", 10, "{ReservedWord}property{Space} {Identifier}P", 6},
      {"read index name resident", 6,
       "{ReservedWord}read{Space} {ReservedWord}index{Space} {Identifier}name{Space} {Identifier}resident",
       6},
      {"exports", 10, "{ReservedWord}exports", 7},
      {"NAME index resident read", 7,
       "{ReservedWord}NAME{Space} {ReservedWord}index{Space} {ReservedWord}resident{Space} {Identifier}read",
       7},
      {"F name 'Helo';", 7, "{Identifier}F{Space} {ReservedWord}name{Space} {String}'Helo'{Symbol};", 10},
      {"read write index name", 10,
       "{Identifier}read{Space} {Identifier}write{Space} {Identifier}index{Space} {Identifier}name",
       10},
      // A comment inside the declaration closes into normal code.
      {"{ c } read", 6, "{Comment}{ c }{Space} {Identifier}read", 10},
      {"end", 6, "{ReservedWord}end", 10},
  });
  // clang-format on
}

// Every line of kMixedLines is run from each start state. The mixed openers and closers make every
// state meet closers that do and do not match it.
TEST(PascalLexer, EveryStartStateCoversTheLine) {
  TSynPasSyn lexer;
  // 10 is also the state a reset lexer reports, as NamesFiltersAndAttributes checks.
  CheckAllStartStates(lexer, kMixedLines, 10);
}

// ---------------------------------------------------------------- Form files

TEST(DfmLexer, CommentsStringsAndWords) {
  // Here 2 is plain text and 1 is inside a brace comment. The first character of a line that
  // starts in 1 never closes it, so "}}" closes at its second brace. Outside a comment "}" is an
  // identifier, strings never carry over, "-" and ":" are identifiers, and "1.5" splits at the
  // dot. Keywords match in any case but only as whole words, so "objects" stays an identifier.
  TSynDfmSyn lexer;
  // clang-format off
  CheckCases(lexer, {
      {"{ Helo } x", 2, "{Comment}{ Helo }{Space} {Identifier}x", 2},
      {"{}", 2, "{Comment}{}", 2},
      {"{ open", 2, "{Comment}{ open", 1},
      {"", 1, {}, 1},
      // The first character of a continuation line never closes the comment.
      {"} still open", 1, "{Comment}} still open", 1},
      {"}}", 1, "{Comment}}}", 2},
      {"x } y", 1, "{Comment}x }{Space} {Identifier}y", 2},
      {"}", 2, "{Identifier}}", 2},
      {"'It''s helo'", 2, "{String}'It''s helo'", 2},
      {"'open", 2, "{String}'open", 2},
      {"'a'#13#10'b'", 2, "{String}'a'{String}#13{String}#10{String}'b'", 2},
      {"#$0D", 2, "{String}#{Number}$0D", 2},
      {"Left = -192", 2, "{Identifier}Left{Space} {Symbol}={Space} {Identifier}-{Number}192", 2},
      {"1.5 1..2 1e5", 2, "{Number}1.{Number}5{Space} {Number}1{Symbol}.{Symbol}.{Number}2{Space} {Number}1e5", 2},
      {"object End INHERITED inline objects", 2,
       "{Key}object{Space} {Key}End{Space} {Key}INHERITED{Space} {Key}inline{Space} {Identifier}objects",
       2},
      {"F.Name: TA", 2, "{Identifier}F{Symbol}.{Identifier}Name{Identifier}:{Space} {Identifier}TA", 2},
      {"\"helo\"", 2, "{Identifier}\"{Identifier}helo{Identifier}\"", 2},
  });
  // clang-format on
}

// Run from each state, with 2 as the reset state for form files.
TEST(DfmLexer, EveryStartStateCoversTheLine) {
  TSynDfmSyn lexer;
  CheckAllStartStates(lexer, kMixedLines, 2);
}

// ---------------------------------------------------------------- Inno Setup

TEST(InnoLexer, CommentsStringsAndSections) {
  // All cases start and end in 0. ";" starts a comment only as the first non-blank character. "="
  // opens a string that runs to the line's end, swallowing ";". A word before ":" is reserved and
  // "[" makes a section only in column 0. "{{" is no directive, while braces inside a directive
  // nest, as in "{code:F|{tmp}}".
  TSynInnoSyn lexer;
  // clang-format off
  CheckCases(lexer, {
      {"; Helo", 0, "{Comment}; Helo", 0},
      {" \t; Helo", 0, "{Space} \t{Comment}; Helo", 0},
      {"AppName=Helo Wrold", 0, "{Identifier}AppName{String}=Helo Wrold", 0},
      {"A = b; c", 0, "{Identifier}A{Space} {String}= b;{Space} {Identifier}c", 0},
      // Only "=" and double quotes open strings; a later ";" is no comment.
      {"Name: foo; Description: Helo", 0,
       "{ReservedWord}Name{Symbol}:{Space} {Identifier}foo{Identifier};{Space} {ReservedWord}Description{Symbol}:"
       "{Space} {Identifier}Helo",
       0},
      {"Source: \"It\"\"s\"; Flags \t: x", 0,
       "{ReservedWord}Source{Symbol}:{Space} {String}\"It\"\"s\"{Identifier};{Space} {ReservedWord}Flags{Space} \t"
       "{Symbol}:{Space} {Identifier}x",
       0},
      {"\"open", 0, "{String}\"open", 0},
      {"name x", 0, "{Preprocessor}name{Space} {Identifier}x", 0},
      {"[Setup] x", 0, "{Section}[Setup]{Space} {Identifier}x", 0},
      {"[Open", 0, "{Section}[Open", 0},
      {" [S]", 0, "{Space} {Identifier}[{Identifier}S{Identifier}]", 0},
      {"{app}\\x {{y} {code:F|{tmp}}z", 0,
       "{Directive}{app}{Identifier}\\{Identifier}x{Space} {Identifier}{{{Identifier}y{Identifier}}{Space} "
       "{Directive}{code:F|{tmp}}{Identifier}z",
       0},
      {"{open {x}", 0, "{Directive}{open {x}", 0},
      {"#define X 12,(a)", 0,
       "{Symbol}#{Identifier}define{Space} {Identifier}X{Space} {Number}12{Symbol},{Symbol}({Identifier}a{Symbol})",
       0},
  });
  // clang-format on
}

TEST(InnoLexer, KeepsNoStateAcrossLines) {
  TSynInnoSyn lexer;
  // The lexer ignores the state it is given, so 7 is read back as 0.
  lexer.SetRangeState(7);
  EXPECT_EQ(lexer.RangeState(), 0u);
  // A start state of 5 yields the same tokens as 0, and the unclosed "{" still leaves 0 behind.
  EXPECT_EQ(Lex(lexer, "{open", 5), Lex(lexer, "{open", 0));
  EXPECT_EQ(lexer.RangeState(), 0u);
  // 0 is the only state this lexer ever reports.
  CheckAllStartStates(lexer, kMixedLines, 0);
}

// ---------------------------------------------------------------- All three

struct LexerFacts {
  // Builds a new instance of the lexer under test for each row.
  std::function<std::unique_ptr<TSynCustomHighlighter>()> make;
  std::string languageName;
  std::u16string friendlyName;
  std::string filter;
  std::vector<std::string> attributes;  // in Name order
  // The attribute name expected for SYN_ATTR_KEYWORD, which is "Key" for form files and
  // "ReservedWord" for the other two.
  std::string keywordRole;
  // The state RangeState must report after ResetRangeState. It matches the plain-code state in the
  // cases above: 10, 2 and 0.
  uint32_t firstLineState;
};

// Each row holds one lexer's expected names, filter, attribute list, keyword role and reset state,
// and the loop checks them all against a new instance.
TEST(PascalFamilyLexers, NamesFiltersAndAttributes) {
  // clang-format off
  const LexerFacts lexers[] = {
      {[] { return std::make_unique<TSynPasSyn>(); }, "ObjectPascal", u"Object Pascal",
       "Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc",
       {"Assembler", "Character", "Comment", "Float", "Hexadecimal", "Identifier", "Number", "Preprocessor",
        "ReservedWord", "Space", "String", "Symbol"},
       "ReservedWord", 10},
      {[] { return std::make_unique<TSynDfmSyn>(); }, "BorlandForms", u"Borland Forms",
       "Borland Form Files (*.dfm;*.xfm)|*.dfm;*.xfm",
       {"Comment", "Identifier", "Key", "Number", "Space", "String", "Symbol"}, "Key", 2},
      {[] { return std::make_unique<TSynInnoSyn>(); }, "InnoSetupScript", u"Inno Setup Script",
       "Inno Setup Scripts (*.iss)|*.iss",
       {"Comment", "Directive", "Identifier", "IllegalChar", "Number", "Preprocessor", "ReservedWord", "Section",
        "Space", "String", "Symbol"},
       "ReservedWord", 0},
  };
  // clang-format on
  for (const auto& facts : lexers) {
    // Tags every failure in this pass with the language being checked.
    SCOPED_TRACE(facts.languageName);
    auto lexer = facts.make();
    EXPECT_EQ(lexer->LanguageName(), facts.languageName);
    EXPECT_EQ(lexer->FriendlyLanguageName(), facts.friendlyName);
    EXPECT_EQ(lexer->DefaultFilter(), facts.filter);
    // None of the three lexers matches words case-sensitively, matching the mixed-case keywords in
    // the cases above.
    EXPECT_FALSE(lexer->ScanCaseSensitive());
    std::vector<std::string> names;
    // Collects names in index order, so the expected lists must follow AttributeAt's order
    // exactly.
    for (int i = 0; i < lexer->AttributeCount(); ++i) names.push_back(lexer->AttributeAt(i)->Name());
    EXPECT_EQ(names, facts.attributes);
    // Apart from the keyword role, the roles map to the same attribute names in all three lexers.
    EXPECT_EQ(lexer->DefaultAttribute(SYN_ATTR_COMMENT)->Name(), "Comment");
    EXPECT_EQ(lexer->DefaultAttribute(SYN_ATTR_IDENTIFIER)->Name(), "Identifier");
    EXPECT_EQ(lexer->DefaultAttribute(SYN_ATTR_KEYWORD)->Name(), facts.keywordRole);
    EXPECT_EQ(lexer->DefaultAttribute(SYN_ATTR_STRING)->Name(), "String");
    EXPECT_EQ(lexer->DefaultAttribute(SYN_ATTR_WHITESPACE)->Name(), "Space");
    EXPECT_EQ(lexer->DefaultAttribute(SYN_ATTR_SYMBOL)->Name(), "Symbol");
    // Role index 6 has no default attribute in any of them.
    EXPECT_EQ(lexer->DefaultAttribute(6), nullptr);
    EXPECT_EQ(lexer->AttributeByName("Comment")->DisplayName(), u"Comment");
    EXPECT_EQ(lexer->AttributeByName("String")->DisplayName(), u"String");
    // Setting 1 first means the reset must actually change the state, except for Inno Setup, which
    // ignores the set.
    lexer->SetRangeState(1);
    lexer->ResetRangeState();
    EXPECT_EQ(lexer->RangeState(), facts.firstLineState);
  }
}

}  // namespace
}  // namespace qm
