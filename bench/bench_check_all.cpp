// The full check (CheckAll) on about 1 MB of real source per language, as
// the window runs it 500 ms after each edit: warm (the same checker again,
// its verdict cache filled) and cold (a fresh checker for a just-opened file).
#include "engine/CheckSettings.h"
#include "engine/DictionaryRegistry.h"
#include "engine/HeadlessSynEdit.h"
#include "engine/SpellChecker.h"
#include "engine/SpellerLibrary.h"
#include "persistence/OptionsStore.h"
#include "streams/MemoryStream.h"

#include "RealFiles.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One benchmark input: the concatenated text and the name it is loaded under.
struct Corpus {
  std::string name;  // a file name whose extension selects the lexer
  std::string bytes;
};

// Joins every real file found for the language, each followed by a newline. The bytes stay empty
// when none is found.
Corpus MakeCorpus(const std::string& language, const std::string& name) {
  Corpus corpus{name, {}};
  for (const auto& path : qm::test::FindRealFiles(qm::test::RealFileSourcesFor(language), 5000, 256 << 10, 1 << 20))
    corpus.bytes += qm::test::ReadWholeFile(path) + "\n";
  return corpus;
}

// The static's initializer runs once per process, so the speller library and dictionaries load
// only for the first benchmark. The registry is read-only.
void EnsureDictionaries() {
  static const bool loaded = [] {
    qm::LoadSpellerLibrary();
    qm::SetRegistryReadOnly(true);
    qm::LoadDictionaries(std::string(QM_BUILD_DATA) + "dictionaries.dat", QM_BUILD_DATA);
    return true;
  }();
  (void)loaded;
}

// Loaded once from a path that does not exist, as the other benches do for the defaults.
const qm::TOptionsList& DefaultOptions() {
  static const qm::TOptionsList options = [] {
    qm::TOptionsList list;
    qm::LoadOptions(list, "/nonexistent/config.dat");
    return list;
  }();
  return options;
}

void Load(qm::TSpellChecker& checker, const Corpus& corpus) {
  qm::TMemoryStream stream;
  stream.WriteString(corpus.bytes);
  // Rewound so LoadFile reads the stream from its first byte.
  stream.SetPosition(0, qm::soBeginning);
  checker.LoadFile(corpus.name, &stream);
  // Options are applied after the file is loaded.
  qm::ApplyCheckOptions(checker.Plugin(), DefaultOptions());
}

void CheckWarm(benchmark::State& state, const Corpus* corpus) {
  EnsureDictionaries();
  qm::THeadlessSynEdit editor;
  qm::TSpellChecker checker(editor);
  Load(checker, *corpus);
  // One untimed run fills the verdict cache, so every timed run is warm.
  checker.Plugin().CheckAll();
  for (auto _ : state) checker.Plugin().CheckAll();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus->bytes.size()));
  // Misprints as counted by the last run.
  state.counters["misprints"] = checker.Plugin().Misprints.Count();
  state.counters["MB"] = static_cast<double>(corpus->bytes.size()) / 1e6;
}

void CheckCold(benchmark::State& state, const Corpus* corpus) {
  EnsureDictionaries();
  // Editor and checker are rebuilt each iteration, so no cache carries over and loading is timed
  // too.
  for (auto _ : state) {
    qm::THeadlessSynEdit editor;
    qm::TSpellChecker checker(editor);
    Load(checker, *corpus);
    checker.Plugin().CheckAll();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus->bytes.size()));
}

// Runs during static initialization, so the benchmarks exist before the benchmark library's main
// reads them.
const bool registered = [] {
  static const std::pair<const char*, const char*> languages[] = {
      {"CandCPlusPlus", "corpus.h"}, {"Python", "corpus.py"}, {"HTML", "corpus.html"}, {"XML", "corpus.xml"}};
  // Static so the Corpus pointers handed to the benchmarks outlive the lambda. unique_ptr keeps
  // each address fixed as the vector grows.
  static std::vector<std::unique_ptr<Corpus>> corpora;
  for (const auto& [language, name] : languages) {
    auto corpus = std::make_unique<Corpus>(MakeCorpus(language, name));
    // A language with no real files here gets no benchmark.
    if (corpus->bytes.empty()) continue;
    benchmark::RegisterBenchmark((std::string("BM_CheckAll/") + language).c_str(), CheckWarm, corpus.get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_CheckAllCold/") + language).c_str(), CheckCold, corpus.get())
        ->Unit(benchmark::kMillisecond);
    corpora.push_back(std::move(corpus));
  }
  return true;
}();

}  // namespace
