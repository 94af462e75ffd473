// FoxPro lexer.
//
// Special cases:
// - "*" is a comment to the end of the line only as the first character of
//   the line that is not a blank; elsewhere it is the multiplication symbol.
// - "&&" comments to the end of the line; a single "&" (macro substitution)
//   is a symbol.
// - "{" opens a "String" token (date and time literals) that runs to and
//   including "}" or to the end of the line.
// - Logical constants and operators between dots («.T.», «.AND.») are one
//   symbol token each.
#include "lexers/SynFoxproSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kKeywords[] = {
    "accept", "activate", "alias", "all", "alltrim", "and", "append", "array", "as", "asc", "at", "average",
    "between", "blank", "bottom", "browse", "by", "case", "cdow", "cd", "chr", "class", "clear", "close",
    "cmonth", "continue", "copy", "count", "create", "ctod", "cursor", "date", "deactivate", "declare",
    "define", "delete", "dimension", "dir", "display", "do", "dow", "dtoc", "each", "edit", "else", "empty",
    "endcase", "enddefine", "enddo", "endfor", "endfunc", "endif", "endproc", "endscan", "endtext",
    "endwith", "eof", "erase", "exit", "export", "external", "file", "fields", "for", "found", "from",
    "function", "gather", "get", "go", "goto", "hide", "if", "iif", "import", "in", "index", "input",
    "insert", "into", "join", "label", "len", "like", "list", "local", "locate", "loop", "lower", "ltrim",
    "lparameters", "menu", "modify", "next", "not", "note", "nvl", "of", "on", "or", "order", "otherwise",
    "pack", "parameters", "pop", "private", "procedure", "protected", "public", "push", "quit", "read",
    "recall", "recno", "record", "reindex", "release", "rename", "replace", "report", "restore", "resume",
    "retry", "return", "rtrim", "run", "save", "say", "scan", "scatter", "seek", "select", "set", "show",
    "skip", "sort", "space", "sql", "store", "str", "substr", "sum", "suspend", "table", "tag", "text", "this",
    "thisform", "to", "top", "total", "transform", "trim", "type", "update", "upper", "use", "val", "values",
    "wait", "where", "while", "window", "with", "zap",
};
// clang-format on

}  // namespace

TSynFoxproSyn::TSynFoxproSyn() : TSynClassicLexer(kKeywords, "Foxpro Files (*.prg)|*.prg") {}

void TSynFoxproSyn::StartLine(std::u16string_view line, int lineIndex) {
  firstText_ = -1;
  TSynCustomHighlighter::StartLine(line, lineIndex);
}

void TSynFoxproSyn::NextToken() {
  if (StartToken()) Dispatch(Cur());
}

void TSynFoxproSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'&':
      if (Ch(run_ + 1) == u'&') return CommentToLineEnd();
      return SymbolProc();
    case u'*': return StarProc();
    case u'\'':
    case u'"': return StringProc(ch == u'"');  // three opening double quotes go together
    case u'{': return TokenTo(tkString, PlainQuotedEnd(ScanText(), run_ + 1, u'}'));
    case u'.': return DotProc();
    case u'<':
    case u'>': return SymbolProc(ComparisonLength(ScanText(), run_));
    // clang-format off
    case u'!': case u'#': case u'$': case u'%': case u'(': case u')': case u'+': case u',': case u'-':
    case u'/': case u':': case u';': case u'=': case u'?': case u'@': case u'[': case u']': case u'^':
    case u'}': case u'\\':
      return SymbolProc();
    // clang-format on
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) {
        // Digits and ".".
        kind_ = tkNumber;
        while (IsDigit(Cur()) || (Cur() == u'.' && IsDigit(Ch(run_ + 1)))) ++run_;
        return;
      }
      return WordOrUnknownProc(ch);
  }
}

void TSynFoxproSyn::StarProc() {
  if (firstText_ < 0) firstText_ = SpaceEnd(ScanText(), 0);
  if (run_ == firstText_) return CommentToLineEnd();
  SymbolProc();
}

// «.t.», «.f.», «.y.», «.n.», «.and.», «.or.», «.not.»: one symbol; any
// other "." alone.
void TSynFoxproSyn::DotProc() {
  const int end = IdentEnd(ScanText(), run_ + 1);
  if (end > run_ + 1 && Ch(end) == u'.') {
    const std::u16string_view word =
        ScanText().substr(static_cast<size_t>(run_ + 1), static_cast<size_t>(end - run_ - 1));
    if (word == u"t" || word == u"f" || word == u"y" || word == u"n" || word == u"and" || word == u"or" ||
        word == u"not")
      return SymbolProc(end + 1 - run_);
  }
  SymbolProc(1);
}

}  // namespace qm
