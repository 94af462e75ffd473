// The Markdown lexer. Prose (paragraphs, headings, list items, quotes, table
// cells, link texts and titles) is "Text" and HTML comments are "Comment";
// the markup around them has attributes of its own that are not checked.
// The body of a fenced code block whose info string names a language is
// lexed by that language's lexer, found through the finder the owner sets.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/MarkdownFences.h"
#include "lexers/TokenLexer.h"

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

class TSynMarkdownSyn : public TSynTokenLexer {
public:
  // clang-format off
  enum TtkTokenKind : int {
    tkAutolink, tkCode, tkCodeSpan, tkComment, tkEmphasis, tkEntity, tkEscape, tkFence, tkFrontMatter,
    tkHeading, tkLink, tkListMarker, tkNull, tkQuote, tkReference, tkSpace, tkSymbol, tkTable, tkTag, tkText,
    tkThematicBreak,
  };
  // clang-format on
  // TokenKind of a token of a fenced block's body: this plus the body
  // lexer's own kind, so the kinds of the two lexers never meet.
  static constexpr int kBodyKindBase = 64;

  static constexpr std::string_view kLanguageName = "Markdown";

  using TLexerFinder = std::function<TSynCustomHighlighter*(std::string_view languageName)>;

  TSynMarkdownSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Markdown"; }
  // No keyword list: the info-string words that name a fenced block's
  // language ("py", "golang") are no words of code in prose elsewhere.

  // Looks up, once, the lexer of every language a fenced block can name;
  // a language the finder answers none for (or Markdown itself) is shown as
  // plain code. The lexers found must outlive this one or be replaced.
  void SetLexerFinder(const TLexerFinder& finder);

  void ResetRangeState() override;
  void SetRangeState(uint32_t state) override;
  uint32_t RangeState() const override;

  void StartLine(std::u16string_view line, int lineIndex) override;
  void NextToken() override;
  TSynHighlighterAttributes* TokenAttribute() const override;
  int TokenKind() const override;

private:
  struct TQueued {
    int kind;
    int end;
  };
  // A run of backticks on the current line and the next run of the same
  // length after it (-1 when none): a code span's closing run.
  struct TTickRun {
    int start;
    int length;
    int closer;
  };

  // Line start: decides what kind of line this is and queues its leading
  // tokens.
  void BeginLine();
  void FrontMatterLine();
  void FenceLine();
  void HtmlCommentLine();
  void NormalLine(const markdown::TLineState& prev);
  // After the indentation and any quote markers, at pos.
  bool LeafBlock(int pos, bool quoted, const markdown::TLineState& prev);
  bool ListItem(int pos, bool quoted);
  bool OpensFence(int pos, bool quoted);
  void CloseFence();
  bool ReferenceDefinition(int pos);
  void AtxHeading(int pos, int hashes);

  void Queue(int kind, int end);
  // Lexes the line from start to end with lexer, from the body state.
  void StartBody(TSynCustomHighlighter* lexer, int start, int end);
  void BodyToken();
  bool OpensRawHtml(int pos);
  void RawHtmlLine();

  // Inline markup, dispatched on the current character.
  void Inline(char16_t ch);
  void TextRun();
  void CodeSpan();
  void Emphasis(char16_t ch);
  void LinkClose();
  bool LinkDestination(int open);
  // The first blank, control character, ")" or "\\" at or after from; the
  // answer is kept for the scans that start before it.
  int NextDestinationStop(std::u16string_view s, int from);
  void AngleBracket();
  bool Autolink();
  bool HtmlTag();
  void HtmlComment();
  void EntityRef();

  TKeywordTable infoWords_;
  std::vector<TSynCustomHighlighter*> bodyLexers_;  // by language index; none at 0
  mutable markdown::TStateTable states_;            // RangeState numbers the state it answers
  markdown::TLineState cur_;

  // The current line.
  bool lineBegun_ = false;
  TQueued queue_[12] = {};
  int queueHead_ = 0;
  int queueSize_ = 0;
  TSynCustomHighlighter* body_ = nullptr;  // lexing a fenced block's body line
  bool bodyStarted_ = false;
  int bodyEnd_ = 0;
  int bodyStart_ = 0;      // where the body lexer's line starts (past quote markers)
  bool inBody_ = false;    // the current token is the body lexer's
  int lineEnd_ = 0;        // the first CR or LF, or the line's length
  int headingClose_ = -1;  // where a heading's closing "#"s start
  int lastGreater_ = -2;   // the line's last ">", -1 none; -2 not yet looked for
  bool tickRunsFound_ = false;
  size_t tickRun_ = 0;  // the first run not yet passed
  std::vector<TTickRun> tickRuns_;
  std::unordered_map<int, int> lastRunOfLength_;
  int destinationStopFrom_ = -1;  // NextDestinationStop's last answer: no stop
  int destinationStop_ = -1;      // in [from, stop)
};

}  // namespace qm
