#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/exceptions.h"

struct WriteFileException : WrapperException {
  WriteFileException(std::string_view path, std::string_view reason, const std::exception& inner);

  std::string TargetPath;
  std::string TargetFileName;
};

struct NotEnoughDiskSpaceException : WriteFileException {
  NotEnoughDiskSpaceException(std::string_view path, int64_t requiredSize, const std::exception& inner);

  int64_t RequiredSize;
};

/// Remembers failed writes, so that the game can warn the player at a quieter moment.
namespace IOExceptionFilter {

/// Records an input/output failure and gives it back classified; gives any other exception back as it is.
std::exception_ptr Handle(std::string_view path, int64_t requiredSize, const std::exception_ptr& error);
inline std::exception_ptr Handle(std::string_view path, std::string_view contents, const std::exception_ptr& error) {
  return Handle(path, static_cast<int64_t>(contents.size()), error);
}

/// The oldest record that meets the condition, or null.
std::shared_ptr<const WriteFileException> FilterFirst(const std::function<bool(const WriteFileException&)>& condition);
void Clear();

}  // namespace IOExceptionFilter
