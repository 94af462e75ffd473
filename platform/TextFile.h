// The document codec: bytes of a text file <-> lines of UTF-16 text plus the
// format they came in, so that saving writes the file back the way it was
// read (encoding, byte order mark, line breaks, final line break).
//
// Reading:
// - A byte order mark decides: EF BB BF is UTF-8, FF FE UTF-16 little endian,
//   FE FF UTF-16 big endian. Without a mark, text with a NUL in every other
//   byte of its first 8 KB (and hardly any NUL in the other bytes) is UTF-16
//   in the byte order that puts the NULs high, and is written back without a
//   mark. Otherwise text that is valid UTF-8 (strict: no
//   overlong forms, no surrogates, nothing above U+10FFFF) is UTF-8, and
//   anything else is Windows-1252 as a whole, so one stray byte makes every
//   byte a character of its own.
// - UTF-8 after a UTF-8 mark that is nonetheless broken keeps each byte that
//   belongs to no valid sequence as the lone unit U+DC00 + byte (0x80..0xFF
//   become U+DC80..U+DCFF); writing UTF-8 turns those units back into the
//   bytes, so nothing is lost.
// - UTF-16 keeps every unit as it is, lone surrogates included. An odd byte
//   at the end (a cut-off file) is kept aside in the format and written back
//   after the text; it is not shown.
// - Lines end at CR LF, CR or LF; every break ends a line, whatever its kind,
//   and each line keeps the kind of its own break, so a file with mixed
//   breaks (a script whose strings hold a CR, a patch with some CR LF lines)
//   is written back as it was. The most common kind (the first to appear on
//   a tie) is the document's main style, the one new lines get; a text
//   without any break gets LF. A final break adds no empty line: "a\n" is one
//   line and finalLineBreak is set; the empty file has no lines.
// - NUL characters and lines of any length are ordinary text.
//
// Writing ends every line but the last with its own break (the main style
// for a line without a known one) and the last one too when finalLineBreak
// is set, after the mark of the encoding. For every input,
// EncodeTextFile(DecodeTextFile(b)) == b.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class TTextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252, Utf16LENoBom, Utf16BENoBom };

enum class TLineBreak { CRLF, LF, CR };

struct TTextFormat {
  TTextEncoding encoding = TTextEncoding::Utf8;
  // The main style: the break of lines that have no break of their own yet.
  TLineBreak lineBreak = TLineBreak::LF;
  bool finalLineBreak = false;
  // UTF-16 only: the odd last byte of a file whose size is not even.
  std::optional<uint8_t> oddTrailingByte;
  bool operator==(const TTextFormat&) const = default;
};

// The break that ends each line: breaks[i] follows lines[i] (the last one
// only when finalLineBreak is set). Missing entries are the main style.
using TLineBreaks = std::vector<TLineBreak>;

struct TTextDocument {
  std::vector<std::u16string> lines;
  TTextFormat format;
  TLineBreaks breaks;  // as many as lines after decoding
};

TTextDocument DecodeTextFile(std::string_view bytes);

// Characters that the encoding cannot hold are written as "?" (Windows-1252)
// or U+FFFD (a lone surrogate in UTF-8, other than the kept bytes above);
// SavingFormat avoids the first case.
std::string EncodeTextFile(const std::vector<std::u16string>& lines, const TTextFormat& format,
                           const TLineBreaks& breaks = {});

// The format to write lines in without loss: format itself, except that a
// Windows-1252 document holding a character outside that code page is
// written as UTF-8 (without a mark) rather than losing the character.
TTextFormat SavingFormat(const std::vector<std::u16string>& lines, const TTextFormat& format);

// Splits a text at CR LF, CR and LF as reading a file does; the text of an
// edit is cut into lines the same way. An empty text is one empty line here,
// and a text ending in a break ends with an empty line.
std::vector<std::u16string> SplitAtLineBreaks(std::u16string_view text);

// Binary content: a NUL in the first 8 KB of bytes that are not UTF-16 (with
// a mark or recognised without one).
bool LooksBinary(std::string_view bytes);

// Raise EFileError when the file cannot be read or written; only regular
// files are read (see ReadRegularFile). Saving goes through SaveDocumentFile
// (the real file behind a link, refusals for read-only files) and answers the
// format actually written (see SavingFormat).
TTextDocument LoadTextFile(const std::string& path);
TTextFormat SaveTextFile(const std::string& path, const std::vector<std::u16string>& lines, const TTextFormat& format,
                         const TLineBreaks& breaks = {});

}  // namespace qm
