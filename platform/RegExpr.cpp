/*
 * Wraps PCRE2's 16-bit API: the constructor compiles the expression and creates match data sized
 * for its groups, Exec runs one search from the text's start reusing that match data, and Release
 * frees both. Moves hand the two pointers over and null them in the source, so one object frees
 * them, and a moved-from object's Exec answers false.
 */
#include "platform/RegExpr.h"

#include "platform/Utf8Encode.h"

// Must precede the include: it makes the unsuffixed pcre2 names the 16-bit functions, whose code
// units match char16_t.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <cstdio>
#include <utility>

namespace qm {

namespace {

pcre2_code* Code(void* p) { return static_cast<pcre2_code*>(p); }
pcre2_match_data* MatchData(void* p) { return static_cast<pcre2_match_data*>(p); }

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  // A negative answer, such as for an unknown error code, gives a fixed text.
  if (pcre2_get_error_message(code, buffer, sizeof buffer / sizeof buffer[0]) < 0) return "unknown error";
  std::u16string text;
  for (const PCRE2_UCHAR* p = buffer; *p; ++p) text += static_cast<char16_t>(*p);
  return Utf8OfUnits(text);
}

}  // namespace

TRegExpr::TRegExpr(std::u16string_view expression, bool caseInsensitive)
    : expression_(expression), caseInsensitive_(caseInsensitive) {
  // No PCRE2_UTF: code units are matched as they are. PCRE2_UCP still gives
  // Unicode case folding for caseless matching.
  uint32_t options = PCRE2_DOTALL | PCRE2_UCP;
  if (caseInsensitive) options |= PCRE2_CASELESS;
  int error = 0;
  PCRE2_SIZE offset = 0;
  // The length is passed, so a NUL unit is part of the expression.
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression_.data()), expression_.size(), options,
                                   &error, &offset, nullptr);
  if (!code) {
    char position[32];
    std::snprintf(position, sizeof position, "%d", static_cast<int>(offset));
    // One code unit at a time, so a lone surrogate still shows in the message.
    throw ERegExpr("\"" + Utf8OfUnits(expression_) + "\" is not a valid Regular Expression.\rError (pos " + position +
                   "): " + ErrorText(error));
  }
  code_ = code;
  matchData_ = pcre2_match_data_create_from_pattern(code, nullptr);
  if (!matchData_) {
    // Frees the compiled code, which the destructor never reaches when the constructor throws.
    Release();
    throw std::bad_alloc();
  }
}

TRegExpr::TRegExpr(TRegExpr&& other) noexcept
    : expression_(std::move(other.expression_)),
      caseInsensitive_(other.caseInsensitive_),
      code_(std::exchange(other.code_, nullptr)),
      matchData_(std::exchange(other.matchData_, nullptr)),
      matchPos_(other.matchPos_),
      matchLen_(other.matchLen_) {}

TRegExpr& TRegExpr::operator=(TRegExpr&& other) noexcept {
  if (this != &other) {
    Release();
    expression_ = std::move(other.expression_);
    caseInsensitive_ = other.caseInsensitive_;
    code_ = std::exchange(other.code_, nullptr);
    matchData_ = std::exchange(other.matchData_, nullptr);
    matchPos_ = other.matchPos_;
    matchLen_ = other.matchLen_;
  }
  return *this;
}

TRegExpr::~TRegExpr() { Release(); }

void TRegExpr::Release() {
  if (matchData_) pcre2_match_data_free(MatchData(matchData_));
  if (code_) pcre2_code_free(Code(code_));
  matchData_ = nullptr;
  code_ = nullptr;
}

bool TRegExpr::Exec(std::u16string_view text) {
  matchPos_ = 0;
  matchLen_ = 0;
  if (!code_) return false;
  // An empty view may have a null data pointer, which PCRE2 accepts only with
  // length 0; give it a valid address anyway.
  static const char16_t empty = 0;
  const char16_t* subject = text.empty() ? &empty : text.data();
  const int rc = pcre2_match(Code(code_), reinterpret_cast<PCRE2_SPTR>(subject), text.size(), 0, 0,
                             MatchData(matchData_), nullptr);
  // Any negative code, no match or an engine limit, counts as no match.
  if (rc < 0) return false;
  const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(MatchData(matchData_));
  // The engine's offset is 0-based: a match of "b" in "abc" starts at offset 1, so MatchPos is 2
  // and MatchLen 1.
  matchPos_ = static_cast<int>(vector[0]) + 1;
  // Length is 0 whenever the end does not lie past the start, as for an empty match.
  matchLen_ = vector[1] > vector[0] ? static_cast<int>(vector[1] - vector[0]) : 0;
  return true;
}

}  // namespace qm
