// SQL lexer.
//
// Special cases:
// - Words are matched without regard to case: reserved words, data types
//   ("DataType") and built-in functions ("Function") come from three tables.
// - "--" opens a line comment; "/* */" block comments run over lines (mode
//   1) and do not nest, so "/*" inside one means nothing.
// - '...' strings run over lines (mode 2) with '' standing for a quote; an
//   "E" or "N" directly before the quote belongs to the string, and E'...'
//   also takes backslash escapes (mode 3).
// - "..." and `...` are quoted names ("QuotedIdentifier", not checked) that
//   run over lines (modes 4 and 5) with a doubled quote standing for one;
//   [...] is one too when its "]" is on the line and it does not start with
//   a digit (so arr[1] stays an index).
// - $tag$ ... $tag$ (and $$ ... $$) bodies are lexed as SQL code, so the
//   comments and strings of a function body are checked: the delimiters are
//   "DollarQuoted" tokens, and bit 3 of the state with a hash of the tag
//   above it marks the lines inside. Comments and strings inside keep that
//   mark. A different tag inside a body opens an inner quote taken as one
//   "DollarQuoted" token up to its closing tag or the line's end.
// - "$" is a name character (Oracle's v$session) except inside a
//   dollar-quoted body, where "$" ends a name so "text$$" closes the body.
// - @name, @@name, :name and $1 are "Variable"s; "::" and ":=" are symbols.
#include "lexers/SynSqlSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kReserved[] = {
    "absolute", "action", "add", "after", "all", "allocate", "alter", "analyze", "and", "any", "are", "as",
    "asc", "assertion", "at", "authorization", "auto_increment", "before", "begin", "between", "both", "break",
    "browse", "by", "call", "cascade", "cascaded", "case", "cast", "catalog", "check", "checkpoint", "close",
    "cluster", "clustered", "collate", "collation", "column", "comment", "commit", "concurrently",
    "connect", "connection", "constraint", "constraints", "continue", "conversion", "copy", "corresponding",
    "create", "cross", "cube", "current", "current_date", "current_role", "current_schema", "current_time",
    "current_timestamp", "current_user", "cursor", "cycle", "database", "databases", "deallocate", "declare",
    "default", "deferrable", "deferred", "delete", "delimiter", "desc", "describe", "deterministic",
    "disable", "distinct", "do", "domain", "drop", "each", "else", "elsif", "enable", "end", "engine",
    "escape", "except", "exception", "exclusive", "exec", "execute", "exists", "exit", "explain",
    "extension", "external", "false", "fetch", "filter", "first", "following", "for", "force", "foreign",
    "found", "from", "full", "function", "global", "go", "goto", "grant", "group", "grouping", "handler",
    "having", "hold", "identity", "if", "ilike", "immediate", "immutable", "in", "increment", "index",
    "inherits", "initially", "inner", "inout", "input", "insensitive", "insert", "instead", "intersect",
    "into", "is", "isnull", "isolation", "join", "key", "language", "last", "lateral", "leading", "leave",
    "left", "level", "like", "limit", "listen", "local", "localtime", "localtimestamp", "lock", "loop",
    "match", "materialized", "merge", "minvalue", "maxvalue", "modify", "natural", "next", "no", "nocheck",
    "none", "not", "nothing", "notify", "notnull", "nowait", "null", "nulls", "of", "off", "offset", "oids",
    "on", "only", "open", "option", "or", "order", "others", "out", "outer", "over", "overlaps", "owned",
    "owner", "partition", "perform", "placing", "plpgsql", "policy", "preceding", "precision", "prepare",
    "preserve", "primary", "print", "prior", "privileges", "procedure", "public", "raise", "range", "read",
    "recursive", "references", "referencing", "refresh", "reindex", "relative", "release", "rename",
    "repeat", "repeatable", "replace", "restrict", "return", "returning", "returns", "revoke", "right",
    "role", "rollback", "rollup", "row", "rows", "rule", "savepoint", "schema", "scroll", "search",
    "security", "select", "sequence", "serializable", "session", "session_user", "set", "setof", "sets",
    "share", "show", "similar", "some", "stable", "start", "statement", "strict", "system_user", "table",
    "tables", "tablespace", "temp", "temporary", "then", "ties", "to", "top", "trailing", "tran",
    "transaction", "trigger", "true", "truncate", "type", "unbounded", "uncommitted", "union", "unique",
    "unknown", "unlisten", "unlogged", "until", "update", "use", "user", "using", "vacuum", "values",
    "variadic", "verbose", "view", "volatile", "when", "where", "while", "window", "with", "within",
    "without", "work", "write", "zone",
};
// clang-format on

// clang-format off
constexpr std::string_view kDataTypes[] = {
    "array", "bigint", "bigserial", "binary", "bit", "blob", "bool", "boolean", "box", "bytea", "char",
    "character", "cidr", "circle", "clob", "date", "datetime", "datetime2", "datetimeoffset", "dec",
    "decimal", "double", "enum", "float", "float4", "float8", "image", "inet", "int", "int2", "int4", "int8",
    "integer", "interval", "json", "jsonb", "line", "long", "longblob", "longtext", "lseg", "macaddr",
    "mediumblob", "mediumint", "mediumtext", "money", "nchar", "nclob", "ntext", "number", "numeric",
    "nvarchar", "nvarchar2", "path", "point", "polygon", "raw", "real", "record", "refcursor", "regclass",
    "rowid", "serial", "serial4", "serial8", "smalldatetime", "smallint", "smallmoney", "smallserial",
    "text", "time", "timestamp", "timestamptz", "timetz", "tinyblob", "tinyint", "tinytext",
    "uniqueidentifier", "unsigned", "uuid", "varbinary", "varchar", "varchar2", "varying", "void", "xml",
    "year",
};
// clang-format on

// clang-format off
constexpr std::string_view kFunctions[] = {
    "abs", "array_agg", "array_length", "ascii", "avg", "bit_length", "btrim", "ceil", "ceiling",
    "char_length", "character_length", "charindex", "chr", "coalesce", "concat", "concat_ws", "convert",
    "count", "date_part", "date_trunc", "dateadd", "datediff", "datepart", "dense_rank", "exp", "extract",
    "first_value", "floor", "format", "generate_series", "getdate", "greatest", "ifnull", "initcap",
    "isnull", "json_agg", "json_build_object", "jsonb_build_object", "lag", "last_value", "lead", "least",
    "left", "len", "length", "ln", "log", "lower", "lpad", "ltrim", "max", "md5", "min", "mod", "now",
    "nullif", "nvl", "octet_length", "overlay", "position", "power", "random", "rank", "regexp_replace",
    "replace", "reverse", "round", "row_number", "rpad", "rtrim", "sign", "sqrt", "stddev", "string_agg",
    "strpos", "substr", "substring", "sum", "sysdate", "to_char", "to_date", "to_number", "to_timestamp",
    "trim", "trunc", "unnest", "upper", "variance",
};
// clang-format on

bool IsNameChar(char16_t ch) { return IsIdentChar(ch) || ch == u'$' || ch >= 128; }
bool IsNumberChar(char16_t ch) { return IsIdentChar(ch) || ch == u'.'; }

}  // namespace

TSynSqlSyn::TSynSqlSyn() : TSynTokenLexer(tkNull) {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkDataType, "DataType", fsBold, 0x800000);
  AddKindAttribute(tkDollarQuoted, "DollarQuoted", 0, 0x808000);
  AddKindAttribute(tkFunction, "Function", 0, 0x800080);
  AddKindAttribute(tkQuotedIdentifier, "QuotedIdentifier");
  AddKindAttribute(tkVariable, "Variable", 0, 0x008080);
  SaveAttributeDefaults();
  SetScanCaseSensitive(false);
  for (std::string_view word : kReserved) keywords_.Add(word, tkKey);
  for (std::string_view word : kDataTypes) keywords_.Add(word, tkDataType);
  for (std::string_view word : kFunctions) keywords_.Add(word, tkFunction);
  SetDefaultFilter("SQL Files (*.sql)|*.sql");
}

void TSynSqlSyn::StartLine(std::u16string_view line, int lineIndex) {
  closeBracket_.Reset();
  TSynTokenLexer::StartLine(line, lineIndex);
}

void TSynSqlSyn::NextToken() {
  if (!StartToken()) return;
  if (Mode() == rsNormal) return Dispatch(Cur());
  if (BreakToken(tkSpace)) return;
  ModeBody();
}

// A construct left open by an earlier line.
void TSynSqlSyn::ModeBody() {
  switch (Mode()) {
    case rsComment:
      kind_ = tkComment;
      if (RunToCloser(u"*/")) SetMode(rsNormal);
      return;
    case rsString: kind_ = tkString; return QuotedBody(u'\'', false, rsString);
    case rsEscapeString: kind_ = tkString; return QuotedBody(u'\'', true, rsEscapeString);
    case rsQuotedName: kind_ = tkQuotedIdentifier; return QuotedBody(u'"', false, rsQuotedName);
    default: kind_ = tkQuotedIdentifier; return QuotedBody(u'`', false, rsBackquotedName);
  }
}

void TSynSqlSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'\'': return OpenQuoted(tkString, rsString);
    case u'"': return OpenQuoted(tkQuotedIdentifier, rsQuotedName);
    case u'`': return OpenQuoted(tkQuotedIdentifier, rsBackquotedName);
    case u'[': return BracketProc();
    case u'$': return DollarProc();
    case u':': return ColonProc();
    case u'-': return MinusProc();
    case u'/': return SlashProc();
    case u'@':
      return TokenTo(tkVariable, RunEnd(ScanText(), run_ + 1, [](char16_t c) { return IsNameChar(c) || c == u'@'; }));
    case u'.':
      if (IsDigit(Ch(run_ + 1))) return NumberProc();
      return Token(tkSymbol, 1);
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return NumberProc();
      if (IsIdentStart(ch) || ch >= 128) return IdentProc();
      return Token(tkSymbol, 1);
  }
}

// At the opening quote: the quote, then the body.
void TSynSqlSyn::OpenQuoted(int kind, uint32_t mode) {
  kind_ = kind;
  const char16_t quote = Cur();
  ++run_;
  QuotedBody(quote, mode == rsEscapeString, mode);
}

// From the scan position to the closing quote (a doubled quote stands for
// one; with escapes a backslash takes the next character too), or to the
// line's end, where the construct stays open in mode.
void TSynSqlSyn::QuotedBody(char16_t quote, bool escapes, uint32_t mode) {
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return SetMode(mode);
    ++run_;
    if (escapes && ch == u'\\') {
      if (!IsLineEnd(Cur())) ++run_;
    } else if (ch == quote) {
      if (Cur() != quote) return SetMode(rsNormal);
      ++run_;
    }
  }
}

// One look ahead serves every "[" before the "]" it finds.
void TSynSqlSyn::BracketProc() {
  const int close = closeBracket_.Find(ScanText(), run_ + 1, u']');
  if (close < 0 || IsDigit(Ch(run_ + 1)) || close == run_ + 1) return Token(tkSymbol, 1);
  TokenTo(tkQuotedIdentifier, close + 1);
}

int TSynSqlSyn::DollarTagEnd(int i) const {
  const int end = IsIdentStart(Ch(i + 1)) ? IdentEnd(ScanText(), i + 1) : i + 1;
  return Ch(end) == u'$' ? end + 1 : -1;
}

// FNV-1a over the tag, folded into the bits above the body mark.
uint32_t TSynSqlSyn::TagHash(int start, int end) const {
  uint32_t hash = 2166136261u;
  for (int i = start; i < end; ++i) hash = (hash ^ Ch(i)) * 16777619u;
  return hash & (0xFFFFFFFFu >> kTagShift);
}

// "$1" is a parameter; "$tag$" opens or closes a dollar-quoted body.
void TSynSqlSyn::DollarProc() {
  if (IsDigit(Ch(run_ + 1))) return TokenTo(tkVariable, IdentEnd(ScanText(), run_ + 1));
  const int end = DollarTagEnd(run_);
  if (end < 0) return Token(tkSymbol, 1);
  const uint32_t hash = TagHash(run_, end);
  TokenTo(tkDollarQuoted, end);
  if ((range_ & kInBody) == 0) {
    range_ = kInBody | hash << kTagShift;
  } else if (range_ >> kTagShift == hash) {
    range_ = rsNormal;
  } else {
    // An inner quote with another tag: through its closing tag on this line.
    const std::u16string_view tag = TokenScanText();
    const size_t close = ScanText().find(tag, static_cast<size_t>(end));
    run_ = close == std::u16string_view::npos ? LineEnd(ScanText(), end) : static_cast<int>(close + tag.size());
  }
}

void TSynSqlSyn::ColonProc() {
  if (Ch(run_ + 1) == u':' || Ch(run_ + 1) == u'=') return Token(tkSymbol, 2);
  if (IsIdentStart(Ch(run_ + 1))) return TokenTo(tkVariable, IdentEnd(ScanText(), run_ + 1));
  Token(tkSymbol, 1);
}

void TSynSqlSyn::MinusProc() {
  if (Ch(run_ + 1) == u'-') return LineEndToken(tkComment);
  Token(tkSymbol, 1);
}

void TSynSqlSyn::SlashProc() {
  if (Ch(run_ + 1) != u'*') return Token(tkSymbol, 1);
  kind_ = tkComment;
  run_ += 2;
  SetMode(rsComment);
  if (RunToCloser(u"*/")) SetMode(rsNormal);
}

// Inside a dollar-quoted body "$" ends a name, so "text$$" closes the body.
void TSynSqlSyn::IdentProc() {
  run_ = (range_ & kInBody) != 0
             ? RunEnd(ScanText(), run_ + 1, [](char16_t ch) { return ch != u'$' && IsNameChar(ch); })
             : RunEnd(ScanText(), run_ + 1, IsNameChar);
  const std::u16string_view word = TokenScanText();
  if (Cur() == u'\'' && word.size() == 1 && (word[0] == u'e' || word[0] == u'n')) {
    kind_ = tkString;
    ++run_;
    const uint32_t mode = word[0] == u'e' ? rsEscapeString : rsString;
    return QuotedBody(u'\'', mode == rsEscapeString, mode);
  }
  kind_ = keywords_.Find(word, tkIdentifier);
}

void TSynSqlSyn::NumberProc() {
  run_ = RunEnd(ScanText(), run_ + 1, IsNumberChar);
  // A sign after an exponent letter: 1e-5, 2E+10.
  while ((Cur() == u'-' || Cur() == u'+') && Ch(run_ - 1) == u'e' && IsDigit(Ch(run_ + 1)))
    run_ = RunEnd(ScanText(), run_ + 1, IsNumberChar);
  kind_ = tkNumber;
}

}  // namespace qm
