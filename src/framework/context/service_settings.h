#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/json.h"
#include "platform/replaceable.h"

/// The addresses and keys of the services: content/services.json, with an operator's file on top.
/// docs/services.md lists them. Asking for one that the shipped file lacks throws `KeyNotFoundException`.
class ServiceSettings : public Replaceable<ServiceSettings> {
 public:
  /// The host of every shipped address. No name server knows it, and the game answers for it itself.
  static constexpr std::string_view LocalHost = "services.invalid";

  /// The shipped settings.
  static std::unique_ptr<ServiceSettings> CreateDefault();
  ServiceSettings();
  ~ServiceSettings();

  /// Takes the members of a JSON object. An unknown name or a value of the wrong kind is a `ContentError`
  /// that names `source` and never shows the value.
  void Override(std::string_view json, std::string_view source = "settings");

  const JsonValue& Get(const std::string& name) const;
  std::string GetString(const std::string& name) const;
  int GetInt(const std::string& name) const;
  bool GetBool(const std::string& name) const;

  /// The cipher key of the service channel, cut from "shared_secret".
  std::string NetworkKey() const;

 private:
  std::unique_ptr<JsonValue> _values;
};
