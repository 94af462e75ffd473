// Markup written inside comments and strings that is not prose: doc tags,
// docstring field markers, HTML tags, escape sequences and format
// specifiers. Each test looks at the word between the 1-based columns start
// and end of a line and at the characters around it.
#pragma once

#include <string>

namespace qm {

// A word that names a tag rather than saying something: "@param", "\brief"
// (the "@" or "\" starting a tag, after a blank, "{", "*" or "/" or at the
// line start), a docstring field marker (":param name:", ":rtype:"), or the
// name of an HTML tag or attribute ("<th scope=...>", "</tt>"), or the name
// of a reStructuredText role or directive (":func:`f`", ".. versionadded::").
// In a string a "\" starts an escape, not a tag.
bool IsDocTagWord(const std::u16string& line, int start, int end, bool inString);

// How many characters at the word's start belong to an escape sequence or
// to a printf-style conversion after a "%" that makes up the whole word
// ("%zd", "%-8lu", "%s"); 0 when none. A control escape ("\n", "\t") is its
// letter; after a character given by its code ("\x1b", "\u00e9", "\033")
// the whole word counts, as the coded character may belong to it.
int EscapeOrFormatLength(const std::u16string& line, int start, int end);

// Whether the strings of the language (a lexer's LanguageName) take
// backslash escapes, as C's, Python's and the shell's do; Pascal, SQL, Visual
// Basic, batch files and the like write a backslash for itself, often in a
// Windows path.
bool StringsTakeBackslashEscapes(const std::string& languageName);

// A word joined by a full stop to a name on either side, with no blank
// between: a part of a qualified name or key ("timezone.excity.Asia",
// "os.path", "islamic.TimePatterns").
bool IsQualifiedNamePart(const std::u16string& line, int start, int end);

// A word that is the field of a brace-style format: "{name}", "{0:>10}",
// "{value!r}".
bool IsBraceField(const std::u16string& line, int start, int end);

}  // namespace qm
