/*
 * Tests the text file codec. DecodeTextFile chooses an encoding from a byte order mark, from NUL
 * patterns typical of UTF-16, or by whether the bytes are strict UTF-8, and otherwise falls back
 * to Windows-1252. It splits the text into lines, recording each line's break, the main style and
 * whether the file ends with a break. EncodeTextFile writes lines back from that format and those
 * breaks, and most tests check that decoding then encoding gives back the input byte for byte, on
 * handwritten cases and on files from a seeded generator. SavingFormat, SplitAtLineBreaks,
 * LoadTextFile and SaveTextFile are tested on top of these.
 */
#include "platform/TextFile.h"

#include "Repeat.h"
#include "TempDir.h"
#include "platform/Stream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qm {
namespace {

using test::Repeat;

using Lines = std::vector<std::u16string>;
using E = TTextEncoding;
using B = TLineBreak;
using namespace std::string_literals;

// The decoded lines, format and per-line breaks go straight back in, so any byte the decoder
// dropped or changed shows up as a mismatch.
std::string RoundTrip(const std::string& bytes) {
  const TTextDocument document = DecodeTextFile(bytes);
  return EncodeTextFile(document.lines, document.format, document.breaks);
}

// In Windows-1252, 0x80 becomes U+20AC, as the overlong cases show. The five bytes of the last
// case have no Windows-1252 character and come through as the same-numbered units, so they still
// round-trip.
TEST(TextFileDecode, EncodingFollowsTheMarkThenStrictUtf8ThenWindows1252) {
  struct Case {
    std::string bytes;
    E encoding;
    std::u16string text;  // the single line
  };
  // clang-format off
  const Case cases[] = {
      {"\xEF\xBB\xBF" "caf\xC3\xA9", E::Utf8Bom, u"caf\u00E9"},
      {"\xFF\xFE" "a\0\xAC\x20"s, E::Utf16LE, u"a\u20AC"},
      {"\xFE\xFF" "\0a\x20\xAC"s, E::Utf16BE, u"a\u20AC"},
      {"caf\xC3\xA9", E::Utf8, u"caf\u00E9"},
      {"\xF0\x9F\x98\x80", E::Utf8, u"\xD83D\xDE00"},     // 4 bytes: a surrogate pair
      {"\xF4\x8F\xBF\xBF", E::Utf8, u"\xDBFF\xDFFF"},     // U+10FFFF, the last one
      {"\xEF\xBB\xBF", E::Utf8Bom, u""},
      // One byte that breaks UTF-8 makes the whole file Windows-1252.
      {"\xC3\xA9\xFF", E::Windows1252, u"\u00C3\u00A9\u00FF"},
      {"\xC0\xAF", E::Windows1252, u"\u00C0\u00AF"},                  // overlong "/"
      {"\xE0\x80\xAF", E::Windows1252, u"\u00E0\u20AC\u00AF"},        // overlong, 3 bytes
      {"\xF0\x80\x80\xAF", E::Windows1252, u"\u00F0\u20AC\u20AC\u00AF"},  // overlong, 4 bytes
      {"\xED\xA0\x80", E::Windows1252, u"\u00ED\u00A0\u20AC"},        // a surrogate
      {"\xF4\x90\x80\x80", E::Windows1252, u"\u00F4\u0090\u20AC\u20AC"},  // above U+10FFFF
      {"a\x80", E::Windows1252, u"a\u20AC"},                          // lone continuation
      {"\xE2\x82", E::Windows1252, u"\u00E2\u201A"},                  // cut off
      {"\x81\x8D\x8F\x90\x9D", E::Windows1252, u"\u0081\u008D\u008F\u0090\u009D"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const TTextDocument document = DecodeTextFile(c.bytes);
    EXPECT_EQ(document.format.encoding, c.encoding);
    // A case with empty text expects no lines at all, as with the file that holds only a mark.
    EXPECT_EQ(document.lines, c.text.empty() ? Lines{} : Lines{c.text});
    // Every case must also encode back to its input, so Windows-1252 is written as Windows-1252
    // and a mark is written again.
    EXPECT_EQ(RoundTrip(c.bytes), c.bytes);
  }
}

TEST(TextFileDecode, BrokenUtf8AfterAMarkKeepsTheStrayBytes) {
  const std::string bytes =
      "\xEF\xBB\xBF"
      "a\xFF"
      "b\xC3\xA9\xE2\x82";
  const TTextDocument document = DecodeTextFile(bytes);
  EXPECT_EQ(document.format.encoding, E::Utf8Bom);
  // With a mark the file stays UTF-8, and each stray byte is kept as a lone surrogate of 0xDC00
  // plus the byte: 0xFF becomes 0xDCFF, and the cut-off 0xE2 0x82 becomes two such units.
  EXPECT_EQ(document.lines, (Lines{u"a\xDCFF"
                                   u"b\u00E9\xDCE2\xDC82"}));
  // No breaks are passed, since the single line has none. The mark comes from the format.
  EXPECT_EQ(EncodeTextFile(document.lines, document.format), bytes);
}

TEST(TextFileDecode, LinesBreakAtEveryBreakAndTheMostCommonIsTheMainStyle) {
  struct Case {
    std::string bytes;
    Lines lines;
    B style;
    bool finalBreak;
    std::vector<B> breaks = {};  // when it matters
  };
  // In "a\r\r\nb", CR and CR LF appear once each. CR comes first, so it wins the tie and the
  // unbroken last line "b" gets CR. In the last case CR LF appears three times against one LF, so
  // it wins.
  const Case cases[] = {
      {"", {}, B::LF, false},
      {"a", {u"a"}, B::LF, false},  // no break: LF
      {"a\r\nb\r\n", {u"a", u"b"}, B::CRLF, true},
      {"a\nb", {u"a", u"b"}, B::LF, false},
      {"a\rb\r", {u"a", u"b"}, B::CR, true},
      {"\n", {u""}, B::LF, true},
      {"\r\n\r\n\r\n", {u"", u"", u""}, B::CRLF, true},
      {"\r\r", {u"", u""}, B::CR, true},
      {"a\n\nb\n\n", {u"a", u"", u"b", u""}, B::LF, true},
      // Mixed: each line keeps its break; on a tie the first kind is the
      // main style, which the last line gets when it has no break.
      {"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}, B::CRLF, false, {B::CRLF, B::LF, B::CR, B::CRLF}},
      {"a\r\r\nb", {u"a", u"", u"b"}, B::CR, false, {B::CR, B::CRLF, B::CR}},
      {"a\n\r\n", {u"a", u""}, B::LF, true, {B::LF, B::CRLF}},
      {"a\nb\r\nc\r\nd", {u"a", u"b", u"c", u"d"}, B::CRLF, false, {B::LF, B::CRLF, B::CRLF, B::CRLF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const TTextDocument document = DecodeTextFile(c.bytes);
    EXPECT_EQ(document.lines, c.lines);
    EXPECT_EQ(document.format.lineBreak, c.style);
    EXPECT_EQ(document.format.finalLineBreak, c.finalBreak);
    // breaks has one entry per line even when the file does not end with a break. finalLineBreak
    // alone says whether the last one was written.
    EXPECT_EQ(document.breaks.size(), document.lines.size());
    if (!c.breaks.empty()) {
      EXPECT_EQ(document.breaks, c.breaks);
    }
  }
}

TEST(TextFileDecode, Utf16BreaksAreUnitsNotBytes) {
  // U+0D0A holds the bytes of CR and LF; U+000D U+000A is a real CR LF.
  const std::string bytes = "\xFF\xFE\x0A\x0D\x0D\x00\x0A\x00x\x00"s;
  // The first unit reads little-endian as 0x0D0A, which is a character and not a break, so only
  // the following CR and LF units end the line.
  const TTextDocument document = DecodeTextFile(bytes);
  EXPECT_EQ(document.lines, (Lines{u"\u0D0A", u"x"}));
  EXPECT_EQ(document.format.lineBreak, B::CRLF);
  EXPECT_EQ(RoundTrip(bytes), bytes);
}

TEST(TextFileDecode, OddUtf16ByteIsKeptAsideAndWrittenBack) {
  for (const std::string& bytes : {"\xFF\xFE"
                                   "a\0z"s,
                                   "\xFE\xFF"
                                   "\0a\0\n!"s,
                                   "\xFF\xFE"
                                   "z"s}) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    // An odd byte count leaves one byte that is no full unit. It goes to oddTrailingByte instead
    // of becoming a replacement character, and encoding appends it again.
    const TTextDocument document = DecodeTextFile(bytes);
    EXPECT_EQ(document.format.oddTrailingByte, static_cast<uint8_t>(bytes.back()));
    for (const auto& line : document.lines) EXPECT_EQ(line.find(u'\uFFFD'), std::u16string::npos);
    EXPECT_EQ(RoundTrip(bytes), bytes);
  }
  // The odd "z" is not part of the text: the single line holds only "a".
  EXPECT_EQ(DecodeTextFile("\xFF\xFE"
                           "a\0z"s)
                .lines,
            Lines{u"a"});
}

TEST(TextFileDecode, NulBytesAreText) {
  const std::string bytes = "a\0b\n\0\n"s;
  const TTextDocument document = DecodeTextFile(bytes);
  // NULs that do not fall in every other byte leave the file UTF-8, and each NUL stays a U+0000
  // unit inside its line.
  EXPECT_EQ(document.format.encoding, E::Utf8);
  EXPECT_EQ(document.lines, (Lines{u"a\0b"s, u"\0"s}));
  EXPECT_EQ(RoundTrip(bytes), bytes);
}

TEST(TextFileDecode, Utf16WithoutAMarkIsRecognisedByItsNuls) {
  struct Case {
    std::string bytes;
    E encoding;
    Lines lines;
  };
  // clang-format off
  const Case cases[] = {
      {"h\0i\0\r\0\n\0!\0"s, E::Utf16LENoBom, {u"hi", u"!"}},
      {"\0h\0i\0\n\xD8\x3D\xDE\x01"s, E::Utf16BENoBom, {u"hi", u"\xD83D\xDE01"}},
      {"a\0\xE9\0\xAC\x20"s, E::Utf16LENoBom, {u"a\u00E9\u20AC"}},
      {"h\0i\0z"s, E::Utf16LENoBom, {u"hi"}},  // odd byte kept aside
      {"a\0"s, E::Utf8, {u"a\0"s}},              // one unit tells nothing
      // NULs on both sides, or too few of them, are not UTF-16.
      {"a\0b\n\0\n"s, E::Utf8, {u"a\0b"s, u"\0"s}},
      {"\x01\0\0\0\x02\0\0\0"s, E::Utf8, {u"\x01\0\0\0\x02\0\0\0"s}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const TTextDocument document = DecodeTextFile(c.bytes);
    // The unmarked UTF-16 kinds are encodings of their own, so writing them back adds no mark.
    EXPECT_EQ(document.format.encoding, c.encoding);
    EXPECT_EQ(document.lines, c.lines);
    EXPECT_EQ(RoundTrip(c.bytes), c.bytes);  // no mark added, breaks not doubled
  }
}

TEST(TextFileDecode, BinaryIsANulOutsideUtf16) {
  std::string elf =
      "\x7F"
      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0"s;
  elf += std::string(64, 'x');
  // 9000 'a' bytes put the NUL at offset 9000, past the first 8 KB, which are the only bytes
  // scanned.
  std::string lateNul(9000, 'a');
  lateNul += '\0';
  EXPECT_TRUE(LooksBinary(elf));
  EXPECT_TRUE(LooksBinary("text\0more text"s));
  EXPECT_FALSE(LooksBinary("plain text\n"));
  EXPECT_FALSE(LooksBinary(""));
  EXPECT_FALSE(LooksBinary(lateNul));  // only the first 8 KB are looked at
  // A marked UTF-16 file, or NULs in every other byte as in "h\0i\0", counts as text even though
  // it holds NUL bytes.
  EXPECT_FALSE(
      LooksBinary("\xFF\xFE"
                  "a\0\0\0"s));
  EXPECT_FALSE(LooksBinary("\xFE\xFF\0a"s));
  EXPECT_FALSE(LooksBinary("h\0i\0"s));
}

TEST(TextFileDecode, OneMegabyteLine) {
  // 1 << 20 'x' bytes plus the two-byte é, which decodes to one unit, make a line of (1 << 20) + 1
  // units.
  std::string bytes(1 << 20, 'x');
  bytes += "\xC3\xA9";  // a UTF-8 character at the very end
  const TTextDocument document = DecodeTextFile(bytes);
  ASSERT_EQ(document.lines.size(), 1u);
  EXPECT_EQ(document.lines[0].size(), (1u << 20) + 1);
  EXPECT_EQ(document.format.encoding, E::Utf8);
  EXPECT_EQ(RoundTrip(bytes), bytes);
}

// ---- Round trip over generated files --------------------------------------

class FileGenerator {
public:
  // Builds random files of a chosen encoding from a seed, so the same seed always gives the same
  // files. mixed_ is set anew for each file and read by BreakBytes.
  explicit FileGenerator(unsigned seed) : random_(seed) {}

  struct File {
    std::string bytes;
    E encoding;
  };

  File Next() {
    // The casts turn 0 to 4 and 0 to 2 into enumerators by their numeric values.
    const E encoding = static_cast<E>(Pick(5));
    const B style = static_cast<B>(Pick(3));
    mixed_ = Pick(2) == 0;
    File file{{}, encoding};
    // Every encoding other than the two marked UTF-16 kinds is built by Utf8File.
    if (encoding == E::Utf16LE || encoding == E::Utf16BE) {
      file.bytes = Utf16File(encoding == E::Utf16BE, style);
    } else {
      file.bytes = Utf8File(encoding, style);
    }
    return file;
  }

private:
  // Returns a uniform value from 0 to n - 1. n must be above 0, since n - 1 would otherwise wrap,
  // and every call passes at least 1.
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

  // The file's style, or in a file with mixed breaks any of the three.
  std::string BreakBytes(B style) {
    if (mixed_) style = static_cast<B>(Pick(3));
    return style == B::CRLF ? "\r\n" : style == B::LF ? "\n" : "\r";
  }

  // Valid and invalid snippets never join into a sequence across their
  // borders: no snippet starts with a continuation byte after a cut lead.
  // A byte order mark only appears inside the text.
  std::string Utf8File(E encoding, B style) {
    static const std::string kValid[] = {"a",
                                         "Z",
                                         " ",
                                         "\t",
                                         "\0"s,
                                         "\xC3\xA9",
                                         "\xE2\x82\xAC",
                                         "x\xEF\xBB\xBF",
                                         "\xF0\x9F\x98\x80",
                                         "\xF4\x8F\xBF\xBF",
                                         "\xEF\xBF\xBF"};
    static const std::string kInvalid[] = {"\xFF", "\xC0\xAF",  "\xED\xA0\x80",  "\xF5\x80\x80\x80",
                                           "\x80", "\xE2\x82z", "\xF0\x9F\x98z", "\x81\x8D"};
    // Broken bytes appear only in Windows-1252 files and in half of the marked UTF-8 files, where
    // a mark keeps the file UTF-8 with stray bytes. Plain UTF-8 must stay strictly valid or it
    // would read back as Windows-1252.
    const bool broken = encoding == E::Windows1252 || (encoding == E::Utf8Bom && Pick(2) == 0);
    // Pick(30) gives 0 to 29 tokens, so an empty file can occur.
    std::vector<std::string> tokens(Pick(30));
    for (std::string& token : tokens) {
      // About one token in five is a line break.
      if (Pick(5) == 0) {
        token = BreakBytes(style);
      } else if (broken && Pick(4) == 0) {
        token = kInvalid[Pick(std::size(kInvalid))];
      } else {
        token = kValid[Pick(std::size(kValid))];
        // About one valid snippet in 50 is repeated 5000 times, giving a run with no breaks.
        if (Pick(50) == 0) token = Repeat(token, 5000);  // a very long line
      }
    }
    // A Windows-1252 file might draw no invalid snippet by chance, so one is always inserted,
    // anywhere from the front to the end, to force the fallback.
    if (encoding == E::Windows1252)
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(Pick(tokens.size() + 1)),
                    kInvalid[Pick(std::size(kInvalid))]);
    std::string text = encoding == E::Utf8Bom ? "\xEF\xBB\xBF" : "";
    for (const std::string& token : tokens) text += token;
    return text;
  }

  std::string Utf16File(bool bigEndian, B style) {
    // The units include lone surrogates, U+FEFF inside the text, and U+0D0A and U+0A0D, whose
    // bytes look like CR and LF. All of them must survive the round trip.
    static const std::u16string kUnits[] = {u"a",      u"\0"s,    u"\u00E9", u"\u20AC", u"\xD83D\xDE00", u"\xD800",
                                            u"\xDC00", u"\uFEFF", u"\uFFFF", u"\u0D0A", u"\u0A0D"};
    std::u16string text;
    const size_t tokens = Pick(30);
    for (size_t i = 0; i < tokens; ++i) {
      if (Pick(5) == 0) {
        // Each break character becomes one unit of the same value, so CR LF is two units.
        for (const char ch : BreakBytes(style)) text += static_cast<char16_t>(ch);
      } else {
        text += kUnits[Pick(std::size(kUnits))];
      }
    }
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
      // Each unit is split into its high and low byte, written high first for big-endian and low
      // first otherwise.
      const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    // One file in four gets a single extra byte, the odd trailing byte the decoder must keep
    // aside.
    if (Pick(4) == 0) bytes += static_cast<char>(Pick(256));
    return bytes;
  }

  std::mt19937 random_;
  bool mixed_ = false;
};

TEST(TextFileRoundTrip, GeneratedFilesComeBackByteForByte) {
  // With a fixed seed the 3000 files are the same on every run, so a failure can be reproduced.
  FileGenerator generator(20240611);
  for (int i = 0; i < 3000; ++i) {
    const FileGenerator::File file = generator.Next();
    // Only the first 200 bytes are printed, to keep the failure output short.
    SCOPED_TRACE(testing::PrintToString(file.bytes.substr(0, 200)));
    const TTextDocument document = DecodeTextFile(file.bytes);
    // A short file that happens to hold a NUL in every other byte reads as
    // UTF-16 without a mark; it must still come back byte for byte.
    const E read = document.format.encoding;
    if (read != E::Utf16LENoBom && read != E::Utf16BENoBom) {
      ASSERT_EQ(read, file.encoding);
    }
    // The exact bytes must come back for every file, including those read as unmarked UTF-16.
    ASSERT_EQ(EncodeTextFile(document.lines, document.format, document.breaks), file.bytes);
  }
}

TEST(TextFileRoundTrip, MixedBreaksAreWrittenBackAsTheyWere) {
  // A script whose string holds a lone CR, a patch with some CR LF lines.
  for (const std::string& bytes : {"a\rb\n"s, "a\r\nb\nc\rd\n"s, "echo \"x\ry\"\nexit\n"s, "-a\r\n+b\n c\r\n"s}) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(RoundTrip(bytes), bytes);
  }
  // Lines without a break of their own (new ones) get the main style.
  const TTextDocument document = DecodeTextFile("a\nb\r\nc\r\n");
  // "new" has no entry in breaks, so it gets the main style CR LF, which appears twice against one
  // LF. It also ends with a break because the decoded file did.
  EXPECT_EQ(EncodeTextFile({u"a", u"b", u"c", u"new"}, document.format, document.breaks), "a\nb\r\nc\r\nnew\r\n");
}

// ---- Encoding ---------------------------------------------------------------

TEST(TextFileEncode, EachEncodingWritesItsMarkAndBreaks) {
  const Lines lines = {u"\u00E9", u""};
  // Each format gives the encoding, line break, final break and odd trailing byte, in that order.
  // 0x41 comes out as a trailing "A" after the big-endian units.
  struct Case {
    TTextFormat format;
    std::string bytes;
  };
  // clang-format off
  const Case cases[] = {
      {{E::Utf8, B::LF, true, {}}, "\xC3\xA9\n\n"},
      {{E::Utf8Bom, B::CRLF, false, {}}, "\xEF\xBB\xBF\xC3\xA9\r\n"},
      {{E::Utf16LE, B::CR, true, {}}, "\xFF\xFE\xE9\x00\x0D\x00\x0D\x00"s},
      {{E::Utf16BE, B::LF, false, 0x41}, "\xFE\xFF\x00\xE9\x00\x0A" "A"s},
      {{E::Windows1252, B::CRLF, true, {}}, "\xE9\r\n\r\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(EncodeTextFile(lines, c.format), c.bytes);
  }
  // No lines: only the mark, whatever the final break says.
  EXPECT_EQ(EncodeTextFile({}, {E::Utf16LE, B::LF, true, {}}), "\xFF\xFE");
  EXPECT_EQ(EncodeTextFile({}, {E::Utf8, B::LF, true, {}}), "");
}

TEST(TextFileEncode, LoneSurrogatesInUtf8) {
  // Kept bytes go back as bytes; any other lone surrogate cannot be UTF-8.
  EXPECT_EQ(EncodeTextFile({u"\xDC80\xDCFF"}, {E::Utf8, B::LF, false, {}}), "\x80\xFF");
  // The high surrogate U+D800 and the low surrogate U+DC00 each become the three bytes of U+FFFD,
  // while "a" between them stays one byte.
  EXPECT_EQ(EncodeTextFile({u"\xD800"
                            u"a\xDC00"},
                           {E::Utf8, B::LF, false, {}}),
            "\xEF\xBF\xBD"
            "a\xEF\xBF\xBD");
}

TEST(TextFileEncode, Windows1252TextWithForeignCharactersIsSavedAsUtf8) {
  const TTextFormat ansi{E::Windows1252, B::CRLF, true, {}};
  // é and € both exist in Windows-1252, so the format is unchanged. ł does not, so only the
  // encoding switches to UTF-8 and the break settings stay. A format that is already UTF-8 is
  // kept.
  EXPECT_EQ(SavingFormat({u"caf\u00E9 \u20AC"}, ansi), ansi);
  TTextFormat utf8 = ansi;
  utf8.encoding = E::Utf8;
  EXPECT_EQ(SavingFormat({u"caf\u00E9", u"\u0142"}, ansi), utf8);
  EXPECT_EQ(SavingFormat({u"\u0142"}, utf8), utf8);
}

TEST(TextFileSplit, EditTextIsCutAtEveryBreak) {
  // Unlike DecodeTextFile, an empty edit text is one empty line, and a trailing break leaves an
  // empty last line. CR LF, CR and LF each cut once.
  EXPECT_EQ(SplitAtLineBreaks(u""), Lines{u""});
  EXPECT_EQ(SplitAtLineBreaks(u"a\r\nb\rc\n"), (Lines{u"a", u"b", u"c", u""}));
}

// ---- Files ------------------------------------------------------------------

TEST(TextFileIo, SaveIsTheEncodedTextAndLoadReadsItBack) {
  test::TempDir dir;
  const std::string path = dir.File("doc.txt");
  const TTextFormat format{E::Utf16BE, B::CRLF, true, {}};
  // SaveTextFile returns the format it actually wrote, here the one given, and the file holds
  // exactly what EncodeTextFile produces.
  EXPECT_EQ(SaveTextFile(path, {u"one", u"two"}, format), format);
  EXPECT_EQ(test::ReadFile(path), EncodeTextFile({u"one", u"two"}, format));
  const TTextDocument document = LoadTextFile(path);
  EXPECT_EQ(document.lines, (Lines{u"one", u"two"}));
  // Loading recovers the whole format, the UTF-16 BE mark, CR LF and the final break, from the
  // saved bytes.
  EXPECT_EQ(document.format, format);

  // A Windows-1252 document that gained a foreign character stays readable.
  const TTextFormat written = SaveTextFile(path, {u"\u0142"}, {E::Windows1252, B::LF, false, {}});
  // The returned format is how the caller learns that the file on disk is now UTF-8.
  EXPECT_EQ(written.encoding, E::Utf8);
  EXPECT_EQ(LoadTextFile(path).lines, Lines{u"\u0142"});
}

TEST(TextFileIo, FailuresRaiseFileErrors) {
  test::TempDir dir;
  // A missing file raises EFileError.
  EXPECT_THROW(LoadTextFile(dir.File("missing.txt")), EFileError);
  // {} is a default format, and the missing parent folder makes the save raise EFileError.
  EXPECT_THROW(SaveTextFile(dir.File("no/such/folder.txt"), {u"x"}, {}), EFileError);
}

}  // namespace
}  // namespace qm
