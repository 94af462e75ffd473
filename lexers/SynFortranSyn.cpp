// Fortran lexer, for fixed and free source form alike.
//
// Special cases:
// - "C", "c" or "*" in the first column makes the whole line a comment, even
//   when the line reads like code ("Call x"). Elsewhere "*" is a symbol.
// - "!" starts a comment to the end of the line wherever a token can start.
// - Strings do not continue over lines; a doubled quote ends one string and
//   starts the next. An opening double quote followed by two more takes all
//   three first.
#include "lexers/SynFortranSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kKeywords[] = {
    "abstract", "allocatable", "allocate", "assign", "associate", "asynchronous", "backspace", "bind", "block",
    "blockdata", "call", "case", "character", "class", "close", "codimension", "common", "complex",
    "concurrent", "contains", "contiguous", "continue", "critical", "cycle", "data", "deallocate", "default",
    "deferred", "dimension", "do", "double", "doubleprecision", "elemental", "else", "elseif", "elsewhere",
    "end", "endblock", "enddo", "endfile", "endfunction", "endif", "endinterface", "endmodule",
    "endprogram", "endselect", "endsubroutine", "endtype", "endwhere", "entry", "enum", "enumerator",
    "equivalence", "error", "exit", "extends", "external", "final", "flush", "forall", "format", "function",
    "generic", "go", "goto", "if", "implicit", "import", "impure", "in", "include", "inout", "inquire",
    "integer", "intent", "interface", "intrinsic", "kind", "len", "logical", "module", "namelist", "none",
    "non_overridable", "nopass", "nullify", "only", "open", "operator", "optional", "out", "parameter",
    "pass", "pause", "pointer", "precision", "print", "private", "procedure", "program", "protected",
    "public", "pure", "read", "real", "recursive", "result", "return", "rewind", "save", "select", "sequence",
    "stop", "submodule", "subroutine", "sync", "target", "then", "to", "type", "use", "value", "volatile",
    "wait", "where", "while", "write",
};
// clang-format on

}  // namespace

TSynFortranSyn::TSynFortranSyn() : TSynClassicLexer(kKeywords, "Fortran Files (*.for)|*.for") {}

void TSynFortranSyn::NextToken() {
  if (!StartToken()) return;
  const char16_t ch = Cur();
  if (run_ == 0 && (ch == u'c' || ch == u'*')) return CommentToLineEnd();
  Dispatch(ch);
}

void TSynFortranSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'!': return CommentToLineEnd();
    case u'\'':
    case u'"':
      return StringProc(ch == u'"');  // three opening double quotes go together
    // clang-format off
    case u'=': case u'+': case u'-': case u'*': case u'/': case u'(': case u')': case u',': case u'.':
    case u':': case u';': case u'<': case u'>': case u'%': case u'&': case u'[': case u']':
      return SymbolProc();
    // clang-format on
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return NumberProc();
      return WordOrUnknownProc(ch);
  }
}

// Digits and "."; an exponent letter "e" or "d" only when digits (or a sign
// and digits) follow it. The number ends before "..".
void TSynFortranSyn::NumberProc() {
  kind_ = tkNumber;
  for (;;) {
    const char16_t ch = Cur();
    if (IsDigit(ch)) {
      ++run_;
    } else if (ch == u'.' && Ch(run_ + 1) != u'.') {
      ++run_;
    } else if ((ch == u'e' || ch == u'd') && IsDigit(Ch(run_ + 1))) {
      run_ += 2;
    } else if ((ch == u'e' || ch == u'd') && (Ch(run_ + 1) == u'+' || Ch(run_ + 1) == u'-') && IsDigit(Ch(run_ + 2))) {
      run_ += 3;
    } else {
      return;
    }
  }
}

}  // namespace qm
