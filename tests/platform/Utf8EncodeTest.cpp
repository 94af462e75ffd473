/*
 * Checks the UTF-8 encoders against literal byte strings. Single code points are encoded at each
 * boundary where the sequence length changes, both by appending to a string and by writing into a
 * fixed buffer. UTF-16 text is encoded two ways: one keeps every code unit separate, and the other
 * joins surrogate pairs and replaces halves that have no partner.
 */
#include "platform/Utf8Encode.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Utf8EncodeTest, EncodesCodePointsAtEveryLengthBoundary) {
  const struct {
    char32_t code;
    const char* bytes;
    // clang-format off
  } cases[] = {
      {0x00, "\0"},                     {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},               {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},          {0xD800, "\xED\xA0\x80"},  // a surrogate half on its own
      {0xFFFF, "\xEF\xBF\xBF"},         {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},    {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // strlen of "\0" is 0, so the code 0 case forces a length of 1 to keep its single NUL byte.
    // The other cases use their literal length, for example 4 for 0x10000.
    const std::string expected(c.bytes, c.code == 0 ? 1 : std::char_traits<char>::length(c.bytes));
    // The leading "x" shows that AppendUtf8 adds to the string and leaves what is already there.
    std::string bytes = "x";
    AppendUtf8(bytes, c.code);
    EXPECT_EQ(bytes, "x" + expected) << std::hex << uint32_t(c.code);
    // Utf8Length must equal the number of bytes appended, so it changes at the same boundaries:
    // 0x7F gives 1, 0x80 gives 2, 0x800 gives 3 and 0x10000 gives 4.
    EXPECT_EQ(Utf8Length(c.code), static_cast<int>(expected.size())) << std::hex << uint32_t(c.code);
  }
}

TEST(Utf8EncodeTest, WritesOnlyTheBytesOfTheCode) {
  // Five dashes plus a NUL. After a three-byte code, the two trailing dashes must remain, which
  // shows WriteUtf8 writes no terminator and no extra bytes.
  char buffer[] = "-----";
  EXPECT_EQ(WriteUtf8(0x20AC, buffer), 3);
  EXPECT_EQ(std::string(buffer), "\xE2\x82\xAC--");
}

TEST(Utf8EncodeTest, EncodesEachCodeUnitOnItsOwn) {
  EXPECT_EQ(Utf8OfUnits(u""), "");
  EXPECT_EQ(Utf8OfUnits(u"a\u00E9\u20AC"), "a\xC3\xA9\xE2\x82\xAC");
  // A pair stays two three-byte sequences; a lone half shows the same way.
  EXPECT_EQ(Utf8OfUnits(u"\U0001F600"), "\xED\xA0\xBD\xED\xB8\x80");
  EXPECT_EQ(Utf8OfUnits(std::u16string(1, char16_t(0xDC80))), "\xED\xB2\x80");
}

TEST(Utf8EncodeTest, TextForPeopleJoinsPairsAndReplacesLoneHalves) {
  const struct {
    std::u16string text;
    const char* bytes;
  } cases[] = {
      {u"", ""},
      {u"a\u00E9\u20AC", "a\xC3\xA9\xE2\x82\xAC"},
      {u"x\U0001D400y", "x\xF0\x9D\x90\x80y"},
      {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {std::u16string(1, char16_t(0xD83D)) + u"a",
       "\xEF\xBF\xBD"
       "a"},                                                  // a high half without its low one
      {std::u16string(1, char16_t(0xDE00)), "\xEF\xBF\xBD"},  // a low half first
      {std::u16string(2, char16_t(0xD83D)), "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  // Each case must give exactly the listed bytes. The last case shows that two high halves in a
  // row each get their own replacement sequence.
  for (const auto& c : cases) EXPECT_EQ(Utf8OfText(c.text), c.bytes);
}

}  // namespace
}  // namespace qm
