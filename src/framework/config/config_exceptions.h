#pragma once

#include <string_view>

#include "base/format.h"
#include "framework/exceptions.h"

// The config pipeline logs these; it never throws them at its callers.

struct ConfigException_Parse : WrapperException {
  ConfigException_Parse(std::string_view fileName, const std::exception& inner)
      : WrapperException(Format("Failed to parse config: '{0}'", fileName), inner) {}
};

struct ConfigPackDownloadException : WrapperException {
  ConfigPackDownloadException(std::string_view pack, const std::exception& inner)
      : WrapperException(Format("Failed to download config pack: '{0}'", pack), inner) {}
};

struct ConfigPackProcessException : WrapperException {
  ConfigPackProcessException(std::string_view what, const std::exception& inner)
      : WrapperException(Format("Failed to process config pack: '{0}'", what), inner) {}
};

struct ConfigValidateException : WrapperException {
  ConfigValidateException(std::string_view fileName, const std::exception& inner)
      : WrapperException(Format("Failed to validate config: '{0}'", fileName), inner) {}
};

/// A document without "root", or one that its record refuses.
struct InvalidXmlDocumentException : WrapperException {
  InvalidXmlDocumentException() : WrapperException("Xml document is invalid!") {}
};
