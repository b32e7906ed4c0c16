/*
 * Prints messages at or above a threshold to standard error, then passes them to listeners if the
 * caller is on the main thread, whatever the threshold.
 */
#include "base/console.h"
#include "base/main_thread.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>

#include "base/exception.h"
#include "base/singleton.h"

namespace {

struct Listeners {
  Signal<Severity, std::string_view> written;
};

// Atomic because any thread may read it while another changes it.
std::atomic<Severity> printThreshold = Severity::Info;

}  // namespace

void Console::Write(Severity severity, std::string_view text) {
  // Indexed by the severity's number, so the order must match the enum.
  constexpr const char* Labels[] = {"info", "warning", "error", "exception"};
  if (severity >= printThreshold) {
    const std::string line = fmt::format("[{}] {}\n", Labels[static_cast<int>(severity)], text);
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (IsMainThread()) Written()(severity, text);
}

void Console::Exception(const std::exception& error) { Write(Severity::Exception, ToText(error)); }

Signal<Severity, std::string_view>& Console::Written() { return Global<Listeners>().written; }

void Console::SetPrintThreshold(Severity severity) { printThreshold = severity; }
