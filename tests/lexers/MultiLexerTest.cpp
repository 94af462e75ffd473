// The multi-lexer with the HTML lexer as default lexer and small block-comment
// lexers standing in for the scheme lexers: marker finding, sub-line lexing,
// the packed state, the scheme set-up and its errors, the attribute walk.
#include "lexers/SynHTMLSyn.h"
#include "lexers/SynMultiSyn.h"

#include "LexerChecks.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm {
namespace {

// Words are "Identifier", blanks "Space", "/* */" a "Comment" that may run
// over lines (state commentState, else 0). Keeps the text of its last line.
class BlockLexer : public TSynCustomHighlighter {
public:
  explicit BlockLexer(std::string name, uint32_t commentState = 9)
      : name_(std::move(name)), commentState_(commentState) {
    // Added in this order, the attributes sit at indexes 0, 1 and 2 (Comment, Identifier, Space),
    // which the multi-lexer's attribute walk counts on.
    comment_ = AddAttribute("Comment");
    identifier_ = AddAttribute("Identifier");
    space_ = AddAttribute("Space");
  }
  // Owner prints this name before each attribute, so the fixture's seven instances are told apart
  // by it.
  std::string LanguageName() const override { return name_; }
  std::u16string FriendlyLanguageName() const override { return u"Block"; }
  void StartLine(std::u16string_view line, int lineIndex) override {
    // Records the stretch the multi-lexer hands in, before the base class starts on it, so a check
    // can see exactly which part of the line a scheme lexer got, including an empty one.
    lastLine = line;
    TSynCustomHighlighter::StartLine(line, lineIndex);
  }
  void NextToken() override {
    tokenPos_ = run_;
    // A line begun in the comment state continues the comment. On an empty rest the line-end
    // branch runs instead, and the state stays open for the next line.
    if (range_ == commentState_ && run_ < len_) return Comment();
    if (run_ >= len_) {
      // Kind 0 at the line end maps to no attribute in TokenAttribute.
      kind_ = 0;
      SetLineEnd();
    } else if (Cur() == u'/' && Ch(run_ + 1) == u'*') {
      range_ = commentState_;
      run_ += 2;
      Comment();
    } else if (Cur() <= 32) {
      kind_ = 3;
      while (run_ < len_ && Cur() <= 32) ++run_;
    } else {
      kind_ = 2;
      while (run_ < len_ && Cur() > 32 && !(Cur() == u'/' && Ch(run_ + 1) == u'*')) ++run_;
    }
  }
  TSynHighlighterAttributes* TokenAttribute() const override {
    // Kinds 1, 2 and 3 are comment, identifier and space; kind 0 gives no attribute.
    return kind_ == 1 ? comment_ : kind_ == 2 ? identifier_ : kind_ == 3 ? space_ : nullptr;
  }
  int TokenKind() const override { return kind_; }
  TSynHighlighterAttributes* DefaultAttribute(int role) const override {
    // Only the identifier and whitespace roles have an answer. The multi-lexer's default attribute
    // is compared with this while a scheme is open.
    return role == SYN_ATTR_IDENTIFIER ? identifier_ : role == SYN_ATTR_WHITESPACE ? space_ : nullptr;
  }
  bool IsIdentifierChar(char16_t ch) const override {
    // The hyphen as an extra word character lets a check see whether the multi-lexer asks the
    // scheme lexer or the HTML lexer.
    return ch == u'-' || TSynCustomHighlighter::IsIdentifierChar(ch);
  }

  // Public so that checks can read it after lexing.
  std::u16string lastLine;

private:
  // From inside the comment to and including "*/", or to the line end.
  void Comment() {
    kind_ = 1;
    for (; run_ < len_; ++run_) {
      if (Cur() == u'*' && Ch(run_ + 1) == u'/') {
        run_ += 2;
        range_ = 0;
        return;
      }
    }
  }

  std::string name_;
  uint32_t commentState_;
  int kind_ = 0;
  TSynHighlighterAttributes *comment_, *identifier_, *space_;
};

// The schemes of the spell checker's multi-lexer, in its order.
void ConfigureSystemSchemes(TSynMultiSyn& multi, TSynCustomHighlighter* xml, TSynCustomHighlighter* css,
                            TSynCustomHighlighter* javaScript, TSynCustomHighlighter* php, TSynCustomHighlighter* perl,
                            TSynCustomHighlighter* python, TSynCustomHighlighter* ruby) {
  // Each row pairs a lexer with the regular expressions for the start and end markers of its
  // block.
  struct Row {
    TSynCustomHighlighter* lexer;
    const char16_t* start;
    const char16_t* end;
  };
  // The ".*" in the tag expressions is greedy, so an opening tag without its end tag on the line
  // takes everything up to the line's last ">".
  const Row marked[] = {
      {xml, u"<xml.*>", u"</xml>"},
      {css, u"<style.*>", u"</style>"},
      {javaScript, u"<script.*>", u"</script>"},
      {php, u"<\\?php", u"\\?>"},
  };
  for (const Row& row : marked) {
    TScheme& scheme = multi.Schemes().Add();
    scheme.SetHighlighter(row.lexer);
    // Case-insensitive matching lets "<SCRIPT ...>" open the JavaScript scheme and "</Script>"
    // close it.
    scheme.SetCaseSensitive(false);
    scheme.SetStartExpr(row.start);
    scheme.SetEndExpr(row.end);
  }
  // The last three get a lexer but no expressions. They keep a null start expression and never
  // produce markers.
  for (TSynCustomHighlighter* lexer : {perl, python, ruby}) multi.Schemes().Add().SetHighlighter(lexer);
}

// The HTML lexer is the default, seven BlockLexers are named for the languages, and the
// multi-lexer is configured with all of them.
class MultiLexer : public ::testing::Test {
protected:
  MultiLexer() {
    // Created in scheme order, so blocks[i] is the lexer of scheme i throughout these checks.
    for (const char* name : {"XML", "CSS", "JavaScript", "PHP", "Perl", "Python", "Ruby"})
      blocks.push_back(std::make_unique<BlockLexer>(name));
    multi.SetDefaultHighlighter(&html);
    ConfigureSystemSchemes(multi, blocks[0].get(), blocks[1].get(), blocks[2].get(), blocks[3].get(), blocks[4].get(),
                           blocks[5].get(), blocks[6].get());
  }

  // "{Owner:Attribute}text" for every token; markers are "{Marker}".
  std::string Owner(const TSynHighlighterAttributes* attribute) const {
    // Markers are recognised by attribute name because each scheme owns its own marker attribute.
    if (!attribute) return "None";
    if (attribute->Name() == "Marker") return "Marker";
    // Matches by pointer, so the HTML lexer's "Comment" and a BlockLexer's "Comment" print with
    // different owners. An attribute of a lexer outside this list prints "?".
    std::vector<const TSynCustomHighlighter*> lexers = {&html};
    for (const auto& block : blocks) lexers.push_back(block.get());
    for (const TSynCustomHighlighter* lexer : lexers)
      for (int i = 0; i < lexer->AttributeCount(); ++i)
        if (lexer->AttributeAt(i) == attribute) return lexer->LanguageName() + ":" + attribute->Name();
    return "?";
  }
  // Lexes one line at index 1 from the given state and prints each token's owner, attribute and
  // text.
  std::string Line(const std::u16string& line, uint32_t state) {
    std::string out;
    for (const auto& token : LexLine(multi, line, 1, state))
      out += "{" + Owner(token.attribute) + "}" +
             test::Utf8(line.substr(static_cast<size_t>(token.start), static_cast<size_t>(token.length)));
    return out;
  }
  // Each line from the state after the one before (the first from reset).
  std::vector<std::string> Document(const std::vector<std::u16string>& lines) {
    std::vector<std::string> out;
    // The first line starts from kStart. Each later line starts from multi.RangeState() after the
    // line before, so the chain mirrors states stored per line.
    uint32_t state = kStart;
    for (const auto& line : lines) {
      out.push_back(Line(line, state));
      state = multi.RangeState();
    }
    return out;
  }
  // A line started from scratch.
  void Start(const std::u16string& line) {
    // Resetting first makes the line begin outside any scheme. Markers() then holds what StartLine
    // found on this line alone, without any tokens being read.
    multi.ResetRangeState();
    multi.StartLine(line, 0);
  }

  // The state of a document's first line: no scheme, the HTML lexer in text.
  static constexpr uint32_t kStart = 4 * 8;

  // Declared before multi, so they are destroyed after it: members are destroyed in reverse order,
  // and multi holds pointers to them.
  TSynHTMLSyn html;
  std::vector<std::unique_ptr<BlockLexer>> blocks;
  TSynMultiSyn multi;
};

TEST_F(MultiLexer, SystemSchemeTable) {
  ASSERT_EQ(multi.Schemes().Count(), 7);
  const char16_t* starts[] = {u"<xml.*>", u"<style.*>", u"<script.*>", u"<\\?php", u"", u"", u""};
  const char16_t* ends[] = {u"</xml>", u"</style>", u"</script>", u"\\?>", u"", u"", u""};
  for (int i = 0; i < 7; ++i) {
    const TScheme& scheme = multi.Schemes()[i];
    EXPECT_EQ(scheme.Highlighter(), blocks[static_cast<size_t>(i)].get());
    // Add() leaves a scheme case-sensitive; only the four marked rows turned it off.
    EXPECT_EQ(scheme.CaseSensitive(), i >= 4);
    EXPECT_EQ(scheme.StartExpr(), starts[i]);
    EXPECT_EQ(scheme.EndExpr(), ends[i]);
    // Only a non-empty start expression gets a compiled expression.
    EXPECT_EQ(scheme.StartRegExpr() != nullptr, i < 4);
  }
  EXPECT_EQ(multi.LanguageName(), "General_Multi-Highlighter");
  EXPECT_EQ(multi.FriendlyLanguageName(), u"General Multi-Highlighter");
  EXPECT_EQ(multi.DefaultFilter(), "");
}

TEST_F(MultiLexer, Documents) {
  struct Case {
    const char* topic;
    std::vector<std::u16string> lines;
    std::vector<std::string> tokens;
  };
  // clang-format off
  const Case cases[] = {
      {"plain text is one checked token", {u"Helo wrold, this is text."}, {"{HTML:Text}Helo wrold, this is text."}},
      {"HTML values are not text",
       {u"<p title='Helo'>Wrold</p>"},
       {"{HTML:Symbol}<{HTML:ReservedWord}p{HTML:Space} {HTML:Identifier}title{HTML:Symbol}={HTML:Value}'Helo'"
        "{HTML:Symbol}>{HTML:Text}Wrold{HTML:Symbol}<{HTML:ReservedWord}/p{HTML:Symbol}>"}},
      {"an end tag on the start tag's line closes the scheme there",
       {u"<style>p { color: red }</style> Helo", u"b {}"},
       {"{Marker}<style>{CSS:Identifier}p{CSS:Space} {CSS:Identifier}{{CSS:Space} {CSS:Identifier}color:{CSS:Space} "
        "{CSS:Identifier}red{CSS:Space} {CSS:Identifier}}{Marker}</style>{HTML:Text} Helo",
        "{HTML:Text}b {}"}},
      {"an empty one-line script, in any letter case, leaves the next lines to HTML",
       {u"<head><SCRIPT src=\"app.js\"></Script>", u"Helo <b>"},
       {"{HTML:Symbol}<{HTML:ReservedWord}head{HTML:Symbol}>{Marker}<SCRIPT src=\"app.js\">{Marker}</Script>",
        "{HTML:Text}Helo {HTML:Symbol}<{HTML:ReservedWord}b{HTML:Symbol}>"}},
      {"after a one-line scheme the rest of the line may open another, which stays open",
       {u"<script src=a.js></script> x <script>", u"y"},
       {"{Marker}<script src=a.js>{Marker}</script>{HTML:Text} x {Marker}<script>", "{JavaScript:Identifier}y"}},
      {"a start tag without its end stays greedy to the line's last >",
       {u"<script>if (a > b) {", u"}</script>after"},
       {"{Marker}<script>if (a >{JavaScript:Space} {JavaScript:Identifier}b){JavaScript:Space} {JavaScript:Identifier}{",
        "{JavaScript:Identifier}}{Marker}</script>{HTML:Text}after"}},
      {"matching ignores case; a scheme lexer's comment runs over lines",
       {u"<SCRIPT type='text/javascript'>", u"var x; /* Helo", u"wrold */ y", u"</Script> Text after <b>"},
       {"{Marker}<SCRIPT type='text/javascript'>",
        "{JavaScript:Identifier}var{JavaScript:Space} {JavaScript:Identifier}x;{JavaScript:Space} "
        "{JavaScript:Comment}/* Helo",
        "{JavaScript:Comment}wrold */{JavaScript:Space} {JavaScript:Identifier}y",
        "{Marker}</Script>{HTML:Text} Text after {HTML:Symbol}<{HTML:ReservedWord}b{HTML:Symbol}>"}},
      {"comments do not hide markers; the default lexer resumes in its comment",
       {u"<!-- <script> -->", u"</script> -->x"},
       {"{HTML:Comment}<!--{HTML:Comment} {Marker}<script> -->",
        "{Marker}</script>{HTML:Comment} -->{HTML:Text}x"}},
      {"a one-line scheme inside a comment hands the comment back",
       {u"<!-- <script></script> -->x"},
       {"{HTML:Comment}<!--{HTML:Comment} {Marker}<script>{Marker}</script>{HTML:Comment} -->{HTML:Text}x"}},
      {"the first scheme in order wins over a marker further left",
       {u"<?php echo 'x'; ?> <style>", u"a"},
       {"{HTML:Symbol}<{HTML:Identifier}?php{HTML:Space} {HTML:Identifier}echo{HTML:Space} {HTML:Identifier}'x';"
        "{HTML:Space} {HTML:Identifier}?{HTML:Symbol}>{HTML:Text} {Marker}<style>",
        "{CSS:Identifier}a"}},
      {"open and close on one line, the default lexer's state carried across",
       {u"<!-- a <?php x ?> b --> c"},
       {"{HTML:Comment}<!--{HTML:Comment} a {Marker}<?php{PHP:Space} {PHP:Identifier}x{PHP:Space} {Marker}?>{HTML:Comment} b -->"
        "{HTML:Text} c"}},
      {"adjacent markers", {u"<?php?><?php?>z"}, {"{Marker}<?php{Marker}?>{Marker}<?php{Marker}?>{HTML:Text}z"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each case is checked twice: first the token text line by line, then the general lexer
    // contract over the same lines.
    EXPECT_EQ(Document(c.lines), c.tokens) << c.topic;
    EXPECT_EQ(test::CheckLexerInvariants(multi, c.lines), "") << c.topic;
  }
}

TEST_F(MultiLexer, MarkersAreFoundPerLineBeforeLexing) {
  // Marker positions are 1-based. "<?php" starts at index 2, so its StartPos is 3; "?>" at index
  // 10 gives 11, and "<?PHP" at 14 gives 15. The upper-case opener matches because the PHP scheme
  // is case-insensitive.
  Start(u"ab<?php x ?>cd<?PHP");
  const auto& markers = multi.Markers();
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(markers[0].SchemeIndex, 3);
  EXPECT_EQ(markers[0].StartPos, 3);
  EXPECT_EQ(markers[0].Length, 5);
  EXPECT_TRUE(markers[0].IsOpen);
  EXPECT_EQ(markers[0].Text, u"<?php");
  EXPECT_EQ(markers[1].StartPos, 11);
  EXPECT_FALSE(markers[1].IsOpen);
  EXPECT_EQ(markers[1].Text, u"?>");
  EXPECT_EQ(markers[2].StartPos, 15);
  EXPECT_EQ(markers[2].Text, u"<?PHP");

  // Each stretch is handed to its lexer as a line of its own.
  while (!multi.AtLineEnd()) multi.NextToken();
  // The last stretch, after the trailing "<?PHP", is empty, and the scheme stays open at the line
  // end.
  EXPECT_EQ(blocks[3]->lastLine, u"");
  EXPECT_EQ(multi.CurrentScheme(), 3);
  Start(u"ab<?php x ?>cd");
  while (!multi.AtLineEnd()) multi.NextToken();
  // Between "<?php" and "?>" the PHP lexer gets just " x ", not the whole line.
  EXPECT_EQ(blocks[3]->lastLine, u" x ");

  // A line that starts inside a scheme searches its end expression first.
  multi.SetRangeState(4);  // scheme 3, both states 0
  multi.StartLine(u"<?php ?> <xml>", 0);
  // Only two markers are found. The leading "<?php" is passed over while the end expression is
  // sought, so the first marker is the "?>" at index 6; then "<xml>" opens scheme 0.
  ASSERT_EQ(multi.Markers().size(), 2u);
  EXPECT_FALSE(multi.Markers()[0].IsOpen);
  EXPECT_EQ(multi.Markers()[0].StartPos, 7);
  EXPECT_EQ(multi.Markers()[1].SchemeIndex, 0);
}

// Thousands of blocks on one line: every marker is found (the start
// expressions' searches are reused along the line, not repeated per marker).
TEST_F(MultiLexer, ManyBlocksOnOneLine) {
  for (const std::u16string block : {u"<?php a ?> x ", u"<style>b</style> y "}) {
    std::u16string line;
    for (int i = 0; i < 3000; ++i) line += block;
    Start(line);
    const auto& markers = multi.Markers();
    ASSERT_EQ(markers.size(), 6000u);
    // Each block gives an opener and a closer, so 3000 blocks give 6000 markers, and marker 5998
    // is the last block's opener. For "<?php a ?> x " the block is 13 units, so the last block
    // starts at index 38987, position 38988.
    const int last = 2999 * static_cast<int>(block.size());  // where the last block starts, 0-based
    EXPECT_EQ(markers[5998].StartPos, last + 1);
    EXPECT_TRUE(markers[5998].IsOpen);
    EXPECT_EQ(markers[5999].Text, block[1] == u'?' ? u"?>" : u"</style>");
  }
}

// A start expression that looks behind the point where its search starts is
// searched again on every rest of the line: "\bqq" fails on "aqqq" but
// matches once "aq" is cut off.
TEST_F(MultiLexer, ExpressionsThatLookBehindAreSearchedAgain) {
  TSynMultiSyn bare;
  bare.SetDefaultHighlighter(&html);
  // Scheme 0 starts at a word boundary before "qq" and ends at "zz"; scheme 1 starts at "a" and
  // ends at "q".
  const std::pair<const char16_t*, const char16_t*> expressions[] = {{u"\\bqq", u"zz"}, {u"a", u"q"}};
  for (const auto& [start, end] : expressions) {
    TScheme& scheme = bare.Schemes().Add();
    scheme.SetHighlighter(blocks[0].get());
    scheme.SetStartExpr(start);
    scheme.SetEndExpr(end);
  }
  bare.ResetRangeState();
  // On the whole line scheme 0 finds no "qq" after a boundary, so scheme 1 opens at "a" and closes
  // at the first "q". Searched again on the rest "qq zz", the cut point counts as a boundary, so
  // scheme 0 opens at "qq" and closes at "zz".
  bare.StartLine(u"aqqq zz", 0);
  std::vector<std::u16string> texts;
  for (const auto& marker : bare.Markers()) texts.push_back(marker.Text);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"a", u"q", u"qq", u"zz"}));
}

TEST_F(MultiLexer, TokenStartsAreLinePositions) {
  // The stretches are "ab", "<?php", " c d", "?>" and "e". The PHP lexer sees " c d" as a line of
  // its own, yet its tokens are reported at 7, 8, 9 and 10 in the whole line.
  BeginLine(multi, u"ab<?php c d?>e", 0, 0);
  std::vector<int> starts;
  std::vector<int> kinds;
  while (!multi.AtLineEnd()) {
    starts.push_back(multi.TokenStart());
    kinds.push_back(multi.TokenKind());
    multi.NextToken();
  }
  EXPECT_EQ(starts, (std::vector<int>{0, 2, 7, 8, 9, 10, 11, 13}));
  EXPECT_EQ(kinds[1], 0);  // a marker
  EXPECT_EQ(kinds[3], 2);  // the block lexer's identifier
  EXPECT_EQ(kinds[7], TSynHTMLSyn::tkText);
}

TEST_F(MultiLexer, StatePacking) {
  const auto states = LexDocument(multi, {u"plain", u"<script>", u"/* open", u"</script><a", u"<?php"});
  // default state + 8 x (scheme + 1), with the scheme lexer's 4 bits between.
  EXPECT_EQ(states,
            (std::vector<uint32_t>{4 * 8, (4 * 16 + 0) * 8 + 3, (4 * 16 + 9) * 8 + 3, 3 * 8, (3 * 16 + 0) * 8 + 4}));

  // Unpacking this state sets each lexer in turn: scheme 2, its lexer to 9, and the HTML lexer to
  // 4.
  multi.SetRangeState((4 * 16 + 9) * 8 + 3);
  EXPECT_EQ(multi.CurrentScheme(), 2);
  EXPECT_EQ(blocks[2]->RangeState(), 9u);
  EXPECT_EQ(html.RangeState(), 4u);
  // While a scheme is open, the default attribute and the word characters come from that scheme's
  // lexer.
  EXPECT_EQ(multi.DefaultAttribute(SYN_ATTR_IDENTIFIER), blocks[2]->DefaultAttribute(SYN_ATTR_IDENTIFIER));
  EXPECT_TRUE(multi.IsIdentifierChar(u'-'));

  // Values up to 7 in the low three bits and up to 15 in the lexer's four bits survive a
  // set-and-get round trip, including states no document produced.
  for (uint32_t state : {0u, 8u, 32u, 56u + 3u, (8u * 16 + 15) * 8 + 7, (1u * 16 + 5) * 8 + 1}) {
    multi.SetRangeState(state);
    EXPECT_EQ(multi.RangeState(), state);
  }

  // With no scheme open, both questions fall to the HTML lexer, which has no string default and no
  // hyphen in words.
  multi.ResetRangeState();
  EXPECT_EQ(multi.CurrentScheme(), -1);
  EXPECT_EQ(multi.RangeState(), 32u);
  EXPECT_EQ(multi.DefaultAttribute(SYN_ATTR_STRING), nullptr);
  EXPECT_FALSE(multi.IsIdentifierChar(u'-'));
}

TEST_F(MultiLexer, SchemeLexerStateIsCutToFourBits) {
  BlockLexer wide("Wide", 18);
  multi.Schemes()[2].SetHighlighter(&wide);
  const auto states = LexDocument(multi, {u"<script>/* a", u"b */ c"});
  // 18 is binary 10010, and its low four bits are 2. Only that 2 is stored, beside scheme 2 and
  // HTML state 4.
  EXPECT_EQ(states[0], (4u * 16 + 2) * 8 + 3);
  // State 2 is not "inside a comment" for this lexer: the comment is lost.
  BeginLine(multi, u"b */ c", 1, states[0]);
  EXPECT_EQ(multi.TokenAttribute(), wide.AttributeByName("Identifier"));
}

TEST_F(MultiLexer, SchemesThatCannotOpen) {
  // A disabled scheme lexer leaves its tag to the HTML lexer.
  blocks[1]->Enabled = false;  // CSS
  EXPECT_EQ(Line(u"<style>a", kStart), "{HTML:Symbol}<{HTML:ReservedWord}style{HTML:Symbol}>{HTML:Text}a");
  blocks[1]->Enabled = true;

  TScheme& noEnd = multi.Schemes()[2];
  // With no end expression the scheme is not opened at all.
  noEnd.SetEndExpr(u"");
  EXPECT_EQ(Line(u"<script>", kStart), "{HTML:Symbol}<{HTML:ReservedWord}script{HTML:Symbol}>");

  // A scheme without a lexer finds no markers.
  multi.Schemes()[0].SetHighlighter(nullptr);
  Start(u"<xml>");
  EXPECT_TRUE(multi.Markers().empty());

  // An eighth scheme cannot be told apart in the state, so it never opens.
  TScheme& eighth = multi.Schemes().Add();
  // Index 7 plus one is 8, which does not fit in the three bits that hold the scheme.
  eighth.SetHighlighter(blocks[0].get());
  eighth.SetStartExpr(u"<q>");
  eighth.SetEndExpr(u"</q>");
  Start(u"<q>");
  EXPECT_TRUE(multi.Markers().empty());
}

TEST_F(MultiLexer, CaseSensitiveSchemesAndRecompiling) {
  TScheme& script = multi.Schemes()[2];
  // Changing case sensitivity recompiles the expressions, so the next StartLine sees the change.
  script.SetCaseSensitive(true);
  Start(u"<SCRIPT>");
  EXPECT_TRUE(multi.Markers().empty());
  Start(u"<script>");
  EXPECT_EQ(multi.Markers().size(), 1u);
  script.SetCaseSensitive(false);
  // After switching back, the compiled start expression is case-insensitive again.
  EXPECT_TRUE(script.StartRegExpr()->CaseInsensitive());
  Start(u"<SCRIPT>");
  EXPECT_EQ(multi.Markers().size(), 1u);
}

TEST_F(MultiLexer, InvalidExpressionIsRefusedAndTheOldOneStays) {
  TScheme& scheme = multi.Schemes()[3];
  // An invalid expression throws ERegExpr with a message naming the text and the error position.
  // The scheme keeps its old expressions, and they still find both markers afterwards.
  try {
    scheme.SetStartExpr(u"a(");
    FAIL() << "accepted";
  } catch (const ERegExpr& e) {
    EXPECT_STREQ(e.what(), "\"a(\" is not a valid Regular Expression.\rError (pos 2): missing closing parenthesis");
  }
  EXPECT_THROW(scheme.SetEndExpr(u"[x"), ERegExpr);
  EXPECT_EQ(scheme.StartExpr(), u"<\\?php");
  EXPECT_EQ(scheme.EndExpr(), u"\\?>");
  Start(u"<?php ?>");
  EXPECT_EQ(multi.Markers().size(), 2u);
}

TEST_F(MultiLexer, RefusesItselfAsALexer) {
  try {
    // The setter throws std::invalid_argument and keeps the previous default lexer. A scheme
    // likewise refuses the multi-lexer as its lexer.
    multi.SetDefaultHighlighter(&multi);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "A SynMultiSyn cannot be its own DefaultHighlighter.");
  }
  EXPECT_EQ(multi.DefaultHighlighter(), &html);
  EXPECT_THROW(multi.Schemes()[4].SetHighlighter(&multi), std::invalid_argument);
}

TEST_F(MultiLexer, EmptyMatchesAddNoMarkerAndCannotLoop) {
  TSynMultiSyn bare;
  bare.SetDefaultHighlighter(&html);
  TScheme& scheme = bare.Schemes().Add();
  scheme.SetHighlighter(blocks[0].get());
  // Both expressions can match zero characters. An empty match adds no marker, so the search
  // cannot stall on one spot.
  scheme.SetStartExpr(u"a*");
  scheme.SetEndExpr(u"b*");
  bare.ResetRangeState();
  bare.StartLine(u"xyz", 0);  // both match the empty text at the start forever
  EXPECT_TRUE(bare.Markers().empty());
  EXPECT_EQ(test::CheckLexerInvariants(bare, {u"xyz", u"", u"aab"}), "");

  // An empty match further on still cuts the text: the search goes on.
  scheme.SetStartExpr(u"x?q*");
  scheme.SetEndExpr(u"c");
  bare.ResetRangeState();
  bare.StartLine(u"abc", 0);
  // Only the end expression's "c" gives a marker: a closer at 1-based position 3.
  ASSERT_EQ(bare.Markers().size(), 1u);
  EXPECT_FALSE(bare.Markers()[0].IsOpen);
  EXPECT_EQ(bare.Markers()[0].StartPos, 3);
}

TEST_F(MultiLexer, AttributeWalk) {
  // Each BlockLexer has three attributes, and there are seven schemes.
  const int schemeAttributes = 7 * 3;
  // The walk lists one marker attribute per scheme, then the HTML lexer's attributes, then each
  // scheme lexer's in scheme order. So firstScheme + 5 is the third attribute of the second block,
  // its Space.
  ASSERT_EQ(multi.AttributeCount(), 7 + html.AttributeCount() + schemeAttributes);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(multi.AttributeAt(i), &multi.Schemes()[i].MarkerAttri());
  for (int i = 0; i < html.AttributeCount(); ++i) EXPECT_EQ(multi.AttributeAt(7 + i), html.AttributeAt(i));
  const int firstScheme = 7 + html.AttributeCount();
  EXPECT_EQ(multi.AttributeAt(firstScheme), blocks[0]->AttributeAt(0));
  EXPECT_EQ(multi.AttributeAt(firstScheme + 5), blocks[1]->AttributeAt(2));
  EXPECT_EQ(multi.AttributeAt(multi.AttributeCount() - 1), blocks[6]->AttributeAt(2));
  // Indexes past either end give null.
  EXPECT_EQ(multi.AttributeAt(multi.AttributeCount()), nullptr);
  EXPECT_EQ(multi.AttributeAt(-1), nullptr);

  // Each scheme's marker attribute starts as bold on yellow and counts as default.
  const TSynHighlighterAttributes& marker = multi.Schemes()[0].MarkerAttri();
  EXPECT_EQ(marker.Name(), "Marker");
  EXPECT_EQ(marker.DisplayName(), u"Marker");
  EXPECT_EQ(marker.Background(), 0x0000FFFFu);  // yellow, BGR
  EXPECT_EQ(marker.Style(), fsBold);
  EXPECT_TRUE(marker.IsDefault());
}

TEST_F(MultiLexer, ChangesNotifyAndRemovedLexersAreForgotten) {
  int changes = 0;
  // Each of the four changes below (end expression, case, marker style and lexer) fires OnChange
  // once.
  multi.OnChange = [&] { ++changes; };
  multi.Schemes()[1].SetEndExpr(u"</STYLE>");
  multi.Schemes()[1].SetCaseSensitive(true);
  multi.Schemes()[1].MarkerAttri().SetStyle(fsItalic);
  multi.Schemes()[1].SetHighlighter(blocks[2].get());
  EXPECT_EQ(changes, 4);

  // Removing a lexer clears every reference the multi-lexer holds to it, here the default lexer
  // and scheme 3's lexer.
  multi.RemoveHighlighter(&html);
  multi.RemoveHighlighter(blocks[3].get());
  EXPECT_EQ(multi.DefaultHighlighter(), nullptr);
  EXPECT_EQ(multi.Schemes()[3].Highlighter(), nullptr);
  // Without lexers each stretch is still one token, without attribute.
  EXPECT_EQ(Line(u"a <script>b", kStart), "{None}a {Marker}<script>{JavaScript:Identifier}b");
  EXPECT_EQ(test::CheckLexerInvariants(multi, {u"x <?php y ?> z", u"<script>", u"q"}), "");
}

// A page mixing every scheme: the lexer contract holds line by line.
TEST_F(MultiLexer, InvariantsOnAMixedPage) {
  // On this page a PHP scheme opens inside an HTML comment and closes on the next line, and a
  // style comment runs across lines.
  const std::vector<std::u16string> page = {
      u"<html><head><title>Helo wrold</title>",
      u"<style type=\"text/css\">",
      u"  body { color: red } /* a",
      u"  comment */",
      u"</style><script>var a = 1; /* x */</script>",
      u"<xml id=data><item>Text</item></xml>",
      u"<p>Fish &amp; chips <?php echo \"Helo\"; ?> and &#169; more</p>",
      u"<!-- <?php",
      u"still php ?> still comment -->",
      u"",
      u"<?php ?><?php",
  };
  EXPECT_EQ(test::CheckLexerInvariants(multi, page), "");
}

}  // namespace
}  // namespace qm
