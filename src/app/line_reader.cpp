/*
 * Collects raw chunks in a buffer and cuts lines from it. `Wait` polls and reads until the buffer
 * holds a line break or the input ends, and `Next` then removes one line.
 */
#include "app/line_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/exception.h"

namespace {

[[noreturn]] void ThrowUnreadable(const std::string& path) {
  throw IOException("Cannot read the script " + path + ": " + std::strerror(errno));
}

}  // namespace

// Standard input is duplicated, so the destructor closes only this reader's copy.
LineReader::LineReader(const std::string& path)
    : _path(path), _descriptor(path == "-" ? dup(STDIN_FILENO) : open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (_descriptor < 0) ThrowUnreadable(_path);
}

LineReader::~LineReader() { close(_descriptor); }

bool LineReader::HasAnswer() const { return _ended || _buffer.find('\n') != _buffer.npos; }

bool LineReader::Wait(int milliseconds) {
  pollfd input{_descriptor, POLLIN, 0};
  // The timeout applies to each poll, so input trickling in without a line break can extend the
  // wait.
  while (!HasAnswer() && poll(&input, 1, milliseconds) > 0) {
    char chunk[4096];
    const ssize_t count = read(_descriptor, chunk, sizeof chunk);
    if (count < 0 && errno != EINTR) ThrowUnreadable(_path);
    if (count > 0) _buffer.append(chunk, count);
    _ended = count == 0;
  }
  return HasAnswer();
}

std::optional<std::string> LineReader::Next() {
  // A blank line still has its line break here, so an empty buffer after `Wait` means the end.
  if (_buffer.empty()) return std::nullopt;
  const size_t end = _buffer.find('\n');
  std::string line = _buffer.substr(0, end);
  // A last line without a line break takes the whole buffer.
  _buffer.erase(0, end == _buffer.npos ? end : end + 1);
  return line;
}
