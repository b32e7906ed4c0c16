#pragma once

#include <exception>
#include <string_view>

#include "base/signal.h"

enum class Severity { Info, Warning, Error, Exception };

/// Where all diagnostics end up: standard error, and whoever listens. Game code logs through `Log`, above this.
/// Any thread may write; listeners hear only what the main thread writes.
namespace Console {

void Write(Severity severity, std::string_view text);
inline void Info(std::string_view text) { Write(Severity::Info, text); }
inline void Warning(std::string_view text) { Write(Severity::Warning, text); }
inline void Error(std::string_view text) { Write(Severity::Error, text); }
void Exception(const std::exception& error);

Signal<Severity, std::string_view>& Written();

/// Messages below this severity are not printed, though listeners still hear them.
void SetPrintThreshold(Severity severity);

}  // namespace Console

/// A boundary for failures: logs what `function` throws, and answers whether it ran to its end.
template <class F>
bool Guarded(F&& function) {
  try {
    function();
    return true;
  } catch (const std::exception& error) {
    Console::Exception(error);
    return false;
  }
}
