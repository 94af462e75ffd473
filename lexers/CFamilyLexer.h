// The token steps the C-family lexers (C/C++, C#, Java, JavaScript, PHP) take
// alike. Lexer is the lexer class itself: the steps use its token kinds
// (tkNull, tkSpace, tkComment, tkSymbol, tkUnknown), its line states
// (rsUnknown for normal code; C/C++ and C# also rsMultiLineString,
// rsDirectiveComment and rsMultiLineDirective) and, in CodeProc, its
// NumberProc and IdentProc (the lexer makes this class a friend), so they
// compile to what the lexer would write itself.
#pragma once

#include "lexers/CFamilyScan.h"
#include "lexers/LineScan.h"
#include "lexers/TokenLexer.h"

#include <cstdint>
#include <string_view>

namespace qm {

template <class Lexer>
class TSynCFamilyLexer : public TSynTokenLexer {
public:
  void StartLine(std::u16string_view line, int lineIndex) override {
    openerNext_ = false;
    TSynTokenLexer::StartLine(line, lineIndex);
  }

protected:
  TSynCFamilyLexer() : TSynTokenLexer(Lexer::tkNull) {}

  // Starts a token: the end-of-line token at the line's end, a blank at CR
  // or LF. Answers whether the lexer's own token comes next.
  bool StartCodeToken() { return StartToken() && !BreakToken(Lexer::tkSpace); }

  // The characters a dispatch has no case of its own for: "." (a number when
  // a digit follows), operators, blanks, numbers, words (starting with a
  // character IsWordStart takes) and anything else as a one-character
  // unknown token. Numbers and words are the lexer's NumberProc and
  // IdentProc.
  template <bool (*IsWordStart)(char16_t) = scan::IsIdentStart>
  void CodeProc(char16_t ch) {
    switch (ch) {
      case u'.':
        if (scan::IsDigit(Ch(run_ + 1))) return Self().NumberProc();
        return OperatorProc();
      // clang-format off
      case u'!': case u'%': case u'&': case u'(': case u')': case u'*': case u'+': case u',': case u'-':
      case u':': case u';': case u'<': case u'=': case u'>': case u'?': case u'[': case u']': case u'^':
      case u'{': case u'|': case u'}': case u'~':
        return OperatorProc();
      // clang-format on
      default:
        if (ch <= 32) return SpaceToken(Lexer::tkSpace);
        if (scan::IsDigit(ch)) return Self().NumberProc();
        if (IsWordStart(ch)) return Self().IdentProc();
        return Token(Lexer::tkUnknown, 1);
    }
  }
  void OperatorProc() { Token(Lexer::tkSymbol, cfamily::OperatorLength(ScanText(), run_)); }

  // At "/": "/*" opens a block comment in state open, "//" comments to the
  // end of the line, any other "/" is an operator.
  void SlashProc(uint32_t open) {
    switch (Ch(run_ + 1)) {
      case u'*':
        range_ = open;
        run_ += 2;
        return BlockCommentBody(Lexer::tkComment);
      case u'/': return LineEndToken(Lexer::tkComment);
      default: return OperatorProc();
    }
  }
  // The rest of a block comment from the scan position, as a token of kind:
  // through "*/" (back to normal code) or to the end of the line.
  void BlockCommentBody(int kind) {
    kind_ = kind;
    if (RunToCloser(u"*/")) range_ = Lexer::rsUnknown;
  }

  // Preprocessor lines and strings continued by a final backslash: the
  // C/C++ and C# lexers' steps (their states rsMultiLineString,
  // rsDirectiveComment and rsMultiLineDirective; kinds tkString and
  // tkDirective).

  // Whether the previous token was a preprocessor line that stopped before
  // "/*": the comment token then starts with that "/*", so "/*/" does not
  // close it. Clears the note.
  bool TakeOpener() {
    const bool opener = openerNext_;
    openerNext_ = false;
    return opener;
  }
  // A string from its opening quote at the scan position.
  void ContinuedStringProc() {
    kind_ = Lexer::tkString;
    ++run_;
    ContinuedStringBody();
  }
  // A preprocessor line from its "#" at the scan position.
  void DirectiveProc() {
    kind_ = Lexer::tkDirective;
    ++run_;
    DirectiveBody();
  }
  // A string or a preprocessor line going on from the line before (states
  // rsMultiLineString and rsMultiLineDirective); answers false in any other
  // state. When a resumed preprocessor line would stop at once (a comment
  // right here), the comment is lexed instead, so no empty token is
  // reported.
  bool ContinuedLineProc() {
    if (range_ == Lexer::rsMultiLineString) {
      range_ = Lexer::rsUnknown;
      kind_ = Lexer::tkString;
      ContinuedStringBody();
      return true;
    }
    if (range_ != Lexer::rsMultiLineDirective) return false;
    range_ = Lexer::rsUnknown;
    kind_ = Lexer::tkDirective;
    DirectiveBody();
    if (run_ == tokenPos_) NextToken();
    return true;
  }

private:
  // The rest of a string from the scan position; a backslash as the line's
  // last character continues it on the next line.
  void ContinuedStringBody() {
    bool continued = false;
    run_ = scan::EscapedQuotedEnd(ScanText(), run_, u'"', &continued);
    if (continued) range_ = Lexer::rsMultiLineString;
  }

  // The rest of a preprocessor line from the scan position: to the line's
  // end, or up to "//", or up to "/*" (the comment then opened belongs to the
  // line), or through a final backslash (the line goes on).
  void DirectiveBody() {
    cfamily::TDirectiveStop stop;
    run_ = cfamily::DirectiveEnd(ScanText(), run_, stop);
    switch (stop) {
      case cfamily::TDirectiveStop::LineComment: range_ = Lexer::rsUnknown; break;
      case cfamily::TDirectiveStop::BlockComment:
        range_ = Lexer::rsDirectiveComment;
        openerNext_ = true;
        break;
      case cfamily::TDirectiveStop::Continued: range_ = Lexer::rsMultiLineDirective; break;
      case cfamily::TDirectiveStop::LineEnd: break;
    }
  }

  Lexer& Self() { return static_cast<Lexer&>(*this); }

  bool openerNext_ = false;  // a preprocessor token stopped before "/*"
};

}  // namespace qm
