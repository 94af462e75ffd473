/*
 * Builds one instance of every lexer the program offers and owns them in a fixed order, with the
 * multi-lexer first. The multi-lexer takes the HTML lexer as its default and gets one scheme per
 * kSchemes entry, each naming a lexer by its position in that order. The Markdown lexer is handed
 * a finder that captures this set and looks lexers up by language name. Find is a linear search by
 * name, and destruction removes the multi-lexer before the rest.
 */
#include "lexers/LexerSet.h"

#include "lexers/SynAsmSyn.h"
#include "lexers/SynBatSyn.h"
#include "lexers/SynCMakeSyn.h"
#include "lexers/SynCSharpSyn.h"
#include "lexers/SynCobolSyn.h"
#include "lexers/SynCppSyn.h"
#include "lexers/SynCssSyn.h"
#include "lexers/SynDfmSyn.h"
#include "lexers/SynDockerfileSyn.h"
#include "lexers/SynEiffelSyn.h"
#include "lexers/SynFortranSyn.h"
#include "lexers/SynFoxproSyn.h"
#include "lexers/SynGoSyn.h"
#include "lexers/SynHTMLSyn.h"
#include "lexers/SynInnoSyn.h"
#include "lexers/SynJScriptSyn.h"
#include "lexers/SynJavaSyn.h"
#include "lexers/SynJsonSyn.h"
#include "lexers/SynKotlinSyn.h"
#include "lexers/SynLuaSyn.h"
#include "lexers/SynMakefileSyn.h"
#include "lexers/SynMarkdownSyn.h"
#include "lexers/SynMultiSyn.h"
#include "lexers/SynPHPSyn.h"
#include "lexers/SynPasSyn.h"
#include "lexers/SynPerlSyn.h"
#include "lexers/SynPythonSyn.h"
#include "lexers/SynRubySyn.h"
#include "lexers/SynRustSyn.h"
#include "lexers/SynShellSyn.h"
#include "lexers/SynSqlSyn.h"
#include "lexers/SynSwiftSyn.h"
#include "lexers/SynTomlSyn.h"
#include "lexers/SynTypeScriptSyn.h"
#include "lexers/SynVBSyn.h"
#include "lexers/SynXMLSyn.h"
#include "lexers/SynYamlSyn.h"

namespace qm {

namespace {

struct SchemeSetup {
  // An index into lexers_ as filled in the constructor, so reordering the push_back calls changes
  // which lexer each entry names.
  int lexerPosition;  // in the set
  const char16_t* startExpr;
  const char16_t* endExpr;
};

// Markup islands: XML, style sheets, scripts and PHP blocks. Perl, Python and
// Ruby are schemes without expressions, which never open.
// clang-format off
constexpr SchemeSetup kSchemes[] = {
    {2, u"<xml.*>", u"</xml>"},       {3, u"<style.*>", u"</style>"}, {4, u"<script.*>", u"</script>"},
    {5, u"<\\?php", u"\\?>"},          {6, nullptr, nullptr},          {7, nullptr, nullptr},
    {8, nullptr, nullptr},
};
// clang-format on

}  // namespace

TLexerSet::TLexerSet() {
  auto multi = std::make_unique<TSynMultiSyn>();
  // The raw pointer is taken before the unique_ptr moves into lexers_, and it stays valid while
  // the vector owns the object.
  multi_ = multi.get();
  // Position 0 is the multi-lexer; positions 1 to 8 are HTML, XML, CSS, JavaScript, PHP, Perl,
  // Python and Ruby, which is the order At(1) and kSchemes rely on.
  lexers_.push_back(std::move(multi));
  lexers_.push_back(std::make_unique<TSynHTMLSyn>());
  lexers_.push_back(std::make_unique<TSynXMLSyn>());
  lexers_.push_back(std::make_unique<TSynCssSyn>());
  lexers_.push_back(std::make_unique<TSynJScriptSyn>());
  lexers_.push_back(std::make_unique<TSynPHPSyn>());
  lexers_.push_back(std::make_unique<TSynPerlSyn>());
  lexers_.push_back(std::make_unique<TSynPythonSyn>());
  lexers_.push_back(std::make_unique<TSynRubySyn>());
  lexers_.push_back(std::make_unique<TSynAsmSyn>());
  lexers_.push_back(std::make_unique<TSynCppSyn>());
  lexers_.push_back(std::make_unique<TSynCSSyn>());
  lexers_.push_back(std::make_unique<TSynPasSyn>());
  lexers_.push_back(std::make_unique<TSynDfmSyn>());
  lexers_.push_back(std::make_unique<TSynFortranSyn>());
  lexers_.push_back(std::make_unique<TSynCobolSyn>());
  lexers_.push_back(std::make_unique<TSynEiffelSyn>());
  lexers_.push_back(std::make_unique<TSynFoxproSyn>());
  lexers_.push_back(std::make_unique<TSynJavaSyn>());
  lexers_.push_back(std::make_unique<TSynVBSyn>());
  lexers_.push_back(std::make_unique<TSynBatSyn>());
  lexers_.push_back(std::make_unique<TSynInnoSyn>());
  lexers_.push_back(std::make_unique<TSynRustSyn>());
  lexers_.push_back(std::make_unique<TSynGoSyn>());
  lexers_.push_back(std::make_unique<TSynTypeScriptSyn>());
  lexers_.push_back(std::make_unique<TSynTsxSyn>());
  lexers_.push_back(std::make_unique<TSynJsxSyn>());
  lexers_.push_back(std::make_unique<TSynKotlinSyn>());
  lexers_.push_back(std::make_unique<TSynSwiftSyn>());
  lexers_.push_back(std::make_unique<TSynLuaSyn>());
  lexers_.push_back(std::make_unique<TSynSqlSyn>());
  lexers_.push_back(std::make_unique<TSynShellSyn>());
  lexers_.push_back(std::make_unique<TSynMakefileSyn>());
  lexers_.push_back(std::make_unique<TSynDockerfileSyn>());
  lexers_.push_back(std::make_unique<TSynCMakeSyn>());
  lexers_.push_back(std::make_unique<TSynMarkdownSyn>());
  lexers_.push_back(std::make_unique<TSynYamlSyn>());
  lexers_.push_back(std::make_unique<TSynTomlSyn>());
  lexers_.push_back(std::make_unique<TSynJsonSyn>());

  // At(1) is the HTML lexer, so text outside every scheme is lexed as HTML.
  multi_->SetDefaultHighlighter(At(1));
  for (const auto& setup : kSchemes) {
    TScheme& scheme = multi_->Schemes().Add();
    scheme.SetHighlighter(At(setup.lexerPosition));
    // An entry without expressions still gets a scheme and its lexer, but no start or end
    // expression, and its case sensitivity is left unset.
    if (!setup.startExpr) continue;
    // The start and end expressions of markup islands then match regardless of case.
    scheme.SetCaseSensitive(false);
    scheme.SetStartExpr(setup.startExpr);
    scheme.SetEndExpr(setup.endExpr);
  }
  // Fenced code blocks in Markdown are lexed by the lexers of their languages.
  if (auto* markdown = dynamic_cast<TSynMarkdownSyn*>(Find(TSynMarkdownSyn::kLanguageName)))
    markdown->SetLexerFinder([this](std::string_view languageName) { return Find(languageName); });
}

// Resetting front() in the body runs before the member vector destroys its elements, so the other
// lexers still exist while the multi-lexer is torn down.
TLexerSet::~TLexerSet() {
  // The multi-lexer refers to the others: it goes first.
  lexers_.front().reset();
}

TSynCustomHighlighter* TLexerSet::Find(std::string_view languageName) const {
  // The first lexer whose LanguageName equals the argument exactly is returned; an unknown name
  // gives null, and the Markdown finder passes that on.
  for (const auto& lexer : lexers_)
    if (lexer->LanguageName() == languageName) return lexer.get();
  return nullptr;
}

}  // namespace qm
