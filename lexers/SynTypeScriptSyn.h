// The TypeScript lexer, and its TSX and JSX forms, which also read JSX
// elements. Comments, JSDoc comments ("Documentation"), string literals, the
// text of template literals and the text between JSX tags ("Text") are
// checked; regular expressions, decorators, tag and attribute names are not.
#pragma once

#include "lexers/CFamilyLexer.h"
#include "lexers/KeywordTable.h"

#include <span>
#include <string_view>

namespace qm {

class TSynTypeScriptSyn : public TSynCFamilyLexer<TSynTypeScriptSyn> {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // tkValueKey: keywords that stand for a value (this, true, null ...), shown
  // as "ReservedWord"; a "/" after them divides. tkControlKey: if, while,
  // for and with, shown as "ReservedWord"; a "/" after the ")" closing
  // their condition starts a regular expression. tkUnknown is shown as
  // "Symbol".
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkDocumentation, tkIdentifier, tkKey, tkValueKey, tkControlKey, tkNonReservedKey, tkNull, tkNumber, tkSpace,
    tkString, tkSymbol, tkRegExp, tkDecorator, tkText, tkTag, tkAttribute, tkEntity, tkUnknown,
  };
  // clang-format on
  // The mode, bits 0 to 3 of the line state: where the next line starts.
  enum TRangeState : uint32_t {
    rsUnknown = 0,         // code
    rsComment = 1,         // block comment
    rsDocumentation = 2,   // JSDoc comment "/** */"
    rsTemplate = 3,        // the text of a template literal
    rsSingleString = 4,    // '...' continued by a final backslash
    rsDoubleString = 5,    // "..." continued by a final backslash
    rsJsxText = 6,         // the text between JSX tags
    rsJsxTag = 7,          // inside a JSX start tag, after its name
    rsJsxSingle = 8,       // a JSX attribute value '...' over lines
    rsJsxDouble = 9,       // a JSX attribute value "..." over lines
    rsJsxEndTag = 10,      // inside a JSX end tag, before its ">"
    rsJsxTagComment = 11,  // block comment inside a JSX start tag
  };
  // Which language the lexer reads: JSX elements only in TSX and JSX.
  enum class TDialect { TypeScript, Tsx, Jsx };

  static constexpr std::string_view kLanguageName = "TypeScript";

  TSynTypeScriptSyn() : TSynTypeScriptSyn(TDialect::TypeScript) {}

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"TypeScript"; }

  void StartLine(std::u16string_view line, int lineIndex) override;
  void ResetRangeState() override;
  void SetRangeState(uint32_t state) override;
  uint32_t RangeState() const override;
  void NextToken() override;

  // The keywords beyond JavaScript's reserved words.
  static std::span<const std::string_view> TypeScriptKeywords();

  // Nesting limits of the line state. Element depth counts the open JSX
  // elements of the innermost run of elements; the frame stack holds what a
  // "}" returns to ("${", a "{" in JSX, a brace inside either). Beyond the
  // stack's room, braces are only counted (up to kMaxOverflow) and close as
  // plain braces.
  static constexpr uint32_t kMaxDepth = 31;
  static constexpr uint32_t kMaxSavedDepth = 15;
  static constexpr uint32_t kMaxOverflow = 7;
  static constexpr int kStackBits = 18;

protected:
  explicit TSynTypeScriptSyn(TDialect dialect);

private:
  friend class TSynCFamilyLexer<TSynTypeScriptSyn>;  // its CodeProc calls NumberProc and IdentProc

  // Kinds of the frames on the stack.
  enum TFrame : uint32_t { frBrace = 0, frTemplate = 1, frJsxText = 2, frJsxTag = 3 };

  void Dispatch(char16_t ch);
  void ModeToken();
  // After a code token: whether an operand ended, so "/" divides and "<"
  // compares.
  void NoteOperand();
  void SymbolOperand();
  void SlashProc();
  void BlockCommentProc(uint32_t mode);
  void CommentBody(uint32_t mode, uint32_t after);
  void StringProc(char16_t quote);
  void StringBody(char16_t quote);
  void TemplateBody();
  void RegExpProc();
  void NumberProc();
  void IdentProc();
  void DecoratorProc();
  void OpenBraceProc();
  void CloseBraceProc();
  void LessProc();
  bool IsTypeParameterList() const;

  // JSX.
  void JsxStartTagProc();
  void JsxTextToken();
  void JsxTagToken();
  void TagCommentBody();
  void JsxEndTagBody();
  void JsxAttributeString(char16_t quote);
  void JsxCloseElement();
  void EnterJsxCode(TFrame frame);

  void Push(TFrame frame);
  // Answers the frame taken off, or frBrace when the stack is empty.
  TFrame Pop();
  bool StackEmpty() const { return stack_ <= 1 && overflow_ == 0; }

  const TDialect dialect_;
  TKeywordTable keywords_;
  // The line state besides the mode kept in range_.
  bool operand_ = false;
  uint32_t depth_ = 0;
  uint32_t overflow_ = 0;
  uint32_t stack_ = 1;  // frames above a leading 1 bit
  // Within the line: the open parentheses, a 1 bit for each that follows a
  // control keyword (the innermost lowest), and whether the last token
  // other than blanks and comments was such a keyword.
  uint64_t parens_ = 0;
  int parenDepth_ = 0;
  bool afterControl_ = false;
};

class TSynTsxSyn : public TSynTypeScriptSyn {
public:
  static constexpr std::string_view kLanguageName = "TSX";
  TSynTsxSyn();
  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"TSX"; }
};

class TSynJsxSyn : public TSynTypeScriptSyn {
public:
  static constexpr std::string_view kLanguageName = "JSX";
  TSynJsxSyn();
  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"JSX"; }
};

}  // namespace qm
