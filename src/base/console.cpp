#include "base/console.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "base/exception.h"
#include "base/singleton.h"

namespace {

struct Listeners {
  Signal<Severity, std::string_view> written;
};

const std::thread::id MainThread = std::this_thread::get_id();
std::atomic<Severity> printThreshold = Severity::Info;

}  // namespace

void Console::Write(Severity severity, std::string_view text) {
  constexpr const char* Labels[] = {"info", "warning", "error", "exception"};
  if (severity >= printThreshold) {
    const std::string line = fmt::format("[{}] {}\n", Labels[static_cast<int>(severity)], text);
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (std::this_thread::get_id() == MainThread) Written()(severity, text);
}

void Console::Exception(const std::exception& error) { Write(Severity::Exception, ToText(error)); }

Signal<Severity, std::string_view>& Console::Written() { return Global<Listeners>().written; }

void Console::SetPrintThreshold(Severity severity) { printThreshold = severity; }
