// CMake lexer.
//
// Special cases:
// - "#[[", "#[=[" (any number of "="s) open a bracket comment that runs over
//   lines (mode 1) up to "]]" with as many "="s; any other "#" comments to
//   the line's end.
// - "[[", "[=[" at the start of an argument open a bracket argument,
//   "String", over lines (mode 2) up to the matching close. The number of
//   "="s is kept in the state, saturated at 0xFFFF: a longer opener closes
//   only at a closer of exactly 65535 "="s.
// - "..." quoted arguments run over lines (mode 3) and take backslash
//   escapes; "${...}" (nested references counted), "$ENV{...}",
//   "$CACHE{...}" and generator expressions "$<...>" inside them are
//   "Variable", as they are outside.
// - A word before "(" is a command: "ReservedWord" when it is one of CMake's
//   own (in any letter case), else an "Identifier" like every unquoted
//   argument.
#include "lexers/SynCMakeSyn.h"

#include "lexers/LineScan.h"

#include <algorithm>

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kCommands[] = {
    "add_compile_definitions", "add_compile_options", "add_custom_command", "add_custom_target",
    "add_definitions", "add_dependencies", "add_executable", "add_library", "add_link_options",
    "add_subdirectory", "add_test", "block", "break", "cmake_language", "cmake_minimum_required",
    "cmake_parse_arguments", "cmake_path", "cmake_policy", "configure_file", "continue", "else", "elseif",
    "enable_language", "enable_testing", "endblock", "endforeach", "endfunction", "endif", "endmacro",
    "endwhile", "execute_process", "export", "file", "find_file", "find_library", "find_package", "find_path",
    "find_program", "foreach", "function", "get_cmake_property", "get_directory_property",
    "get_filename_component", "get_property", "get_target_property", "if", "include",
    "include_directories", "include_guard", "install", "link_directories", "link_libraries", "list",
    "macro", "mark_as_advanced", "math", "message", "option", "project", "return", "separate_arguments",
    "set", "set_directory_properties", "set_property", "set_source_files_properties",
    "set_target_properties", "set_tests_properties", "string", "target_compile_definitions",
    "target_compile_features", "target_compile_options", "target_include_directories",
    "target_link_directories", "target_link_libraries", "target_link_options", "target_sources",
    "try_compile", "try_run", "unset", "variable_watch", "while",
};
// clang-format on

// The characters of an unquoted argument.
bool IsArgumentChar(char16_t ch) {
  return ch > 32 && ch != u'(' && ch != u')' && ch != u'"' && ch != u'#' && ch != u'$' && ch != u'\\';
}

constexpr int kLevelShift = 2;
constexpr uint32_t kMaxLevel = 0xFFFF;

}  // namespace

TSynCMakeSyn::TSynCMakeSyn() : TSynTokenLexer(tkNull) {
  SetScanCaseSensitive(false);
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkVariable, "Variable", 0, 0x800080);
  SaveAttributeDefaults();
  for (std::string_view word : kCommands) keywords_.Add(word, tkKey);
  SetDefaultFilter("CMake Files (CMakeLists.txt;*.cmake)|CMakeLists.txt;*.cmake");
}

void TSynCMakeSyn::NextToken() {
  if (!StartToken()) return;
  if (BreakToken(tkSpace)) return;
  switch (range_ & 3) {
    case rsBracketComment: return BracketBody(tkComment);
    case rsBracketArgument: return BracketBody(tkString);
    case rsQuoted: return QuotedBody();
    default: return Dispatch(Cur());
  }
}

void TSynCMakeSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'#': return CommentProc();
    case u'"':
      ++run_;
      range_ = rsQuoted;
      return QuotedBody();
    case u'$': {
      const int end = ReferenceEnd(run_);
      if (end > run_) return TokenTo(tkVariable, end);
      return WordProc();
    }
    case u'[': {
      const int level = BracketLevel(run_);
      if (level < 0) return WordProc();
      range_ = rsBracketArgument | (static_cast<uint32_t>(std::min(level, int{kMaxLevel})) << kLevelShift);
      run_ += level + 2;
      return BracketBody(tkString);
    }
    case u'(':
    case u')': return Token(tkSymbol, 1);
    case u'\\': return Token(tkIdentifier, IsLineEnd(Ch(run_ + 1)) ? 1 : 2);
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      return WordProc();
  }
}

void TSynCMakeSyn::CommentProc() {
  const int level = BracketLevel(run_ + 1);
  if (level < 0) return LineEndToken(tkComment);
  range_ = rsBracketComment | (static_cast<uint32_t>(std::min(level, int{kMaxLevel})) << kLevelShift);
  run_ += level + 3;
  BracketBody(tkComment);
}

int TSynCMakeSyn::BracketLevel(int i) const {
  if (Ch(i) != u'[') return -1;
  const int end = RunEnd(ScanText(), i + 1, [](char16_t ch) { return ch == u'='; });
  return Ch(end) == u'[' ? end - i - 1 : -1;
}

// Runs to "]", as many "="s as the state holds, "]".
void TSynCMakeSyn::BracketBody(int kind) {
  kind_ = kind;
  const int level = static_cast<int>((range_ >> kLevelShift) & kMaxLevel);
  const std::u16string_view s = ScanText();
  for (;;) {
    run_ = RunEnd(s, run_, [](char16_t ch) { return ch != u']' && !IsLineEnd(ch); });
    if (IsLineEnd(Cur())) return;
    const int end = RunEnd(s, run_ + 1, [](char16_t ch) { return ch == u'='; });
    if (end - run_ - 1 == level && Ch(end) == u']') {
      run_ = end + 1;
      range_ = rsNormal;
      return;
    }
    // The "="s cannot start a closer; the next "]" can.
    run_ = end;
  }
}

void TSynCMakeSyn::QuotedBody() {
  kind_ = tkString;
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return;
    if (ch == u'\\') {
      run_ += IsLineEnd(Ch(run_ + 1)) ? 1 : 2;
    } else if (ch == u'"') {
      ++run_;
      range_ = rsNormal;
      return;
    } else if (ch == u'$' && ReferenceEnd(run_) > run_) {
      // The text up to here first, the reference as the next token.
      if (run_ > tokenPos_) return;
      return TokenTo(tkVariable, ReferenceEnd(run_));
    } else {
      ++run_;
    }
  }
}

int TSynCMakeSyn::ReferenceEnd(int i) const {
  int open = i + 1;
  if (Ch(open) == u'<') return NestedEnd(open, u'<', u'>');
  if (Ch(open) != u'{') {
    const int end = IdentEnd(ScanText(), open);
    const std::u16string_view name = ScanText().substr(static_cast<size_t>(open), static_cast<size_t>(end - open));
    if ((name != u"env" && name != u"cache") || Ch(end) != u'{') return i;
    open = end;
  }
  return NestedEnd(open, u'{', u'}');
}

// Nested references: every opener counts, as in "${a_${b}}". An unclosed
// reference ends at the line's end or at a quote.
int TSynCMakeSyn::NestedEnd(int open, char16_t opener, char16_t closer) const {
  int depth = 0;
  for (int j = open;; ++j) {
    const char16_t ch = Ch(j);
    // A quote ends an unclosed reference: it closes the quoted argument.
    if (IsLineEnd(ch) || ch == u'"') return j;
    if (ch == opener) ++depth;
    if (ch == closer && --depth == 0) return j + 1;
  }
}

void TSynCMakeSyn::WordProc() {
  const std::u16string_view s = ScanText();
  run_ = RunEnd(s, run_ + 1, IsArgumentChar);
  if (Ch(SpaceEnd(s, run_)) == u'(' && IdentEnd(s, tokenPos_) == run_) {
    kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
    return;
  }
  kind_ = tkIdentifier;
}

}  // namespace qm
