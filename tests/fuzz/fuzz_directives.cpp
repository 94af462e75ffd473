// Directives read from comments of any text, at any lines and columns in
// document order, with lines inserted and deleted between the questions,
// never fail.
#include "engine/CheckDirectives.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The fuzzer's bytes as a stream of small numbers and UTF-16 text.
class TBytes {
public:
  TBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  int Number(int limit) { return Empty() ? 0 : data_[at_++] % limit; }
  std::u16string Text() {
    const int length = Number(64);
    std::u16string text;
    for (int i = 0; i < length && !Empty(); ++i) text += static_cast<char16_t>(data_[at_++]);
    return text;
  }

private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBytes bytes(data, size);
  qm::TCheckDirectives directives;
  // Comments, some of them directives: the marker is put before the text
  // often enough for every command to be reached.
  const char16_t* const kStarts[] = {
      u"", u"quillon: ", u"quillon:disable", u"quillon: enable ", u"quillon: disable-next-line", u"quillon: ignore "};
  for (int line = 1, comments = bytes.Number(16); comments-- > 0 && !bytes.Empty();) {
    line += bytes.Number(3);
    std::u16string comment = kStarts[bytes.Number(6)];
    comment += bytes.Text();
    directives.ReadComment(line, 1 + bytes.Number(40), comment);
  }
  directives.Finish();
  while (!bytes.Empty()) {
    switch (bytes.Number(3)) {
      case 0: directives.Silences(1 + bytes.Number(40), 1 + bytes.Number(40), bytes.Text()); break;
      case 1: directives.LinesInserted(1 + bytes.Number(40), bytes.Number(10)); break;
      default: directives.LinesDeleted(1 + bytes.Number(40), bytes.Number(10)); break;
    }
  }
  return 0;
}
