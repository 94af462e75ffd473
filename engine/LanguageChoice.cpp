#include "engine/LanguageChoice.h"

#include "diagnostics/StringHelpers.h"
#include "platform/CaseMap.h"

#include <initializer_list>
#include <iterator>
#include <unordered_map>

namespace qm {

namespace {

struct NameRow {
  const char* languageName;
  std::initializer_list<const char*> names;
};

// Only the first four characters of an extension count ("phtml" is "phtm").
// The first rows are the long-standing table, kept as it is (two of its
// names, "UNIXShellScript" and "MS-VBScript", have no lexer and fall back to
// the markup lexer); the languages added later follow it.
// clang-format off
const NameRow kExtensionTable[] = {
    {"CandCPlusPlus", {"c", "h", "cc", "hs", "c++", "cpp", "hpp", "cxx", "hxx"}},
    {"Eiffel", {"e"}},
    {"Fortran", {"f", "f90", "f77", "ftn", "for"}},
    {"ObjectPascal", {"p", "pp", "inc", "dpr", "lpr", "pas"}},
    {"Ruby", {"rb"}},
    {"VisualBasic", {"vb", "frm", "bas", "vbpr"}},
    {"Perl", {"pl", "pm"}},
    {"CSharp", {"cs", "cspr"}},
    {"JavaScript", {"js"}},
    {"Python", {"py"}},
    {"COBOL", {"cob"}},
    {"UNIXShellScript", {"bsh"}},
    {"XML", {"xml"}},
    {"BorlandForms", {"dfm", "lfm"}},
    {"x86Assembly", {"asm"}},
    {"PHP", {"php", "php3", "php4", "php5", "phtm", "phps"}},
    {"MS-VBScript", {"vbs"}},
    {"CascadingStyleSheet", {"css"}},
    {"InnoSetupScript", {"iss"}},
    {"MS-DOS_Batch", {"bat"}},
    {"Java", {"java", "clas"}},
    // Added languages.
    // C++ template implementations, modules and CUDA.
    {"CandCPlusPlus", {"hh", "inl", "tcc", "ipp", "tpp", "txx", "ixx", "cppm", "cu", "cuh"}},
    {"Rust", {"rs"}},
    {"Go", {"go"}},
    {"TypeScript", {"ts", "mts", "cts"}},
    {"TSX", {"tsx"}},
    {"JSX", {"jsx"}},
    {"Kotlin", {"kt", "kts"}},
    {"Swift", {"swif"}},
    {"Lua", {"lua"}},
    {"SQL", {"sql"}},
    // "zsh-" is ".zsh-theme" (oh-my-zsh's themes) cut to four characters.
    {"Shell", {"sh", "bash", "zsh", "ksh", "ebui", "zsh-"}},
    {"Makefile", {"mk", "mak"}},
    {"Dockerfile", {"dock"}},
    {"CMake", {"cmak"}},
    {"Markdown", {"md", "mark", "mdow", "mkd", "mkdn"}},
    {"YAML", {"yaml", "yml"}},
    {"TOML", {"toml"}},
    {"JSON", {"json", "geoj"}},
};

// Whole file names, compared exactly; consulted before the extension.
const NameRow kBaseNameTable[] = {
    {"Makefile", {"Makefile", "makefile", "GNUmakefile", "Makefile.am", "Makefile.in"}},
    {"Dockerfile", {"Dockerfile", "Containerfile", "dockerfile"}},
    {"CMake", {"CMakeLists.txt"}},
    {"Shell", {".bashrc", ".bash_profile", ".bash_login", ".bash_logout", ".bash_aliases", ".profile", ".zshrc",
               ".zshenv", ".zprofile", ".zlogin", ".zlogout", ".kshrc", ".mkshrc", ".envrc", "PKGBUILD",
               "APKBUILD"}},
    {"TOML", {"Cargo.lock", "Pipfile", "poetry.lock", "uv.lock"}},
    {"JSON", {".babelrc", ".eslintrc", ".prettierrc", ".jshintrc", "composer.lock", "flake.lock"}},
    {"Ruby", {"Gemfile", "Rakefile", "Guardfile", "Vagrantfile", "Podfile"}},
    {"Python", {"SConstruct", "SConscript"}},
};

// A "#!" line's interpreter, its version digits removed ("python3.11" is
// "python").
const NameRow kInterpreterTable[] = {
    {"Shell", {"sh", "bash", "dash", "ash", "zsh", "ksh", "mksh", "busybox"}},
    {"Python", {"python", "pypy"}},
    {"Perl", {"perl"}},
    {"Ruby", {"ruby"}},
    {"JavaScript", {"node", "nodejs"}},
    {"Lua", {"lua", "luajit"}},
    {"PHP", {"php"}},
    {"Makefile", {"make", "gmake"}},
};
// The major mode an Emacs mode line names ("// <array> -*- C++ -*-"), in
// lower case: how extension-less files such as C++'s standard headers say
// what they are.
const NameRow kEmacsModeTable[] = {
    {"CandCPlusPlus", {"c++", "c"}},
    {"Python", {"python"}},
    {"Perl", {"perl", "cperl"}},
    {"Ruby", {"ruby"}},
    {"Shell", {"sh", "shell-script", "bash"}},
    {"Makefile", {"makefile", "makefile-gmake", "makefile-bsdmake"}},
    {"JavaScript", {"javascript", "js"}},
    {"Java", {"java"}},
    {"Lua", {"lua"}},
    {"CMake", {"cmake"}},
    {"YAML", {"yaml"}},
    {"Markdown", {"markdown"}},
    {"SQL", {"sql"}},
    {"Rust", {"rust"}},
    {"Go", {"go"}},
};
// clang-format on

// The language of the row naming name; empty when no row does.
template <size_t N>
std::string Lookup(const NameRow (&rows)[N], std::string_view name) {
  for (const NameRow& row : rows)
    for (const char* candidate : row.names)
      if (name == candidate) return row.languageName;
  return {};
}

std::string_view BaseName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated word of text from at; at moves past it.
std::string_view NextWord(std::string_view text, size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  const size_t start = at;
  while (at < text.size() && !IsBlank(text[at])) ++at;
  return text.substr(start, at - start);
}

// The interpreter a "#!" line runs: the program's base name, or with "env"
// the first word after env's options and NAME=value settings.
std::string_view InterpreterOf(std::string_view line) {
  size_t at = 2;
  std::string_view program = BaseName(NextWord(line, at));
  if (program != "env") return program;
  for (std::string_view word = NextWord(line, at); !word.empty(); word = NextWord(line, at))
    if (word[0] != '-' && word.find('=') == std::string_view::npos) return BaseName(word);
  return {};
}

// "python3.11" -> "python", "lua5.4" -> "lua".
std::string_view WithoutVersion(std::string_view name) {
  size_t end = name.size();
  while (end > 0 && ((name[end - 1] >= '0' && name[end - 1] <= '9') || name[end - 1] == '.' || name[end - 1] == '-'))
    --end;
  return name.substr(0, end);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The mode of "-*- MODE -*-" or "-*- mode: MODE; other: x -*-", lower case;
// empty without a mode line.
std::string EmacsMode(std::string_view line) {
  const size_t open = line.find("-*-");
  const size_t close = open == std::string_view::npos ? open : line.find("-*-", open + 3);
  if (close == std::string_view::npos) return {};
  std::string_view inside = Trimmed(line.substr(open + 3, close - open - 3));
  if (inside.find(':') != std::string_view::npos) {
    std::string_view mode;
    for (size_t at = 0; at <= inside.size();) {
      const size_t end = std::min(inside.find(';', at), inside.size());
      const std::string_view setting = inside.substr(at, end - at);
      const size_t colon = setting.find(':');
      if (colon != std::string_view::npos && AsciiLowerCase(std::string(Trimmed(setting.substr(0, colon)))) == "mode")
        mode = Trimmed(setting.substr(colon + 1));
      at = end + 1;
    }
    inside = mode;
  }
  return AsciiLowerCase(std::string(inside));
}

}  // namespace

int32_t ExtensionCode(const std::string& fileName) {
  const size_t slash = fileName.rfind('/');
  const size_t dot = fileName.rfind('.');
  std::string extension;
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    extension = AsciiLowerCase(fileName.substr(dot + 1, 4));
  return static_cast<int32_t>(FourCharCode(extension));
}

std::string LanguageForExtensionCode(int32_t code) {
  static const std::unordered_map<int32_t, std::string> codes = [] {
    std::unordered_map<int32_t, std::string> table;
    for (const NameRow& row : kExtensionTable)
      for (const char* extension : row.names)
        table.emplace(static_cast<int32_t>(FourCharCode(extension)), row.languageName);
    return table;
  }();
  const auto it = codes.find(code);
  return it == codes.end() ? std::string() : it->second;
}

std::string LanguageForBaseName(const std::string& fileName) {
  const std::string_view base = BaseName(fileName);
  std::string language = Lookup(kBaseNameTable, base);
  if (language.empty())
    for (std::string_view prefix : {"Dockerfile.", "Containerfile."})
      if (base.size() > prefix.size() && base.substr(0, prefix.size()) == prefix) return "Dockerfile";
  return language;
}

std::string LanguageForFileName(const std::string& fileName) {
  std::string language = LanguageForBaseName(fileName);
  return language.empty() ? LanguageForExtensionCode(ExtensionCode(fileName)) : language;
}

std::string LanguageForFirstLine(std::string_view firstLine) {
  if (firstLine.substr(0, 5) == "<?xml" || firstLine.find("xmlns=\"") != std::string_view::npos) return "XML";
  if (firstLine.substr(0, 2) != "#!") return Lookup(kEmacsModeTable, EmacsMode(firstLine));
  return Lookup(kInterpreterTable, WithoutVersion(InterpreterOf(firstLine)));
}

}  // namespace qm
