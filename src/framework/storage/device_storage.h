#pragma once

#include <memory>
#include <string>
#include <string_view>

class KeyValueStore;

/// Small settings of this device. A key that is missing, or holds another kind, reads as the fallback.
class IDeviceStorage {
 public:
  virtual ~IDeviceStorage() = default;

  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetString(std::string_view key, std::string value);
  bool GetBool(std::string_view key, bool fallback = false) const;
  void SetBool(std::string_view key, bool value);
  float GetFloat(std::string_view key, float fallback = 0) const;
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

 private:
  virtual KeyValueStore& Store() const = 0;
};

/// Every change is in the preferences file before the call returns.
class PreferencesStorage final : public IDeviceStorage {
  KeyValueStore& Store() const override;
};

/// Starts empty, and forgets everything with the object.
class InMemoryStorage final : public IDeviceStorage {
 public:
  InMemoryStorage();
  ~InMemoryStorage() override;

 private:
  KeyValueStore& Store() const override { return *_units; }

  std::unique_ptr<KeyValueStore> _units;
};
