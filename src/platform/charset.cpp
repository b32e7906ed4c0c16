/*
 * Converts text between UTF-8 and other character sets through iconv. Encode and Decode both
 * convert until iconv stops, put a substitute for what stopped it, and go on with the rest.
 */
#include "platform/charset.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

#include "base/exception.h"
#include "base/strings.h"

namespace Charset {
namespace {

class Converter {
 public:
  Converter(const char* from, const char* to) : _handle(iconv_open(to, from)) {
    if (reinterpret_cast<intptr_t>(_handle) == -1) {
      throw NotSupportedException(std::string("Cannot convert from ") + from + " to " + to + '.');
    }
  }
  Converter(const Converter&) = delete;
  ~Converter() { iconv_close(_handle); }

  /// Moves what it can from `input` to `output`, and gives the `errno` that stopped it, or 0.
  int Convert(std::string_view& input, std::string& output) {
    // Four bytes for each input byte is ample for the sets named in the header, so a stop comes
    // from the input and not from a full buffer.
    std::string buffer(input.size() * 4, '\0');
    char* source = const_cast<char*>(input.data());
    char* target = buffer.data();
    size_t sourceLeft = input.size();
    size_t targetLeft = buffer.size();
    const int error = iconv(_handle, &source, &sourceLeft, &target, &targetLeft) == static_cast<size_t>(-1) ? errno : 0;
    output.append(buffer.data(), target);
    input = {source, sourceLeft};
    return error;
  }

 private:
  iconv_t _handle;
};

}  // namespace

std::string Encode(std::string_view text, const char* charset) {
  Converter converter(Utf8, charset);
  std::string bytes;
  while (!text.empty() && converter.Convert(text, bytes) != 0) {
    Strings::PopCodePoint(text);
    std::string_view substitute = "?";
    // The substitute is converted too, as it takes two bytes in UTF-16. In Latin-1, a Korean
    // letter between "a" and "b" gives "a?b".
    converter.Convert(substitute, bytes);
  }
  return bytes;
}

std::string Decode(std::string_view bytes, const char* charset) {
  Converter converter(charset, Utf8);
  std::string text;
  while (!bytes.empty()) {
    const int error = converter.Convert(bytes, text);
    if (error == 0) break;
    Strings::AppendCodePoint(text, U'\uFFFD');
    // EINVAL means that the input ends inside a character, so the whole remainder becomes one
    // U+FFFD. Otherwise one byte is skipped and decoding resumes at the next.
    bytes.remove_prefix(error == EINVAL ? bytes.size() : 1);
  }
  return text;
}

}  // namespace Charset
