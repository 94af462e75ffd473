/*
 * Lexes HTML one line at a time with a state machine kept in range_: prose text, a tag name after
 * "<" (rsKey), attributes (rsParam), a value after "=", single- or double-quoted values, comments,
 * and a pending character reference (rsAmpersand). NextToken calls Step, which picks a step by
 * state. A step either consumes a token or only changes state, in which case NextToken runs
 * another round in the new state. A text token stops just before a complete reference, so the
 * reference gets its own "EscapeAmpersand" token, and entityIndex_ carries a named reference found
 * ahead to ReferenceStep. A comment or quoted value still open at a line's end leaves its state in
 * range_, and later steps continue it.
 */
#include "lexers/SynHTMLSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// Named character references, compared in this order with the lower-cased
// line; entries with capitals therefore never match.
// clang-format off
constexpr std::array<std::u16string_view, TSynHTMLSyn::kReferenceCount> kReferences = {
  u"&Alpha;", u"&Beta;", u"&Gamma;", u"&Delta;", u"&Epsilon;", u"&Zeta;", u"&Eta;", u"&Theta;", u"&Iota;",
  u"&Kappa;", u"&Lambda;", u"&Mu;", u"&Nu;", u"&Xi;", u"&Omicron;", u"&Pi;", u"&Rho;", u"&Sigma;", u"&Tau;",
  u"&Upsilon;", u"&Phi;", u"&Chi;", u"&Psi;", u"&Omega;", u"&alpha;", u"&beta;", u"&gamma;", u"&delta;",
  u"&epsilon;", u"&zeta;", u"&eta;", u"&theta;", u"&iota;", u"&kappa;", u"&lambda;", u"&mu;", u"&nu;", u"&xi;",
  u"&omicron;", u"&pi;", u"&rho;", u"&sigmaf;", u"&sigma;", u"&tau;", u"&upsilon;", u"&phi;", u"&chi;", u"&psi;",
  u"&omega;", u"&thetasym;", u"&upsih;", u"&piv;", u"&bull;", u"&hellip;", u"&prime;", u"&Prime;", u"&oline;",
  u"&frasl;", u"&weierp;", u"&image;", u"&real;", u"&trade;", u"&alefsym;", u"&larr;", u"&uarr;", u"&rarr;",
  u"&darr;", u"&harr;", u"&crarr;", u"&lArr;", u"&uArr;", u"&rArr;", u"&dArr;", u"&hArr;", u"&forall;", u"&part;",
  u"&exist;", u"&empty;", u"&nabla;", u"&isin;", u"&notin;", u"&ni;", u"&prod;", u"&sum;", u"&minus;", u"&lowast;",
  u"&radic;", u"&prop;", u"&infin;", u"&ang;", u"&and;", u"&or;", u"&cap;", u"&cup;", u"&int;", u"&there4;",
  u"&sim;", u"&cong;", u"&asymp;", u"&ne;", u"&equiv;", u"&le;", u"&ge;", u"&sub;", u"&sup;", u"&nsub;", u"&sube;",
  u"&supe;", u"&oplus;", u"&otimes;", u"&perp;", u"&sdot;", u"&lceil;", u"&rceil;", u"&lfloor;", u"&rfloor;",
  u"&lang;", u"&rang;", u"&loz;", u"&spades;", u"&clubs;", u"&hearts;", u"&diams;", u"&lsquo;", u"&rsquo;",
  u"&sbquo;", u"&ldquo;", u"&rdquo;", u"&bdquo;", u"&dagger;", u"&Dagger;", u"&permil;", u"&lsaquo;", u"&rsaquo;",
  u"&quot;", u"&amp;", u"&lt;", u"&gt;", u"&ndash;", u"&mdash;", u"&nbsp;", u"&thinsp;", u"&ensp;", u"&emsp;",
  u"&iexcl;", u"&cent;", u"&pound;", u"&curren;", u"&yen;", u"&brvbar;", u"&brkbar;", u"&sect;", u"&uml;", u"&die;",
  u"&copy;", u"&ordf;", u"&laquo;", u"&not;", u"&shy;", u"&reg;", u"&macr;", u"&hibar;", u"&deg;", u"&plusmn;",
  u"&sup2;", u"&sup3;", u"&acute;", u"&micro;", u"&para;", u"&middot;", u"&cedil;", u"&sup1;", u"&ordm;", u"&raquo;",
  u"&frac14;", u"&frac12;", u"&frac34;", u"&iquest;", u"&Agrave;", u"&Aacute;", u"&Acirc;", u"&Atilde;", u"&Auml;",
  u"&Aring;", u"&AElig;", u"&Ccedil;", u"&Egrave;", u"&Eacute;", u"&Ecirc;", u"&Euml;", u"&Igrave;", u"&Iacute;",
  u"&Icirc;", u"&Iuml;", u"&ETH;", u"&Ntilde;", u"&Ograve;", u"&Oacute;", u"&Ocirc;", u"&Otilde;", u"&Ouml;",
  u"&times;", u"&Oslash;", u"&Ugrave;", u"&Uacute;", u"&Ucirc;", u"&Uuml;", u"&Yacute;", u"&THORN;", u"&szlig;",
  u"&agrave;", u"&aacute;", u"&acirc;", u"&atilde;", u"&auml;", u"&aring;", u"&aelig;", u"&ccedil;", u"&egrave;",
  u"&eacute;", u"&ecirc;", u"&euml;", u"&igrave;", u"&iacute;", u"&icirc;", u"&iuml;", u"&eth;", u"&ntilde;",
  u"&ograve;", u"&oacute;", u"&ocirc;", u"&otilde;", u"&ouml;", u"&divide;", u"&oslash;", u"&ugrave;", u"&uacute;",
  u"&ucirc;", u"&uuml;", u"&yacute;", u"&thorn;", u"&yuml;", u"&euro;", u"&OElig;", u"&oelig;", u"&scaron;",
  u"&Scaron;", u"&fnof;", u"&circ;"
};
// clang-format on

// Element names of HTML 4.01 and the common HTML5 sectioning and media
// elements, the closing forms of those that have an end tag, and "!doctype".
// clang-format off
constexpr std::array<std::string_view, TSynHTMLSyn::kTagCount> kTags = {
  "!doctype", "a", "abbr", "acronym", "address", "applet", "area", "article", "aside", "audio", "b", "base",
  "basefont", "bdo", "big", "blockquote", "body", "br", "button", "canvas", "caption", "center", "cite", "code",
  "col", "colgroup", "dd", "del", "details", "dfn", "dir", "div", "dl", "dt", "em", "fieldset", "figcaption",
  "figure", "font", "footer", "form", "frame", "frameset", "h1", "h2", "h3", "h4", "h5", "h6", "head", "header",
  "hr", "html", "i", "iframe", "img", "input", "ins", "isindex", "kbd", "label", "legend", "li", "link", "main",
  "map", "mark", "menu", "meta", "nav", "noframes", "noscript", "object", "ol", "optgroup", "option", "p", "param",
  "pre", "q", "s", "samp", "script", "section", "select", "small", "source", "span", "strike", "strong", "style",
  "sub", "summary", "sup", "table", "tbody", "td", "textarea", "tfoot", "th", "thead", "title", "tr", "tt", "u",
  "ul", "var", "video", "wbr", "/a", "/abbr", "/acronym", "/address", "/applet", "/article", "/aside", "/audio",
  "/b", "/bdo", "/big", "/blockquote", "/body", "/button", "/canvas", "/caption", "/center", "/cite", "/code",
  "/colgroup", "/dd", "/del", "/details", "/dfn", "/dir", "/div", "/dl", "/dt", "/em", "/fieldset", "/figcaption",
  "/figure", "/font", "/footer", "/form", "/frameset", "/h1", "/h2", "/h3", "/h4", "/h5", "/h6", "/head", "/header",
  "/html", "/i", "/iframe", "/ins", "/kbd", "/label", "/legend", "/li", "/main", "/map", "/mark", "/menu", "/nav",
  "/noframes", "/noscript", "/object", "/ol", "/optgroup", "/option", "/p", "/pre", "/q", "/s", "/samp", "/script",
  "/section", "/select", "/small", "/span", "/strike", "/strong", "/style", "/sub", "/summary", "/sup", "/table",
  "/tbody", "/td", "/textarea", "/tfoot", "/th", "/thead", "/title", "/tr", "/tt", "/u", "/ul", "/var", "/video"
};
// clang-format on

}  // namespace

// These hand out the internal tables, whose sizes are fixed by the class's count constants, so an
// added entry must also raise the matching count or the initializer no longer compiles.
const std::array<std::u16string_view, TSynHTMLSyn::kReferenceCount>& TSynHTMLSyn::References() { return kReferences; }
const std::array<std::string_view, TSynHTMLSyn::kTagCount>& TSynHTMLSyn::TagNames() { return kTags; }

TSynHTMLSyn::TSynHTMLSyn() : TSynTokenLexer(tkNull) {
  // Because scanning ignores case, tag lookup and reference matching both see a lower-cased copy
  // of the line.
  SetScanCaseSensitive(false);
  SetDefaultFilter("HTML Documents (*.htm;*.html)|*.htm;*.html");
  AddKindAttribute(tkAmpersand, "EscapeAmpersand", 0, 0x00008000);  // green (BGR)
  AddKindAttribute(tkComment, "Comment", fsItalic, 0x00808080);     // grey
  AddKindAttribute(tkIdentifier, "Identifier");
  AddKindAttribute(tkKey, "ReservedWord", fsBold, 0x00800000);  // navy
  AddKindAttribute(tkSpace, "Space");
  AddKindAttribute(tkSymbol, "Symbol");
  AddKindAttribute(tkText, "Text");
  AddKindAttribute(tkUndefKey, "UnknownWord", fsBold, 0x00FF0000);  // blue
  AddKindAttribute(tkValue, "Value", 0, 0x00800080);                // purple
  SetRoleKinds(tkComment, tkIdentifier, tkKey, -1, tkSpace, tkSymbol);
  SaveAttributeDefaults();
  // Every tag, in its opening or closing form, is tkKey; any other word in tag-name position
  // becomes tkUndefKey in WordStep.
  for (std::string_view tag : kTags) tags_.Add(tag, tkKey);
  // The first line starts in prose text, outside any tag.
  range_ = rsText;
}

void TSynHTMLSyn::StartLine(std::u16string_view line, int lineIndex) {
  entityIndex_ = -1;  // a reference found ahead belongs to its own line
  TSynCustomHighlighter::StartLine(line, lineIndex);
}

void TSynHTMLSyn::NextToken() {
  // The token starts here, and each round's progress is measured against this position.
  tokenPos_ = run_;
  // A step that consumes nothing has moved to a state whose step consumes
  // (at most three rounds: a state-0 start without a reference, then the text
  // step finding one ahead, then the reference). The bound only guards
  // against a future change breaking that.
  for (int round = 0; round < 4; ++round) {
    Step();
    // A step that only changed state leaves run_ at tokenPos_, so the loop tries again; at the
    // line's end an empty token is accepted.
    if (run_ > tokenPos_ || AtLineEnd()) return;
  }
  // Last resort: one character of text, so the scan always advances.
  kind_ = tkText;
  ++run_;
}

void TSynHTMLSyn::Step() {
  switch (range_) {
    case rsComment: return CommentStep();
    case rsText: return TextStep();
    case rsQuoteValue:
    case rsDoubleQuoteValue:
      // A quoted value left open earlier resumes here; at a line break Dispatch emits the break
      // token and the quote state is kept.
      if (!AtBreak()) return QuotedValueStep();
      return Dispatch();
    default: return Dispatch();
  }
}

void TSynHTMLSyn::Dispatch() {
  const char16_t ch = Cur();
  switch (ch) {
    // Character 0 marks the line's end.
    case 0: return EndLineToken();
    case 10:
    case 13: return Token(tkSpace, 1);
    case u'"':
    case u'\'': return QuotedValueStep();
    case u'&': return ReferenceStep();
    case u'<': return LessThanStep();
    // "=" leads to a value, while ">" closes the tag and returns to text.
    case u'=': return SymbolStep(rsValue);
    case u'>': return SymbolStep(rsText);
    default:
      if (ch <= 32) return SpaceStep();
      return WordStep();
  }
}

// The character and the following blanks; a tab always starts a new token.
void TSynHTMLSyn::SpaceStep() {
  kind_ = tkSpace;
  ++run_;
  for (char16_t ch = Cur(); ch != 0 && ch <= 32 && ch != 9 && ch != 10 && ch != 13; ch = Cur()) ++run_;
}

void TSynHTMLSyn::SymbolStep(TRangeState next) {
  kind_ = tkSymbol;
  ++run_;
  range_ = next;
}

void TSynHTMLSyn::LessThanStep() {
  // "<!--" becomes one four-character comment token; the body is scanned by later CommentStep
  // calls.
  if (Ch(run_ + 1) == u'!' && Ch(run_ + 2) == u'-' && Ch(run_ + 3) == u'-') {
    kind_ = tkComment;
    run_ += 4;
    range_ = rsComment;
  } else {
    SymbolStep(rsKey);
  }
}

void TSynHTMLSyn::WordStep() {
  const int start = run_;
  switch (range_) {
    case rsKey:
      // The tag name; may be empty, then only the state changes.
      while (IsIdentifierChar(Cur()) || Cur() == u'!' || Cur() == u'/') ++run_;
      // Names missing from the table, the empty one included, become tkUndefKey.
      kind_ = tags_.Find(ScanText().substr(start, run_ - start), tkUndefKey);
      range_ = rsParam;
      return;
    case rsValue:
      // An unquoted value.
      ++run_;
      for (char16_t ch = Cur(); ch > 32 && ch != u'>'; ch = Cur()) ++run_;
      kind_ = tkValue;
      range_ = rsParam;
      return;
    default:
      // An attribute name.
      ++run_;
      for (char16_t ch = Cur(); ch > 32 && ch != u'"' && ch != u'=' && ch != u'>'; ch = Cur()) ++run_;
      kind_ = tkIdentifier;
      return;
  }
}

void TSynHTMLSyn::QuotedValueStep() {
  char16_t quote;
  // The two quote states continue a value opened in an earlier token or line; otherwise the quote
  // at the cursor opens a new one.
  if (range_ == rsQuoteValue) {
    quote = u'\'';
  } else if (range_ == rsDoubleQuoteValue) {
    quote = u'"';
  } else {
    quote = Cur();
    // A quote that does not follow "=" is read as a word by WordStep.
    if (range_ != rsValue) return WordStep();
    range_ = quote == u'"' ? rsDoubleQuoteValue : rsQuoteValue;
    ++run_;
  }
  kind_ = tkValue;
  while (!AtBreak() && Cur() != quote) ++run_;
  // Without its closing quote the value stays open, so range_ keeps the quote state for the next
  // line.
  if (Cur() == quote) {
    ++run_;
    range_ = rsParam;
  }
}

void TSynHTMLSyn::CommentStep() {
  // A line break inside a comment goes to Dispatch, which emits the break while range_ stays
  // rsComment.
  if (AtBreak()) return Dispatch();
  kind_ = tkComment;
  for (; !AtBreak(); ++run_) {
    // The two dashes are read backwards from ">", so they may lie in an earlier token of the line,
    // such as the opening "<!--" itself.
    if (Cur() == u'>' && Ch(run_ - 1) == u'-' && Ch(run_ - 2) == u'-') {
      ++run_;
      range_ = rsText;
      return;
    }
  }
}

// As in HTML, a "<" followed by a blank, a digit, "=" or the line's end
// cannot open a tag: it is text ("version < 1.3.4", "a <= b"), so the text up
// to the next ">" stays prose.
bool TSynHTMLSyn::OpensTag(int pos) const {
  const char16_t next = Ch(pos + 1);
  return next > 32 && !IsDigit(next) && next != u'=';
}

void TSynHTMLSyn::TextStep() {
  // At a control character or a "<" that opens a tag, Dispatch takes over: it emits the line end,
  // or "<" as a symbol that enters rsKey.
  if (Cur() < 32 || (Cur() == u'<' && OpensTag(run_))) return Dispatch();
  kind_ = tkText;
  for (char16_t ch = Cur(); ch >= 32 && (ch != u'<' || !OpensTag(run_)); ch = Cur()) {
    // A complete reference ends the text token just before its "&"; if the "&" is at the token's
    // start, the token is empty and NextToken runs the reference step at once.
    if (ch == u'&') {
      if (Ch(run_ + 1) == u'#') {
        // Example: "&#38;" at position 0 gives end 4, where ";" sits, so the reference is
        // complete.
        const int end = NumericReferenceEnd(run_);
        if (Ch(end) == u';') {
          range_ = rsAmpersand;  // the reference is the next token
        } else {
          run_ = end;  // an incomplete reference is text, and ends this token
        }
        return;
      }
      const int index = ReferenceAt(run_);
      if (index >= 0) {
        // The index is remembered so that ReferenceStep need not search the table again.
        entityIndex_ = index;
        range_ = rsAmpersand;
        return;
      }
    }
    ++run_;
  }
}

void TSynHTMLSyn::ReferenceStep() {
  switch (range_) {
    case rsAmpersand:
      // A named reference found ahead by TextStep is taken at its full length, ";" included.
      if (entityIndex_ >= 0 && entityIndex_ < kReferenceCount && ReferenceMatches(entityIndex_, run_)) {
        kind_ = tkAmpersand;
        run_ += static_cast<int>(kReferences[static_cast<size_t>(entityIndex_)].size());
      } else if (Ch(run_ + 1) == u'#') {
        run_ = NumericReferenceEnd(run_);
        if (Cur() == u';') {
          ++run_;
          kind_ = tkAmpersand;
        } else {
          kind_ = tkText;
        }
      }
      // Whatever matched, the remembered index is cleared and the state returns to text.
      entityIndex_ = -1;
      range_ = rsText;
      return;
    case rsKey:
      // "<&": the "&" is text.
      kind_ = tkText;
      ++run_;
      range_ = rsText;
      return;
    // In attribute or value position, "&" starts an ordinary word.
    default: return WordStep();
  }
}

bool TSynHTMLSyn::AtBreak() const {
  const char16_t ch = Cur();
  return ch == 0 || ch == 10 || ch == 13;
}

// Returns the first position after the digits; "&#x;" at pos gives pos + 3, and "&#;" gives pos +
// 2.
int TSynHTMLSyn::NumericReferenceEnd(int pos) const {
  int i = pos + 2;      // past "&#"
  if (Ch(i) == u'x') {  // the scan copy is lower case, so "X" too
    for (++i; IsHexDigit(Ch(i)); ++i) {
    }
  } else {
    for (; IsDigit(Ch(i)); ++i) {
    }
  }
  return i;
}

bool TSynHTMLSyn::ReferenceMatches(int index, int pos) const {
  const std::u16string_view entry = kReferences[static_cast<size_t>(index)];
  // A prefix test on the lower-cased text from pos, so the entry's closing ";" must be present to
  // match.
  return ScanText().substr(static_cast<size_t>(pos)).starts_with(entry);
}

int TSynHTMLSyn::ReferenceAt(int pos) const {
  const char16_t first = Ch(pos + 1);
  // The character after "&" in each entry is compared first as a quick filter, and the first entry
  // in table order that matches wins.
  for (int i = 0; i < kReferenceCount; ++i) {
    if (kReferences[static_cast<size_t>(i)][1] == first && ReferenceMatches(i, pos)) return i;
  }
  return -1;
}

}  // namespace qm
