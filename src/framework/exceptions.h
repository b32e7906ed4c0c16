#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "base/exception.h"

/// The base of the framework's and the game's errors. It records the call stack when it is built, so a
/// report says where it came from even if it is logged without ever being thrown.
class WrapperException : public Exception {
 public:
  explicit WrapperException(const std::string& message);
  WrapperException(const std::string& message, const std::exception& inner);

  /// Gives any exception a stack trace: that of this call.
  static WrapperException Wrap(const std::exception& inner);
  static WrapperException Wrap(const std::string& message, std::string stackTrace);

  /// Offsets into the program, as `addr2line -Cfe` takes them.
  const std::string& StackTrace() const { return _stackTrace; }
  /// "Type: message" of the inner exception and of its own inner ones; empty if there is none.
  const std::string& InnerText() const { return _innerText; }

 private:
  std::string _innerText;
  std::string _stackTrace;
};

/// Type, message, inner exceptions and stack trace, as far as the exception has them.
std::string FullText(const std::exception& error);

struct InvalidArgumentException : WrapperException {
  InvalidArgumentException(std::string_view argumentName, std::string_view reason, std::string_view context = {});

  static InvalidArgumentException Null(std::string_view argumentName, std::string_view context = {});
  static InvalidArgumentException Empty(std::string_view argumentName, std::string_view context = {});
};

/// A guarded call threw.
struct InvocationException : WrapperException {
  InvocationException(std::string_view methodName, const std::exception& inner);
};

struct Crc32MismatchException : WrapperException {
  using WrapperException::WrapperException;
};

struct MalformedBase64Exception : WrapperException {
  MalformedBase64Exception(std::string_view path, int position, std::string_view textPart, const std::exception& inner);
};

struct ImageValidateException : WrapperException {
  explicit ImageValidateException(const std::vector<std::string>& imagePaths);
};
