#include "cli/CommandLine.h"

#include <charconv>

namespace qm::cli {

namespace {

// "--name=value" or "--name value".
bool TakeValue(const std::vector<std::string>& args, size_t& i, const std::string& name, std::string& value) {
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) throw ECommandLineError("option " + name + " needs a value");
    value = args[++i];
    return true;
  }
  if (arg.rfind(name + "=", 0) == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

int ParseJobs(const std::string& text) {
  int jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > 1024)
    throw ECommandLineError("--jobs needs a number from 1 to 1024, not \"" + text + "\"");
  return jobs;
}

// Kilobytes from 0 (no limit) to a terabyte.
int64_t ParseMaxFileSize(const std::string& text) {
  constexpr int64_t kMax = int64_t{1} << 30;
  int64_t size = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (error != std::errc() || end != text.data() + text.size() || size < 0 || size > kMax)
    throw ECommandLineError("--max-file-size needs a number of KB from 0 to " + std::to_string(kMax) + ", not \"" +
                            text + "\"");
  return size;
}

}  // namespace

TCheckCommand ParseCommandLine(const std::vector<std::string>& args) {
  TCheckCommand command;
  bool onlyPaths = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    if (onlyPaths || arg.empty() || arg[0] != '-' || arg == "-") {
      command.paths.push_back(arg);
    } else if (arg == "--") {
      onlyPaths = true;
    } else if (arg == "--suggest") {
      command.suggest = true;
    } else if (arg == "--help" || arg == "-h") {
      command.help = true;
    } else if (arg == "--version") {
      command.version = true;
    } else if (arg == "--list-languages") {
      command.listLanguages = true;
    } else if (arg == "--no-config") {
      command.noConfig = true;
    } else if (arg == "--verbose") {
      command.verbose = true;
    } else if (TakeValue(args, i, "--config", value)) {
      if (value.empty()) throw ECommandLineError("--config needs a file");
      command.configFile = value;
    } else if (TakeValue(args, i, "--baseline", value)) {
      if (value.empty()) throw ECommandLineError("--baseline needs a file");
      command.baselineFile = value;
    } else if (TakeValue(args, i, "--write-baseline", value)) {
      if (value.empty()) throw ECommandLineError("--write-baseline needs a file");
      command.writeBaselineFile = value;
    } else if (TakeValue(args, i, "--format", value)) {
      if (value == "text")
        command.format = TOutputFormat::Text;
      else if (value == "json")
        command.format = TOutputFormat::Json;
      else
        throw ECommandLineError("--format must be text or json, not \"" + value + "\"");
    } else if (TakeValue(args, i, "--data", value)) {
      if (value.empty()) throw ECommandLineError("--data needs a folder");
      command.dataFolder = value;
    } else if (TakeValue(args, i, "--jobs", value) ||
               (arg.rfind("-j", 0) == 0 && arg.size() > 2 && (value = arg.substr(2), true))) {
      command.jobs = ParseJobs(value);
    } else if (TakeValue(args, i, "--language", value)) {
      command.language = value;
    } else if (TakeValue(args, i, "--max-file-size", value)) {
      command.maxFileSizeKB = ParseMaxFileSize(value);
    } else {
      throw ECommandLineError("unknown option " + arg);
    }
  }
  if (command.noConfig && !command.configFile.empty())
    throw ECommandLineError("--config and --no-config exclude each other");
  if (!command.help && !command.version && !command.listLanguages && command.paths.empty())
    throw ECommandLineError("no file or folder to check");
  return command;
}

std::string UsageText() {
  return "usage: quillon-check [options] PATH...\n"
         "Checks the spelling of the comments, strings and text in source files.\n"
         "Folders are searched recursively (hidden entries, what Git ignores and the\n"
         "project config's ignore-paths left out). Files above the size limit, binary\n"
         "files, and named pipes, sockets and devices are skipped with a note, and the\n"
         "number of skipped files is printed at the end.\n"
         "\n"
         "  --suggest           add the first suggestions to each misprint\n"
         "  --format text|json  one line per misprint, FILE:LINE:COL: WORD (text),\n"
         "                      or one JSON object per line (json)\n"
         "  --data DIR          data folder with config.dat, dictionaries.dat and the\n"
         "                      dictionaries (default: the program's data folder)\n"
         "  --jobs N, -jN       check N files at a time (default: one per processor)\n"
         "  --language NAME     lex every file as this language (see --list-languages)\n"
         "  --max-file-size KB  skip files larger than KB kilobytes, 0 for no limit\n"
         "                      (default: the data folder's settings)\n"
         "  --config FILE       use this project config for every file (default: the\n"
         "                      nearest .quillon.toml in the file's folder or above)\n"
         "  --no-config         use no project config\n"
         "  --baseline FILE     report only the misprints that FILE does not hold\n"
         "  --write-baseline FILE  write the misprints found to FILE and exit with 0\n"
         "  --verbose           name every file left out (Git's or the config's\n"
         "                      ignore rules)\n"
         "  --list-languages    print the language names and exit\n"
         "  --help              print this text and exit\n"
         "  --version           print the version and exit\n"
         "\n"
         "Exit status: 0 no misprint, 1 misprints found, 2 an error occurred or a\n"
         "file named on the command line was skipped.\n";
}

}  // namespace qm::cli
