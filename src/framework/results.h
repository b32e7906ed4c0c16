#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

/// The outcome of an operation that must not throw.
struct EmptyResult {
  static EmptyResult Ok() { return {}; }
  static EmptyResult Of(std::exception_ptr error) { return {std::move(error)}; }

  bool Success() const { return !Exception; }
  /// The whole text of the exception, or the empty text.
  std::string ExceptionText() const;

  std::exception_ptr Exception;
};

/// A value, or the exception that came instead.
template <class T>
class Result : public EmptyResult {
 public:
  static Result Of(T value) { return Result({}, std::move(value)); }
  static Result Failed(std::exception_ptr error) { return Result(std::move(error), T()); }

  /// The type's blank value after a failure.
  const T& Value() const { return _value; }
  T ValueOrDefault(T fallback) const { return Success() ? _value : fallback; }
  template <std::invocable Factory>
  T ValueOrDefault(Factory factory) const {
    return Success() ? _value : factory();
  }

 private:
  Result(std::exception_ptr error, T value) : EmptyResult{std::move(error)}, _value(std::move(value)) {}

  T _value;
};

/// The base of results that can fail without an exception, or carry more than one value.
struct CustomResult {
  bool Success = false;
  std::exception_ptr Exception = {};
};

/// For calls whose failure must not break the game.
namespace SafeCallWrapper {

/// Logs that the named call failed; without a name, nothing.
void Report(std::string_view logMethodName, const std::exception& error);
/// For a throw of something that is no exception.
void ReportUnknown(std::string_view logMethodName);

/// Gives an `EmptyResult` for an action, else a `Result`.
template <class Function, class T = std::invoke_result_t<Function>>
auto Call(Function function, std::string_view logMethodName = {}) {
  if constexpr (std::is_void_v<T>) {
    return EmptyResult(Call([&] { return function(), true; }, logMethodName));
  } else {
    try {
      return Result<T>::Of(function());
    } catch (const std::exception& error) {
      Report(logMethodName, error);
      return Result<T>::Failed(std::current_exception());
    } catch (...) {
      ReportUnknown(logMethodName);
      return Result<T>::Failed(std::current_exception());
    }
  }
}

}  // namespace SafeCallWrapper
