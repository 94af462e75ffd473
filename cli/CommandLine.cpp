/*
 * Turns the argument list into a TCheckCommand with CLI11, with checks of its own before and after
 * the parse. TOptionParser binds every option to a field of the command, and its format option to
 * a separate name. ParseCommandLine first refuses empty "--name=" values, then checks option names
 * itself so unknown options, values given to switches and missing values get plain messages and a
 * nearest-name hint. Only then does CLI11 parse; the format name is mapped and conflicts and paths
 * are checked. UsageText builds the same parser just to print its help.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <optional>

namespace qm::cli {

namespace {

// clang-format off
const std::pair<const char*, TOutputFormat> kFormats[] = {
    {"text", TOutputFormat::Text},
    {"json", TOutputFormat::Json},
    {"github", TOutputFormat::GitHub},
    {"sarif", TOutputFormat::Sarif},
};
// clang-format on

constexpr int64_t kMaxFileSizeKB = int64_t{1} << 30;  // a terabyte

// A whole decimal number from low to high.
std::optional<int64_t> NumberIn(const std::string& text, int64_t low, int64_t high) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars takes no spaces and no plus sign, and the whole text must be used: "12x" and " 12"
  // both fail.
  if (error != std::errc() || end != text.data() + text.size() || number < low || number > high) return std::nullopt;
  return number;
}

CLI::Validator NumberFromTo(int64_t low, int64_t high, const std::string& unit) {
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [=](std::string& text) {
        // CLI11 takes an empty string as passing; NumberFromTo(1, 1024, "") on "0" gives: needs a
        // number from 1 to 1024, not "0".
        return NumberIn(text, low, high) ? std::string()
                                         : "needs a number" + unit + " from " + range + ", not \"" + text + "\"";
      },
      "");
}

CLI::Validator NotEmpty(const std::string& what) {
  return CLI::Validator([=](std::string& text) { return text.empty() ? "needs " + what : std::string(); }, "");
}

std::optional<TOutputFormat> FormatNamed(const std::string& name) {
  // Linear search of kFormats; an unknown name gives nullopt.
  for (const auto& [known, format] : kFormats)
    if (name == known) return format;
  return std::nullopt;
}

CLI::Validator FormatName() {
  std::string names;
  // Joins the names as "text, json, github, sarif" for the message.
  for (const auto& [name, format] : kFormats) names += std::string(names.empty() ? "" : ", ") + name;
  return CLI::Validator(
      [names](std::string& text) {
        return FormatNamed(text) ? std::string() : "needs one of " + names + ", not \"" + text + "\"";
      },
      "");
}

// The options, each bound to its field of command; the format's name goes to
// formatName.
class TOptionParser {
public:
  TOptionParser(TCheckCommand& command, std::string& formatName);
  CLI::App& App() { return app_; }

private:
  void Flag(const std::string& names, bool& field, const std::string& description);
  void Globs(const std::string& name, std::vector<std::string>& field, const std::string& description);
  CLI::Option* Value(const std::string& names, std::string& field, const std::string& typeName,
                     const std::string& description);

  CLI::App app_;
};

TOptionParser::TOptionParser(TCheckCommand& command, std::string& formatName)
    : app_(
          "Checks the spelling of the comments, strings and text in source files.\n"
          "Folders are searched recursively (hidden entries skipped). Files above the\n"
          "size limit, binary files, and named pipes, sockets and devices are skipped\n"
          "with a note (binary files in folders only with --verbose). A summary on\n"
          "stderr ends the run.",
          "quillon-check") {
  // Drops CLI11's own help flag, so -h,--help can be an ordinary flag setting command.help.
  app_.set_help_flag();
  app_.get_formatter()->label("Usage", "usage");
  app_.get_formatter()->column_width(26);
  app_.footer(
      "Exit status: 0 no misprint, 1 misprints found, 2 an error occurred or a\n"
      "file named on the command line was skipped.");

  // The positional collects every path; CheckPaths later refuses an empty list or a repeated "-".
  app_.add_option("PATH", command.paths, "files and folders to check; - for the standard input")->type_name("");
  Flag("--suggest", command.suggest, "add the first suggestions to each misprint");
  Value("--format", formatName, "FORMAT",
        "text: FILE:LINE:COL: WORD, one line per misprint;\n"
        "json: one JSON object per line;\n"
        "github: GitHub workflow annotations (::warning ...);\n"
        "sarif: one SARIF 2.1.0 log at the end")
      ->check(FormatName());
  Value("--data", command.dataFolder, "DIR",
        "data folder with config.dat, dictionaries.dat and the\n"
        "dictionaries (default: the program's data folder)")
      ->check(NotEmpty("a folder"));
  // TakeLast: "-j 2 -j 4" gives 4.
  app_.add_option("-j,--jobs", command.jobs, "check N files at a time (default: one per processor)")
      ->type_name("N")
      ->check(NumberFromTo(1, 1024, ""))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  Value("--language", command.language, "NAME", "lex every file as this language (see --list-languages)");
  Value("--stdin-filename", command.stdinFilename, "NAME",
        "report the standard input (the path -) under NAME and\n"
        "lex it as a file of that name")
      ->check(NotEmpty("a name"));
  // KB up to kMaxFileSizeKB; an int64_t field, so the bytes computed later from it cannot
  // overflow.
  app_.add_option("--max-file-size", command.maxFileSizeKB,
                  "skip files larger than KB kilobytes, 0 for no limit\n"
                  "(default: the project's max-file-size, else the data\n"
                  "folder's settings)")
      ->type_name("KB")
      ->check(NumberFromTo(0, kMaxFileSizeKB, " of KB"))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  Globs("--include", command.include,
        "check only the files found in folders whose path below\n"
        "the folder matches GLOB (* and ? within a folder name,\n"
        "**/ across folders); repeatable");
  Globs("--exclude", command.exclude,
        "skip the files and folders found in folders whose path\n"
        "below the folder matches GLOB; repeatable");
  Value("--config", command.configFile, "FILE", "read the project settings from FILE")->check(NotEmpty("a file"));
  Flag("--no-config", command.noConfig, "read no project settings");
  Value("--baseline", command.baselineFile, "FILE", "do not report the misprints listed in FILE")
      ->check(NotEmpty("a file"));
  Value("--write-baseline", command.writeBaselineFile, "FILE", "write the misprints found to FILE")
      ->check(NotEmpty("a file"));
  Flag("--force-exclude", command.forceExclude,
       "apply --include, --exclude, ignore-paths and Git's\n"
       "rules to the files named on the command line too; such\n"
       "a file skipped as binary or too large is then a note");
  Flag("--quiet", command.quiet, "print no summary and no progress line on stderr");
  Flag("--verbose", command.verbose, "tell more about the run on stderr: what walks leave out and why");
  Flag("--list-languages", command.listLanguages, "print the language names and exit");
  // Bound like any flag; ParseCommandLine then skips the path checks so help works with no paths.
  Flag("-h,--help", command.help, "print this text and exit");
  Flag("--version", command.version, "print the version and exit");
}

void TOptionParser::Flag(const std::string& names, bool& field, const std::string& description) {
  app_.add_flag(names, field, description)->disable_flag_override();
}

// One glob each time the option is given.
void TOptionParser::Globs(const std::string& name, std::vector<std::string>& field, const std::string& description) {
  // take_all keeps every occurrence, while allow_extra_args(false) lets each one take a single
  // argument.
  app_.add_option(name, field, description)
      ->type_name("GLOB")
      ->allow_extra_args(false)
      ->take_all()
      ->check(NotEmpty("a glob"));
}

// The last of repeated values counts.
CLI::Option* TOptionParser::Value(const std::string& names, std::string& field, const std::string& typeName,
                                  const std::string& description) {
  return app_.add_option(names, field, description)
      ->type_name(typeName)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// CLI11 reads "--data=" as "--data" and takes the next argument as its value.
void RejectEmptyValues(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // Arguments after "--" are paths and may end in '='.
    if (arg == "--") return;
    // "--data=" fails; "--data=a=" passes, since only its first '=' is tested; "--=" is too short
    // to be tested.
    if (arg.size() > 3 && arg.rfind("--", 0) == 0 && arg.find('=') == arg.size() - 1)
      throw ECommandLineError(arg.substr(0, arg.size() - 1) + " needs a value");
  }
}

// The edit distance of two option names, to name the one a typo meant.
size_t Distance(const std::string& a, const std::string& b) {
  // One-row Levenshtein: diagonal holds the previous row's value at j-1, saved before row[j] is
  // overwritten.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// " (did you mean --verbose?)" for the nearest long option within a few
// edits, else nothing.
std::string NearestOption(const CLI::App& app, const std::string& name) {
  std::string nearest;
  // Accepts at most max(2, size/3) edits: "--vrebose" (9 characters) allows 3 and finds --verbose
  // at 2.
  size_t best = std::max<size_t>(2, name.size() / 3) + 1;
  for (const CLI::Option* option : app.get_options()) {
    // get_lnames gives names without dashes, hence the added "--".
    for (const std::string& known : option->get_lnames()) {
      const size_t distance = Distance(name, "--" + known);
      if (distance < best) {
        best = distance;
        nearest = "--" + known;
      }
    }
  }
  return nearest.empty() ? std::string() : " (did you mean " + nearest + "?)";
}

// An option that takes no values is a switch.
bool IsSwitch(const CLI::Option& option) { return option.get_items_expected_max() == 0; }

// Short options given together ("-hj 2", "-j2"): switches, then at most one
// option whose value is the rest. The option whose value is the next
// argument, if any.
const CLI::Option* CheckShortOptions(const CLI::App& app, const std::string& arg) {
  // "-hj" returns -j, whose value is the next argument; in "-j2" or "-jh" the rest after j is its
  // value, so nothing is returned. Characters after the first option with a value are not looked
  // up.
  for (size_t at = 1; at < arg.size(); ++at) {
    const std::string name = std::string("-") + arg[at];
    const CLI::Option* option = app.get_option_no_throw(name);
    if (!option || option->get_positional()) throw ECommandLineError("unknown option " + name);
    if (!IsSwitch(*option)) return at + 1 == arg.size() ? option : nullptr;
  }
  return nullptr;
}

// The options by name, in plain words, before CLI11 reads them: an unknown
// option, a value given to a switch, an option without its value.
void CheckOptionNames(const CLI::App& app, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") return;
    // A lone "-" (the standard input) and plain paths are not options.
    if (arg.size() < 2 || arg[0] != '-') continue;
    const CLI::Option* takesNext = nullptr;
    if (arg[1] != '-') {
      takesNext = CheckShortOptions(app, arg);
    } else {
      const size_t equals = arg.find('=');
      const std::string name = arg.substr(0, equals);
      const CLI::Option* option = app.get_option_no_throw(name);
      if (!option || option->get_positional())
        throw ECommandLineError("unknown option " + name + NearestOption(app, name));
      // "--quiet=1" is refused here, before CLI11 sees it.
      if (IsSwitch(*option) && equals != std::string::npos) throw ECommandLineError(name + " takes no value");
      if (!IsSwitch(*option) && equals == std::string::npos) takesNext = option;
    }
    if (!takesNext) continue;
    if (i + 1 == args.size()) throw ECommandLineError(takesNext->get_name() + " needs a value");
    // Skipping the value means "--format -x" does not take "-x" for an option.
    ++i;  // the value, whatever it looks like
  }
}

void CheckConflicts(const TCheckCommand& command) {
  if (!command.configFile.empty() && command.noConfig)
    throw ECommandLineError("--config and --no-config cannot be given together");
}

void CheckPaths(const TCheckCommand& command) {
  if (command.paths.empty()) throw ECommandLineError("no file or folder to check");
  // More than one "-" would read the standard input twice.
  const auto standardInputs = std::count(command.paths.begin(), command.paths.end(), kStandardInput);
  if (standardInputs > 1) throw ECommandLineError("the standard input (-) can be checked only once");
  if (standardInputs == 0 && !command.stdinFilename.empty())
    throw ECommandLineError("--stdin-filename names the standard input, but - is not among the paths");
}

}  // namespace

TCheckCommand ParseCommandLine(const std::vector<std::string>& args) {
  TCheckCommand command;
  std::string formatName = "text";
  TOptionParser parser(command, formatName);
  RejectEmptyValues(args);
  CheckOptionNames(parser.App(), args);
  // CLI11's vector parse takes arguments from the back, so the list is reversed.
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes them
  try {
    parser.App().parse(reversed);
  } catch (const CLI::ParseError& error) {
    throw ECommandLineError(error.what());
  }
  // The validator has already refused unknown names, so the fallback only covers the default.
  command.format = FormatNamed(formatName).value_or(TOutputFormat::Text);
  CheckConflicts(command);
  // --help, --version and --list-languages need no paths.
  if (!command.help && !command.version && !command.listLanguages) CheckPaths(command);
  return command;
}

std::string UsageText() {
  TCheckCommand command;
  std::string formatName;
  TOptionParser parser(command, formatName);
  std::string text = parser.App().help();
  // Ensures the text ends in a line feed.
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

std::string StandardInputName(const TCheckCommand& command) {
  // Without --stdin-filename the standard input is reported as "-".
  return command.stdinFilename.empty() ? kStandardInput : command.stdinFilename;
}

}  // namespace qm::cli
