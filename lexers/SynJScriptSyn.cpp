// JavaScript lexer.
//
// Design notes:
// - A string ends at the first quote (of its own kind) whose previous
//   character is not a backslash. So a string whose last character is an
//   escaped backslash ("C:\\") does not end at its quote and runs to the end
//   of the line. Strings never continue on the next line; three double (or
//   single) quotes are taken together before the scan for the end begins.
// - There is no regular-expression literal: "/" is a symbol, "//" and "/*"
//   always open comments.
// - Characters no rule claims ("$", "@", "#", backslash, backquote, codes
//   above 126) are one-character tokens shown as "Identifier".
#include "lexers/SynJScriptSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kReserved[] = {
    "break", "case", "catch", "class", "const", "continue", "debugger", "default", "delete", "do", "else",
    "enum", "export", "extends", "false", "finally", "for", "function", "if", "implements", "import", "in",
    "instanceof", "interface", "let", "new", "null", "package", "private", "protected", "public", "return",
    "static", "super", "switch", "this", "throw", "true", "try", "typeof", "var", "void", "while", "with",
    "yield", "await", "abstract", "boolean", "byte", "char", "double", "final", "float", "goto", "int", "long",
    "native", "short", "synchronized", "throws", "transient", "volatile"
};
// clang-format on

// clang-format off
constexpr std::string_view kNonReserved[] = {
    "Array", "Boolean", "Date", "Error", "EvalError", "Function", "Infinity", "JSON", "Math", "NaN", "Number",
    "Object", "RangeError", "ReferenceError", "RegExp", "String", "SyntaxError", "TypeError", "URIError",
    "undefined", "arguments", "decodeURI", "decodeURIComponent", "encodeURI", "encodeURIComponent", "escape",
    "eval", "isFinite", "isNaN", "parseFloat", "parseInt", "unescape", "Map", "Set", "WeakMap", "WeakSet",
    "Promise", "Proxy", "Reflect", "Symbol", "ArrayBuffer", "DataView", "Int8Array", "Uint8Array",
    "Uint8ClampedArray", "Int16Array", "Uint16Array", "Int32Array", "Uint32Array", "Float32Array",
    "Float64Array", "BigInt", "Intl", "globalThis", "of", "get", "set", "async", "from", "constructor",
    "prototype", "length", "toString", "valueOf", "hasOwnProperty", "isPrototypeOf", "propertyIsEnumerable",
    "toLocaleString", "apply", "call", "bind", "window", "document", "navigator", "location", "history",
    "screen", "frames", "parent", "top", "self", "opener", "alert", "confirm", "prompt", "open", "close",
    "print", "focus", "blur", "setTimeout", "setInterval", "clearTimeout", "clearInterval",
    "requestAnimationFrame", "cancelAnimationFrame", "console", "localStorage", "sessionStorage",
    "XMLHttpRequest", "fetch", "Image", "Option", "Event", "CustomEvent", "Element", "HTMLElement", "Node",
    "NodeList", "addEventListener", "removeEventListener", "dispatchEvent", "getElementById",
    "getElementsByTagName", "getElementsByClassName", "getElementsByName", "querySelector", "querySelectorAll",
    "createElement", "createTextNode", "appendChild", "removeChild", "getAttribute", "setAttribute",
    "innerHTML", "outerHTML", "innerText", "textContent", "className", "classList", "style", "value", "checked",
    "disabled", "selected", "src", "href", "write", "writeln", "body", "head", "title", "cookie", "domain",
    "referrer", "URL", "forms", "images", "links", "anchors", "abs", "acos", "asin", "atan", "atan2", "ceil",
    "cos", "exp", "floor", "log", "max", "min", "pow", "random", "round", "sin", "sqrt", "tan", "E", "LN10",
    "LN2", "LOG10E", "LOG2E", "PI", "SQRT1_2", "SQRT2", "charAt", "charCodeAt", "fromCharCode", "concat",
    "indexOf", "lastIndexOf", "match", "replace", "search", "slice", "split", "substr", "substring",
    "toLowerCase", "toUpperCase", "trim", "join", "pop", "push", "reverse", "shift", "sort", "splice",
    "unshift", "forEach", "map", "filter", "reduce", "some", "every", "keys", "values", "entries", "isArray",
    "getDate", "getDay", "getFullYear", "getHours", "getMinutes", "getMonth", "getSeconds", "getTime",
    "getTimezoneOffset", "setDate", "setFullYear", "setHours", "setMinutes", "setMonth", "setSeconds",
    "setTime", "toDateString", "toISOString", "toUTCString", "parse", "stringify", "now", "test", "exec", "then"
};
// clang-format on

// clang-format off
constexpr std::string_view kEvents[] = {
    "onabort", "onafterprint", "onanimationend", "onanimationiteration", "onanimationstart", "onbeforeinput",
    "onbeforeprint", "onbeforeunload", "onblur", "oncanplay", "oncanplaythrough", "onchange", "onclick",
    "oncompositionend", "oncompositionstart", "oncompositionupdate", "oncontextmenu", "oncopy", "oncut",
    "ondblclick", "ondrag", "ondragend", "ondragenter", "ondragleave", "ondragover", "ondragstart", "ondrop",
    "ondurationchange", "onemptied", "onended", "onerror", "onfocus", "onfocusin", "onfocusout",
    "onfullscreenchange", "onfullscreenerror", "ongotpointercapture", "onhashchange", "oninput", "oninvalid",
    "onkeydown", "onkeypress", "onkeyup", "onload", "onloadeddata", "onloadedmetadata", "onloadstart",
    "onlostpointercapture", "onmessage", "onmousedown", "onmouseenter", "onmouseleave", "onmousemove",
    "onmouseout", "onmouseover", "onmouseup", "onmousewheel", "onoffline", "ononline", "onpagehide",
    "onpageshow", "onpaste", "onpause", "onplay", "onplaying", "onpointercancel", "onpointerdown",
    "onpointerenter", "onpointerleave", "onpointermove", "onpointerout", "onpointerover", "onpointerup",
    "onpopstate", "onprogress", "onratechange", "onreadystatechange", "onreset", "onresize", "onscroll",
    "onsearch", "onseeked", "onseeking", "onselect", "onselectionchange", "onselectstart", "onstalled",
    "onstorage", "onsubmit", "onsuspend", "ontimeupdate", "ontoggle", "ontouchcancel", "ontouchend",
    "ontouchmove", "ontouchstart", "ontransitionend", "onunload", "onvisibilitychange", "onvolumechange",
    "onwaiting", "onwheel"
};
// clang-format on

}  // namespace

// The spans view the file's constexpr arrays, which live for the whole program, so a caller may
// keep them.
std::span<const std::string_view> TSynJScriptSyn::ReservedWords() { return kReserved; }
std::span<const std::string_view> TSynJScriptSyn::NonReservedKeywords() { return kNonReserved; }
std::span<const std::string_view> TSynJScriptSyn::Events() { return kEvents; }

// Every attribute is added before SaveAttributeDefaults, so the looks set here are what IsDefault
// later compares with.
TSynJScriptSyn::TSynJScriptSyn() {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkNonReservedKey, "NonreservedKeyword");
  AddKindAttribute(tkEvent, "Event", fsBold);
  ShowKindAs(tkUnknown, tkIdentifier);
  SaveAttributeDefaults();

  // One table holds all three lists with a kind per word, so a single lookup in IdentProc tells a
  // reserved word, a built-in name and an event-handler name apart; for example, "Math" gives
  // tkNonReservedKey and "onclick" gives tkEvent.
  for (std::string_view word : kReserved) keywords_.Add(word, tkKey);
  for (std::string_view word : kNonReserved) keywords_.Add(word, tkNonReservedKey);
  for (std::string_view word : kEvents) keywords_.Add(word, tkEvent);
  SetDefaultFilter("Javascript Files (*.js)|*.js");
}

void TSynJScriptSyn::NextToken() {
  if (!StartCodeToken()) return;
  if (range_ == rsAnsiC) return BlockCommentBody(tkComment);
  Dispatch(Cur());
}

void TSynJScriptSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'"':
    case u'\'': return StringProc(ch);
    // rsAnsiC is passed as the range state for this lexer's block comment, the same state
    // NextToken tests first.
    case u'/': return SlashProc(rsAnsiC);
    default: return CodeProc(ch);
  }
}

// The string token starts at the opening quote; OpeningQuoteEnd moves run_ past the opening quote
// or quotes, then the loop consumes one unit at a time and ends just after a matching quote with
// no backslash before it. For "a\"b" the escaped quote is passed over and the token ends after the
// final quote, six units long.
void TSynJScriptSyn::StringProc(char16_t quote) {
  kind_ = tkString;
  run_ = OpeningQuoteEnd(ScanText(), run_);
  for (;;) {
    const char16_t ch = Cur();
    // A line end stops the loop without consuming it and without touching range_, so an unclosed
    // string is one token up to the line's end and the next line starts fresh.
    if (IsLineEnd(ch)) return;
    ++run_;
    // After the increment ch sits at run_ - 1, so run_ - 2 is the character before it. For 'it\'s'
    // the quote after the backslash is passed over, and the last quote, preceded by 's', ends the
    // token.
    if (ch == quote && Ch(run_ - 2) != u'\\') return;
  }
}

// A word that none of the three lists holds comes back as tkIdentifier, the default given to Find.
void TSynJScriptSyn::IdentProc() {
  run_ = IdentEnd(ScanText(), run_);
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
}

// A digit (or "." and a digit), then digits, ".", "x" and "X"; the letters
// "a" to "f" only in a number that begins with "0x". Stops before "..".
void TSynJScriptSyn::NumberProc() {
  // Hex is decided only from the token's first two characters, so "0x1f" takes "1f" as part of the
  // number, while "12ab" stops after "12" and leaves "ab" as the next token.
  const bool hex = Ch(tokenPos_) == u'0' && (Ch(tokenPos_ + 1) == u'x' || Ch(tokenPos_ + 1) == u'X');
  // Scanning starts at run_ + 1, so the token's first character is taken without the test; the
  // test accepts "x" or "X" anywhere, so "1x2" is one number token.
  TokenTo(tkNumber, NumberRunEnd(ScanText(), run_ + 1, [hex](char16_t ch) {
            return IsDigit(ch) || ch == u'x' || ch == u'X' || (hex && IsHexDigit(ch));
          }));
}

}  // namespace qm
