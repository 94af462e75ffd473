/*
 * Converts a file's bytes into lines of UTF-16 text and back again. DecodeBytes picks the encoding
 * in a fixed order: a mark, then UTF-16 sniffing, then strict UTF-8, then Windows-1252. It yields
 * one text, which Split cuts into pieces and the break kind after each. DecodeTextFile turns those
 * into lines, per-line breaks and a TTextFormat. EncodeTextFile joins the lines with their breaks
 * and EncodeText writes them in the recorded encoding; SaveTextFile first lets SavingFormat move a
 * Windows-1252 document that cannot hold its text to UTF-8.
 */
#include "platform/TextFile.h"

#include "platform/Files.h"
#include "platform/RegularFile.h"
#include "platform/Utf8Encode.h"
#include "platform/Utf8Lead.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

// Marks as raw bytes: starts_with compares them with the head of a file, and EncodeText prepends
// them when writing.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

// Written in UTF-8 for a surrogate half without a partner, since UTF-8 has no form for one.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char16_t kEscapeBase = 0xDC00;  // lone unit holding a byte that is not UTF-8

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
// Only U+DC80..U+DCFF count as escapes: a byte below 0x80 is always a valid one-byte sequence for
// ReadUtf8, so DecodeUtf8Escaping never escapes one.
bool IsEscapedByte(char16_t unit) { return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF; }

// ---- UTF-8 ----------------------------------------------------------------

void AppendCode(std::u16string& text, char32_t code) {
  // Below U+10000 a code point is one unit; above it, a surrogate pair, e.g. U+1F600: 0x1F600 -
  // 0x10000 = 0xF600, high 0xD800 + 0x3D = 0xD83D, low 0xDC00 + 0x200 = 0xDE00.
  if (code < 0x10000) {
    text.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= 0x10000;
  text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

// Strict decoding; nothing when the bytes are not valid UTF-8.
std::optional<std::u16string> DecodeUtf8Strict(std::string_view bytes) {
  std::u16string text;
  // No sequence gives more units than it has bytes (four bytes give at most two units), so the
  // byte count is enough room.
  text.reserve(bytes.size());
  for (size_t pos = 0; pos < bytes.size();) {
    char32_t code = 0;
    const size_t length = ReadUtf8(bytes, pos, code);
    // One bad sequence rejects the whole text, which sends DecodeBytes on to Windows-1252.
    if (length == 0) return std::nullopt;
    AppendCode(text, code);
    pos += length;
  }
  return text;
}

// Decoding that keeps every byte outside a valid sequence as an escape unit.
std::u16string DecodeUtf8Escaping(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (size_t pos = 0; pos < bytes.size();) {
    char32_t code = 0;
    const size_t length = ReadUtf8(bytes, pos, code);
    // E.g. C3 28: C3 leads a two-byte sequence but 28 is outside its second-byte range, so C3
    // becomes U+DCC3 and 28 is read afresh as "(".
    if (length == 0) {
      text.push_back(static_cast<char16_t>(kEscapeBase + static_cast<uint8_t>(bytes[pos])));
      ++pos;
      continue;
    }
    AppendCode(text, code);
    pos += length;
  }
  return text;
}

void EncodeUtf8(std::u16string_view text, std::string& bytes) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // The pair test comes first, so a high half followed by a low half is one code point; only
    // then does a lone U+DC80..U+DCFF go back to its byte, and any other lone half becomes U+FFFD.
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(bytes, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (IsEscapedByte(unit)) {
      bytes.push_back(static_cast<char>(unit - kEscapeBase));
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(bytes, kReplacement);
    } else {
      AppendUtf8(bytes, unit);
    }
  }
}

// ---- UTF-16 ---------------------------------------------------------------

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  // Units are taken two bytes at a time; an odd last byte is left out here and kept by
  // DecodeUtf16Body.
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    const auto first = static_cast<uint8_t>(bytes[2 * i]);
    const auto second = static_cast<uint8_t>(bytes[2 * i + 1]);
    text[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return text;
}

void EncodeUtf16(std::u16string_view text, bool bigEndian, std::string& bytes) {
  for (const char16_t unit : text) {
    // Each unit becomes two bytes, high first for big endian; surrogate halves pass through
    // unchanged, which is how UTF-16 keeps lone ones.
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
}

// ---- Lines ----------------------------------------------------------------

struct TSplitText {
  std::vector<std::u16string> pieces;  // one more than the number of breaks
  TLineBreaks breaks;                  // breaks[i] follows pieces[i]
};

// Each CR or LF closes a piece, and a CR directly followed by LF is one CRLF break whose LF the
// index skips. E.g. "a\r\nb\n" gives pieces "a", "b", "" and breaks CRLF, LF; an empty text gives
// one empty piece and no breaks.
TSplitText Split(std::u16string_view text) {
  TSplitText split;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    split.pieces.emplace_back(text.substr(start, i - start));
    TLineBreak kind = text[i] == u'\n' ? TLineBreak::LF : TLineBreak::CR;
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      kind = TLineBreak::CRLF;
      ++i;
    }
    split.breaks.push_back(kind);
    start = i + 1;
  }
  split.pieces.emplace_back(text.substr(start));
  return split;
}

// The most common kind; on a tie the one that comes first; LF when none.
TLineBreak MainStyle(const TLineBreaks& breaks) {
  // Counts are indexed by the enum's value (CRLF 0, LF 1, CR 2). The second pass returns the first
  // break whose kind reaches the maximum, e.g. CR, LF, LF, CR gives CR; with no breaks that loop
  // has nothing to return.
  std::array<size_t, 3> counts{};
  for (const TLineBreak kind : breaks) ++counts[static_cast<size_t>(kind)];
  const size_t most = *std::max_element(counts.begin(), counts.end());
  for (const TLineBreak kind : breaks)
    if (counts[static_cast<size_t>(kind)] == most) return kind;
  return TLineBreak::LF;
}

std::u16string_view BreakText(TLineBreak kind) {
  switch (kind) {
    case TLineBreak::CRLF: return u"\r\n";
    case TLineBreak::CR: return u"\r";
    case TLineBreak::LF: break;
  }
  return u"\n";
}

// ---- Encodings ------------------------------------------------------------

struct TDecodedText {
  std::u16string text;
  TTextFormat format;
};

// UTF-16 without a byte order mark. Text in a Latin script has a NUL in
// every other byte (the high byte of each unit): when more than half of the
// units in the first 8 KB have a NUL on one side and hardly any (a tenth at
// most) on the other, the NUL side tells the byte order. Binary data has NULs
// on both sides; text in other scripts has none and stays unrecognised.
constexpr size_t kSniffBytes = 8192;

// E.g. "a\0b\0c\0" is 3 units with zeroHigh 3 and zeroLow 0: 6 > 3 and 0 <= 3, so little endian.
// Only whole pairs inside the first 8192 bytes count.
std::optional<TTextEncoding> SniffUtf16(std::string_view bytes) {
  const size_t units = std::min(bytes.size(), kSniffBytes) / 2;
  if (units < 2) return std::nullopt;  // one unit is no evidence
  size_t zeroLow = 0, zeroHigh = 0;    // NUL first / second byte of a pair
  for (size_t i = 0; i < units; ++i) {
    zeroLow += bytes[2 * i] == '\0';
    zeroHigh += bytes[2 * i + 1] == '\0';
  }
  // The second byte of a pair holds the high byte in little endian, so NULs there mean LE; the
  // tenth-at-most test on the other side keeps data full of NULs out.
  if (zeroHigh * 2 > units && zeroLow * 10 <= units) return TTextEncoding::Utf16LENoBom;
  if (zeroLow * 2 > units && zeroHigh * 10 <= units) return TTextEncoding::Utf16BENoBom;
  return std::nullopt;
}

bool IsBigEndian(TTextEncoding encoding) {
  return encoding == TTextEncoding::Utf16BE || encoding == TTextEncoding::Utf16BENoBom;
}

bool IsUtf16(TTextEncoding encoding) {
  return encoding == TTextEncoding::Utf16LE || encoding == TTextEncoding::Utf16BE ||
         encoding == TTextEncoding::Utf16LENoBom || encoding == TTextEncoding::Utf16BENoBom;
}

// Needs format.encoding set beforehand, since the byte order is read from it.
void DecodeUtf16Body(std::string_view body, TDecodedText& decoded) {
  decoded.text = DecodeUtf16(body, IsBigEndian(decoded.format.encoding));
  if (body.size() % 2 != 0) decoded.format.oddTrailingByte = static_cast<uint8_t>(body.back());
}

TDecodedText DecodeBytes(std::string_view bytes) {
  TDecodedText decoded;
  TTextFormat& format = decoded.format;
  // A mark wins first. Sniffing must come before UTF-8, because Latin UTF-16 without a mark is
  // also valid UTF-8. After a UTF-8 mark bad bytes are escaped; without a mark one bad sequence
  // makes the whole file Windows-1252. Empty input passes the strict test and is Utf8.
  if (bytes.starts_with(kUtf8Bom)) {
    format.encoding = TTextEncoding::Utf8Bom;
    decoded.text = DecodeUtf8Escaping(bytes.substr(kUtf8Bom.size()));
  } else if (bytes.starts_with(kUtf16LEBom) || bytes.starts_with(kUtf16BEBom)) {
    format.encoding = bytes.starts_with(kUtf16BEBom) ? TTextEncoding::Utf16BE : TTextEncoding::Utf16LE;
    DecodeUtf16Body(bytes.substr(2), decoded);
  } else if (auto utf16 = SniffUtf16(bytes)) {
    format.encoding = *utf16;
    DecodeUtf16Body(bytes, decoded);
  } else if (auto utf8 = DecodeUtf8Strict(bytes)) {
    format.encoding = TTextEncoding::Utf8;
    decoded.text = std::move(*utf8);
  } else {
    format.encoding = TTextEncoding::Windows1252;
    decoded.text = Windows1252ToWide(std::string(bytes));
  }
  return decoded;
}

// Utf8Bom writes its mark and falls into Utf8; the UTF-16 marks go before the units. bytes is
// appended to, not cleared.
void EncodeText(std::u16string_view text, TTextEncoding encoding, std::string& bytes) {
  switch (encoding) {
    case TTextEncoding::Utf8Bom: bytes += kUtf8Bom; [[fallthrough]];
    case TTextEncoding::Utf8: EncodeUtf8(text, bytes); return;
    case TTextEncoding::Utf16LE:
      bytes += kUtf16LEBom;
      EncodeUtf16(text, false, bytes);
      return;
    case TTextEncoding::Utf16BE:
      bytes += kUtf16BEBom;
      EncodeUtf16(text, true, bytes);
      return;
    case TTextEncoding::Utf16LENoBom: EncodeUtf16(text, false, bytes); return;
    case TTextEncoding::Utf16BENoBom: EncodeUtf16(text, true, bytes); return;
    case TTextEncoding::Windows1252: bytes += WideToWindows1252(std::u16string(text)); return;
  }
}

// A line fits when converting it to Windows-1252 and back gives it unchanged; a character replaced
// by "?" no longer compares equal.
bool FitsWindows1252(const std::u16string& line) { return Windows1252ToWide(WideToWindows1252(line)) == line; }

}  // namespace

// An empty text, including a file that is only a mark, gives no lines, no breaks, LF and no final
// break. E.g. "a\nb" gives lines a, b and breaks LF, LF, the second being the main style kept for
// b should it get a break.
TTextDocument DecodeTextFile(std::string_view bytes) {
  TDecodedText decoded = DecodeBytes(bytes);
  TTextDocument document;
  document.format = decoded.format;
  if (decoded.text.empty()) return document;
  TSplitText split = Split(decoded.text);
  document.format.lineBreak = MainStyle(split.breaks);
  // A text ending in a break leaves an empty last piece, which is no line.
  document.format.finalLineBreak = split.pieces.back().empty();
  if (document.format.finalLineBreak)
    split.pieces.pop_back();
  else
    split.breaks.push_back(document.format.lineBreak);  // what the last line gets once it has a break
  document.lines = std::move(split.pieces);
  document.breaks = std::move(split.breaks);
  return document;
}

std::string EncodeTextFile(const std::vector<std::u16string>& lines, const TTextFormat& format,
                           const TLineBreaks& breaks) {
  // Room for each line plus a two-unit break, the longest kind.
  std::u16string text;
  size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  text.reserve(size);
  // Line i takes breaks[i] when there is one and the main style otherwise, so breaks may be
  // shorter than lines or empty.
  const auto breakAfter = [&](size_t i) { return BreakText(i < breaks.size() ? breaks[i] : format.lineBreak); };
  for (size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    // Only finalLineBreak gives the last line a break, so an empty lines vector encodes to just
    // the mark, if any.
    if (i + 1 < lines.size() || format.finalLineBreak) text += breakAfter(i);
  }

  std::string bytes;
  bytes.reserve(text.size() * 2 + 4);
  EncodeText(text, format.encoding, bytes);
  // The kept odd byte is appended after the text only for UTF-16 formats, restoring a file of odd
  // size.
  if (IsUtf16(format.encoding) && format.oddTrailingByte) bytes.push_back(static_cast<char>(*format.oddTrailingByte));
  return bytes;
}

TTextFormat SavingFormat(const std::vector<std::u16string>& lines, const TTextFormat& format) {
  TTextFormat result = format;
  // Only Windows-1252 can lose characters, so other formats come back as given. The first line
  // that does not fit switches the whole document to UTF-8 without a mark; line breaks and the
  // rest stay.
  if (format.encoding != TTextEncoding::Windows1252) return result;
  for (const auto& line : lines) {
    if (!FitsWindows1252(line)) {
      result.encoding = TTextEncoding::Utf8;
      break;
    }
  }
  return result;
}

// Only the pieces are kept; the break kinds are dropped.
std::vector<std::u16string> SplitAtLineBreaks(std::u16string_view text) { return Split(text).pieces; }

// UTF-16 found by a mark or by SniffUtf16 is text even with NULs; anything else with a NUL in the
// first 8192 bytes is binary, and bytes without one there never are.
bool LooksBinary(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, kSniffBytes);
  if (head.find('\0') == std::string_view::npos) return false;
  return !bytes.starts_with(kUtf16LEBom) && !bytes.starts_with(kUtf16BEBom) && !SniffUtf16(bytes);
}

// DecodeTextFile accepts any bytes, so only the read can fail.
TTextDocument LoadTextFile(const std::string& path) { return DecodeTextFile(ReadRegularFile(path)); }

TTextFormat SaveTextFile(const std::string& path, const std::vector<std::u16string>& lines, const TTextFormat& format,
                         const TLineBreaks& breaks) {
  // The format SavingFormat chose is both written and returned, so the caller learns when
  // Windows-1252 became UTF-8.
  const TTextFormat written = SavingFormat(lines, format);
  SaveDocumentFile(path, EncodeTextFile(lines, written, breaks));
  return written;
}

}  // namespace qm
