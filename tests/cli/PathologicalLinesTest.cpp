// The one-line shapes that once took quadratic time (bench/data/
// pathological-lines.tsv), checked for their results: a line of a few
// thousand repeats reports what a line of a few repeats reports, and the
// misprint at its end is found where it is.
#include "CheckerProgram.h"
#include "Repeat.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qm {
namespace {

struct TShape {
  std::string name, prefix, unit;
};

std::vector<TShape> Shapes() {
  std::ifstream table(QM_TESTS_DIR "/../bench/data/pathological-lines.tsv");
  std::vector<TShape> shapes;
  for (std::string row; std::getline(table, row);) {
    if (row.empty() || row[0] == '#') continue;
    std::istringstream fields(row);
    TShape shape;
    std::getline(fields, shape.name, '\t');
    std::getline(fields, shape.prefix, '\t');
    std::getline(fields, shape.unit);
    shapes.push_back(shape);
  }
  return shapes;
}

// Per file of the output, the words reported and the columns of "wrod".
struct TReported {
  std::set<std::string> words;
  std::vector<int> wrodColumns;
};

std::map<std::string, TReported> Reports(const std::string& output) {
  std::map<std::string, TReported> reports;
  for (const std::string& line : test::Lines(output)) {
    // FILE:1:COLUMN: WORD
    const size_t first = line.find(':');
    const size_t second = line.find(':', first + 1);
    const size_t third = line.find(':', second + 1);
    if (third == std::string::npos) continue;
    TReported& report = reports[line.substr(0, first)];
    const std::string word = line.substr(third + 2);
    report.words.insert(word);
    if (word == "wrod") report.wrodColumns.push_back(std::stoi(line.substr(second + 1, third - second - 1)));
  }
  return reports;
}

std::map<std::string, TReported> CheckShapes(const test::TempDir& dir, const std::vector<TShape>& shapes, int repeats) {
  for (const TShape& shape : shapes)
    test::WriteFile(dir.File(shape.name),
                    shape.prefix + test::Repeat(shape.unit, static_cast<size_t>(repeats)) + " wrod\n");
  const test::TRun run = test::RunCommand("cd " + test::Quoted(dir.Path().string()) + " && " +
                                              test::Quoted(test::Program()) + " --max-file-size 0 --jobs 2 *.*",
                                          dir.Path().string() + "/..");
  EXPECT_LE(run.status, 1) << run.err;
  return Reports(run.out);
}

// The shapes whose last word is not checked: it stands in code (a tag, a
// template's expression, a command substitution, a SQL statement after
// brackets that name nothing), is a plain YAML scalar (data, not prose) or is
// the info string of a Markdown fence (a line opening with three or more
// backticks).
const std::set<std::string> kLastWordUnchecked = {
    "open-tags.html",         "jsx-elements.jsx", "md-tags.md",     "ts-templates.ts",
    "shell-substitutions.sh", "md-backticks.md",  "yaml-flow.yaml", "sql-brackets.sql",
};

TEST(PathologicalLines, LongRepeatsReportWhatShortOnesReport) {
  const std::vector<TShape> shapes = Shapes();
  ASSERT_GE(shapes.size(), 30u);
  test::TempDir shortDir, longDir;
  const auto few = CheckShapes(shortDir, shapes, 3);
  constexpr int kMany = 4001;  // odd, as 3 is: a quote left open either way
  const auto many = CheckShapes(longDir, shapes, kMany);
  for (const TShape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const auto small = few.find(shape.name);
    const auto large = many.find(shape.name);
    const std::set<std::string> none;
    EXPECT_EQ(large == many.end() ? none : large->second.words, small == few.end() ? none : small->second.words);
    if (kLastWordUnchecked.count(shape.name)) continue;
    const int column = static_cast<int>(shape.prefix.size() + shape.unit.size() * kMany) + 2;
    ASSERT_NE(large, many.end());
    EXPECT_EQ(large->second.wrodColumns, std::vector<int>{column});
  }
}

}  // namespace
}  // namespace qm
