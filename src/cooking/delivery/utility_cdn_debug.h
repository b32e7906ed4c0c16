#pragma once

#include <string>

#include "base/task.h"

/// Tells whether an address of the content server answers.
class Utility_Cdn_Debug {
 public:
  struct Result_Check {
    std::string ToString() const;

    std::string Url;
    bool Success = false;
    std::string Message;
  };

  explicit Utility_Cdn_Debug(std::string url) : _url(std::move(url)) {}
  /// A checker for the bundle catalogue.
  static Utility_Cdn_Debug CheckBundles(std::string_view platform, std::string_view baseUrl, std::string_view version);

  Task<Result_Check> Check() const;

 private:
  std::string _url;
};
