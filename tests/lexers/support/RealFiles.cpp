/*
 * Finds existing files on the machine to use as lexer input, by walking per-language lists of
 * folders and file patterns under size budgets. RealFileSourcesFor maps a language name to its
 * sources, FindRealFiles walks them in the listed order and returns the paths, and ReadWholeFile
 * loads one as raw bytes. A language or folder that is absent only yields fewer files or none.
 */
#include "RealFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace qm::test {

namespace fs = std::filesystem;

// Sources are searched in the order given, and earlier ones use up the budgets first. Overlapping
// folders are walked separately, so one file can be listed once for each source that reaches it.
std::vector<std::string> FindRealFiles(const std::vector<RealFileSource>& sources, size_t maxFiles, size_t maxFileBytes,
                                       size_t maxTotalBytes) {
  std::vector<std::string> found;
  size_t total = 0;
  for (const auto& source : sources) {
    std::error_code error;
    // A missing folder, or one whose type cannot be read, is skipped.
    if (!fs::is_directory(source.folder, error)) continue;
    std::vector<std::string> candidates;
    // Each source collects at most 20000 matching paths before sorting, and folders denied by
    // permissions are passed over instead of ending the walk.
    for (auto it =
             fs::recursive_directory_iterator(source.folder, fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator() && candidates.size() < 20000; it.increment(error)) {
      // Any other iteration error ends this source's walk but keeps what was found so far.
      if (error) break;
      if (!it->is_regular_file(error)) continue;
      std::string extension = it->path().extension().string();
      // Only the extension is lower-cased, so ".H" matches ".h", while a whole name such as
      // "Makefile" must match exactly; "Makefile" has an empty extension, so only the name test
      // can catch it.
      std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
      const std::string name = it->path().filename().string();
      if (std::find(source.extensions.begin(), source.extensions.end(), extension) != source.extensions.end() ||
          std::find(source.extensions.begin(), source.extensions.end(), name) != source.extensions.end())
        candidates.push_back(it->path().string());
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto& path : candidates) {
      const auto size = static_cast<size_t>(fs::file_size(path, error));
      // Empty files, files over maxFileBytes and files whose size cannot be read are skipped, and
      // the search goes on.
      if (error || size == 0 || size > maxFileBytes) continue;
      // Reaching maxFiles, or a file that would push the total past maxTotalBytes, ends the whole
      // search at once, even when a smaller later file would still fit. With 900 of 1000 bytes
      // used, a 200-byte file stops it.
      if (found.size() >= maxFiles || total + size > maxTotalBytes) return found;
      found.push_back(path);
      total += size;
    }
  }
  return found;
}

std::vector<RealFileSource> RealFileSourcesFor(const std::string& languageName) {
  // Keys are LanguageName values as the lexers report them. The table is built on the first call,
  // and each entry lists folders with the extensions or exact names to take from them.
  static const std::map<std::string, std::vector<RealFileSource>> table = {
      {"CandCPlusPlus", {{"/usr/include", {".h", ".hpp", ".c", ".cc"}}, {"/usr/include/c++", {".h", ".tcc"}}}},
      {"CSharp", {{"/usr/lib/node_modules", {".cs"}}, {"/usr/share", {".cs"}}}},
      {"Java", {{"/usr/share", {".java"}}, {"/usr/lib", {".java"}}}},
      {"JavaScript", {{"/usr/lib/node_modules/npm", {".js"}}, {"/usr/share/nodejs", {".js"}}}},
      {"PHP", {{"/usr/lib/google-cloud-sdk", {".php"}}, {"/usr/share", {".php"}}}},
      {"HTML", {{"/usr/share/doc", {".html", ".htm"}}, {"/root/.rustup", {".html"}}}},
      {"General_Multi-Highlighter", {{"/usr/share/doc", {".html", ".htm"}}, {"/root/.rustup", {".html"}}}},
      {"XML", {{"/usr/share/xml", {".xml"}}, {"/usr/share/metainfo", {".xml"}}, {"/usr/share/mime", {".xml"}}}},
      {"CascadingStyleSheet", {{"/usr/share", {".css"}}, {"/root/.rustup", {".css"}}}},
      {"Python", {{"/usr/lib/python3.11", {".py"}}}},
      {"Perl", {{"/usr/share/perl5", {".pm", ".pl"}}, {"/usr/share/perl", {".pm"}}}},
      {"Ruby", {{"/usr/lib/ruby", {".rb"}}, {"/usr/share", {".rb"}}}},
      {"ObjectPascal", {{"/usr/share/fpcsrc", {".pas", ".pp", ".inc"}}, {"/usr/lib/fpc", {".pas", ".pp"}}}},
      {"Fortran", {{"/usr/share", {".f", ".for", ".f90"}}, {"/usr/lib", {".f90"}}}},
      {"COBOL", {{"/usr/share", {".cob", ".cbl", ".cpy"}}}},
      {"x86Assembly", {{"/usr/share", {".asm"}}, {"/usr/lib", {".asm"}}}},
      {"Rust", {{"/usr/src/rustc-1.63.0/library", {".rs"}}, {"/usr/src", {".rs"}}}},
      {"Go", {{"/usr/share/go-1.19/src", {".go"}}, {"/usr/lib/go-1.19/src", {".go"}}}},
      {"TypeScript", {{"/usr/lib/node_modules", {".ts", ".mts", ".cts"}}, {"/usr/share/nodejs", {".ts"}}}},
      {"TSX", {{"/usr/lib/node_modules", {".tsx"}}, {"/usr/share/nodejs", {".tsx"}}}},
      {"JSX", {{"/usr/lib/node_modules", {".jsx"}}, {"/usr/share/nodejs", {".jsx"}}}},
      {"SQL", {{"/usr/share/postgresql", {".sql"}}}},
      {"Shell", {{"/usr/share", {".sh", ".bash"}}, {"/usr/src/rustc-1.63.0", {".sh"}}}},
      {"Makefile", {{"/usr/share", {".mk", "Makefile"}}, {"/usr/src/rustc-1.63.0", {"Makefile", ".mk"}}}},
      {"Dockerfile", {{"/usr/src/rustc-1.63.0/src/ci/docker", {"Dockerfile"}}, {"/root/.pyenv", {"Dockerfile"}}}},
      {"CMake", {{"/usr/share/cmake-3.25/Modules", {".cmake"}}, {"/usr/lib", {".cmake"}}}},
      {"Markdown", {{"/usr/share/doc", {".md", ".markdown"}}, {"/usr/lib/node_modules", {".md", ".markdown"}}}},
      {"YAML", {{"/usr/lib/google-cloud-sdk/lib/surface", {".yaml", ".yml"}}, {"/usr/src/rustc-1.63.0", {".yml"}}}},
      {"TOML", {{"/usr/src/rustc-1.63.0", {".toml"}}, {"/root/.rustup", {".toml"}}}},
      {"JSON", {{"/usr/lib/node_modules", {".json"}}, {"/usr/share/cmake-3.25", {".json"}}}},
      {"MS-DOS_Batch", {{"/usr/lib/google-cloud-sdk", {".bat", ".cmd"}}, {"/usr/lib/node_modules", {".cmd", ".bat"}}}},
      {"Kotlin", {{"/usr/lib/node_modules", {".kt", ".kts"}}, {"/usr/share", {".kt", ".kts"}}}},
      {"Swift", {{"/usr/lib/node_modules", {".swift"}}, {"/usr/share", {".swift"}}}},
      {"Lua", {{"/usr/share/lua", {".lua"}}, {"/usr/lib", {".lua"}}, {"/usr/share", {".lua"}}}},
  };
  const auto it = table.find(languageName);
  // An unknown language yields no sources, so FindRealFiles returns nothing for it.
  return it == table.end() ? std::vector<RealFileSource>{} : it->second;
}

std::string ReadWholeFile(const std::string& path) {
  // Binary mode keeps CR LF line ends as they are on disk.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace qm::test
