#include "base/exception.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

ContentError::ContentError(std::string_view file, int line, std::string_view text)
    : Exception(line > 0 ? fmt::format("{}:{}: {}", file, line, text) : fmt::format("{}: {}", file, text)) {}

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         std::free);
  std::string name = demangled ? demangled.get() : type.name();
  constexpr std::string_view Anonymous = "(anonymous namespace)::";
  for (size_t at; (at = name.find(Anonymous)) != std::string::npos;) name.erase(at, Anonymous.size());
  return name;
}

std::string ToText(const std::exception& error) { return TypeName(typeid(error)) + ": " + error.what(); }
