#pragma once

#include <optional>
#include <string>

/// Reads a file or standard input line by line, and can tell whether a line is there without waiting for it.
class LineReader {
 public:
  /// "-" is standard input. Throws `IOException` when the file cannot be opened.
  explicit LineReader(const std::string& path);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  /// Takes in what arrives within that time; true once `Next` has an answer.
  bool Wait(int milliseconds);
  /// After `Wait` said so: the next line, or nothing at the end.
  std::optional<std::string> Next();

 private:
  bool HasAnswer() const;

  std::string _path;
  std::string _buffer;
  int _descriptor;
  bool _ended = false;
};
