#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

/// The root of the game's own errors. They are caught and logged at the frame loop, a bus or a task.
struct Exception : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ArgumentException : Exception {
  using Exception::Exception;
};
struct ArgumentNullException : ArgumentException {
  using ArgumentException::ArgumentException;
};
struct ArgumentOutOfRangeException : ArgumentException {
  using ArgumentException::ArgumentException;
};
struct FormatException : Exception {
  using Exception::Exception;
};
struct InvalidOperationException : Exception {
  using Exception::Exception;
};
struct IOException : Exception {
  using Exception::Exception;
};
struct KeyNotFoundException : Exception {
  using Exception::Exception;
};
struct NotSupportedException : Exception {
  using Exception::Exception;
};
struct NullReferenceException : Exception {
  using Exception::Exception;
};
struct TimeoutException : Exception {
  using Exception::Exception;
};

/// A fault in a file of content. Reads "file:line: text"; line 0 stands for the whole file.
struct ContentError : Exception {
  ContentError(std::string_view file, int line, std::string_view text);
};

/// The name of a type as it is written in the source.
std::string TypeName(const std::type_info& type);

/// "Type: message".
std::string ToText(const std::exception& error);
