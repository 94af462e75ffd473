/*
 * Table-driven tests of string helpers: fields split on a separator, non-overlapping replacement,
 * whitespace collapsing, case-insensitive extraction between markers, trailing backslashes,
 * four-character codes, clipped UTF-16 copies, reading a whole stream, Base64 in both directions,
 * and form-style URL encoding.
 */
#include "diagnostics/StringHelpers.h"

#include "streams/MemoryStream.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct FieldCase {
  std::string s;
  int index;
  std::string field;
};

TEST(GetFieldTest, PicksFieldsByIndex) {
  // An index below zero or past the last field gives "", and an empty field between two separators
  // counts as a field.
  const FieldCase cases[] = {
      {"Save|Discard|Continue", 0, "Save"},
      {"Save|Discard|Continue", 2, "Continue"},
      {"Save|Discard|Continue", 3, ""},
      {"Save|Discard|Continue", -1, ""},
      {"a||c", 1, ""},
      {"a||c", 2, "c"},
      {"|x", 0, ""},
      {"x|", 1, ""},
      {"", 0, ""},
  };
  for (const FieldCase& c : cases) EXPECT_EQ(GetField(c.s, c.index, '|'), c.field) << c.s << " #" << c.index;
}

TEST(CountFieldsTest, EmptyIsZeroElseSeparatorsPlusOne) {
  // Only the empty string has no fields, so a lone separator makes two empty fields.
  EXPECT_EQ(CountFields("", '|'), 0);
  EXPECT_EQ(CountFields("a", '|'), 1);
  EXPECT_EQ(CountFields("Save|Discard|Continue", '|'), 3);
  EXPECT_EQ(CountFields("|", '|'), 2);
}

TEST(ReplaceAllTest, LeftToRightWithoutOverlap) {
  // Scanning goes left to right without overlap, so "aaa" gives "ba". An empty pattern leaves the
  // text unchanged, and matching is case-sensitive.
  EXPECT_EQ(ReplaceAll("aaaa", "aa", "b"), "bb");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("Abc abc", "abc", "x"), "Abc x");
  // The replacement is not scanned again.
  EXPECT_EQ(ReplaceAll("ab", "a", "aa"), "aab");
  // Single bytes such as 0xA0 are matched as plain chars.
  EXPECT_EQ(ReplaceAll("x\xA0y\xA0", "\xA0", " "), "x y ");
}

TEST(CollapseSpacesTest, RunsBecomeOneSpaceAndTheEndIsTrimmed) {
  // Any run of whitespace or control characters below 0x20 becomes one space, a leading run
  // included; a trailing run is dropped. 0x7F and high bytes stay.
  EXPECT_EQ(CollapseSpaces(" a  b "), " a b");
  EXPECT_EQ(CollapseSpaces("\t\r\n x\x01y\x7Fz"), " x y\x7Fz");
  EXPECT_EQ(CollapseSpaces("   "), "");
  EXPECT_EQ(CollapseSpaces("\xE9  \xE8"), "\xE9 \xE8");
}

struct BetweenCase {
  std::string s, start, end, result;
};

TEST(ExtractBetweenTest, SearchesLowerCaseReturnsOriginalCase) {
  // Markers are found regardless of case, but the result keeps the original case. A missing end
  // marker runs to the end, an empty start means the beginning, and a missing start gives "".
  const BetweenCase cases[] = {
      {"<TITLE>Hello World</TITLE>", "<title>", "</title>", "Hello World"},
      {"<TITLE>Hello", "<title>", "</title>", "Hello"},
      {"Hello", "", "l", "He"},
      {"Hello", "", "", "Hello"},
      {"Hello", "x", "", ""},
      // The end marker is searched after the start marker.
      {"b.a.b", "a", "b", "."},
  };
  for (const BetweenCase& c : cases) EXPECT_EQ(ExtractBetween(c.s, c.start, c.end), c.result) << c.s;
}

TEST(IncludeTrailingBackslashTest, AppendsOnlyWhenMissing) {
  EXPECT_EQ(IncludeTrailingBackslash(""), "");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\data"), "C:\\data\\");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\data\\"), "C:\\data\\");
  // Only a backslash counts as present, so "/tmp/" still gets one, and "" stays empty.
  EXPECT_EQ(IncludeTrailingBackslash("/tmp/"), "/tmp/\\");
}

TEST(FourCharCodeTest, PaddedLittleEndian) {
  // The first character is the lowest byte ('R' is 0x52). Short codes are padded with spaces
  // (0x20), longer ones are cut to four, and 0xFF stays unsigned.
  EXPECT_EQ(FourCharCode("RIFF"), 0x46464952u);
  EXPECT_EQ(FourCharCode("ab"), 0x20206261u);
  EXPECT_EQ(FourCharCode(""), 0x20202020u);
  EXPECT_EQ(FourCharCode("abcdef"), 0x64636261u);
  EXPECT_EQ(FourCharCode("\xFF"), 0x202020FFu);
}

TEST(WideCopyTest, ClipsToTheString) {
  const std::u16string s = u"h\u00e9llo";
  // The index is one-based, so 2 is the é. The count is clipped to the end, and a zero or negative
  // count or an index past the five characters gives "".
  EXPECT_EQ(WideCopy(s, 2, 3), u"\u00e9ll");
  EXPECT_EQ(WideCopy(s, 4, 100), u"lo");
  EXPECT_EQ(WideCopy(s, 1, 0), u"");
  EXPECT_EQ(WideCopy(s, 1, -5), u"");
  EXPECT_EQ(WideCopy(s, 6, 1), u"");
  EXPECT_EQ(WideCopy(s, 0, 2), u"h\u00e9");
}

TEST(StreamToStringTest, ReadsFromTheStartWhateverThePosition) {
  TMemoryStream stream;
  const std::string content("ab\0cd", 5);
  stream.WriteString(content);
  // The stream's position is at its end, yet the whole content comes back, embedded NUL included.
  EXPECT_EQ(stream.Position(), 5);
  EXPECT_EQ(StreamToString(stream), content);
  TMemoryStream empty;
  EXPECT_EQ(StreamToString(empty), "");
}

struct Base64Case {
  std::string bytes, text;
};

// RFC 4648 section 10, plus bytes that use "+" and "/".
// clang-format off
const Base64Case kBase64Vectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xEF\xFF", "++//"},
    {std::string("\0\0", 2), "AAA="},
};
// clang-format on

TEST(Base64Test, EncodesAndDecodesTestVectors) {
  for (const Base64Case& c : kBase64Vectors) {
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
    EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
  }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
  std::string bytes;
  // Cutting 0 to 3 bytes gives lengths 256, 255, 254 and 253, with remainders 1, 0, 2 and 1 modulo
  // 3, so every padding case is round-tripped.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  for (size_t cut = 0; cut < 4; ++cut) {
    const std::string part = bytes.substr(cut);
    EXPECT_EQ(Base64Decode(Base64Encode(part)), part);
  }
}

TEST(Base64Test, DecodingIsTolerant) {
  // Form decoding turned every "+" into a blank.
  EXPECT_EQ(Base64Decode("  //"), "\xFB\xEF\xFF");
  // Line breaks and other strangers are skipped.
  EXPECT_EQ(Base64Decode("Zm9v\r\nYm\tFy"), "foobar");
  // The first "=" ends the text.
  EXPECT_EQ(Base64Decode("Zg==Zm9v"), "f");
  // A final partial group without padding still gives its whole bytes;
  // a lone final symbol gives nothing.
  EXPECT_EQ(Base64Decode("Zm9vYmE"), "fooba");
  // "Zm9vY" is one full group, giving "foo", plus a lone "Y", which gives nothing.
  EXPECT_EQ(Base64Decode("Zm9vY"), "foo");
  // Text with no Base64 symbols decodes to "".
  EXPECT_EQ(Base64Decode("!!!"), "");
}

TEST(UrlEncodeTest, KeepsTheFormSafeSetAndEscapesTheRest) {
  // "+" and "/" are escaped, "=" is kept, a blank becomes "+", the listed set passes through, and
  // every other byte, NUL included, becomes %XX with uppercase hex.
  EXPECT_EQ(UrlEncode("+/="), "%2B%2F=");
  EXPECT_EQ(UrlEncode("a b"), "a+b");
  EXPECT_EQ(UrlEncode("AZaz09!$'()*,-._"), "AZaz09!$'()*,-._");
  EXPECT_EQ(UrlEncode("&"), "%26");
  EXPECT_EQ(UrlEncode("%\r\n~\xE9"), "%25%0D%0A%7E%E9");
  EXPECT_EQ(UrlEncode(std::string(1, '\0')), "%00");
}

}  // namespace
}  // namespace qm
