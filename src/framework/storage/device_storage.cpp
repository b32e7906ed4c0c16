/*
 * Reads and writes small settings through whichever store the derived class returns from `Store`.
 * The base class holds the whole behaviour, so the persistent and the in-memory variants differ
 * only in that one method. Each change is followed by a flush.
 */
#include "framework/storage/device_storage.h"

#include "platform/key_value_store.h"

std::string IDeviceStorage::GetString(std::string_view key, std::string_view fallback) const {
  return Store().GetString(key, fallback);
}

void IDeviceStorage::SetString(std::string_view key, std::string value) {
  Store().SetString(key, std::move(value));
  Store().Flush();
}

// Flags are kept as integers: the fallback turns into 0 or 1 on the way in, and any number but 0
// reads as true.
bool IDeviceStorage::GetBool(std::string_view key, bool fallback) const { return Store().GetInt(key, fallback) != 0; }

void IDeviceStorage::SetBool(std::string_view key, bool value) {
  Store().SetInt(key, value ? 1 : 0);
  Store().Flush();
}

float IDeviceStorage::GetFloat(std::string_view key, float fallback) const { return Store().GetFloat(key, fallback); }

void IDeviceStorage::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
  Store().Flush();
}

bool IDeviceStorage::HasKey(std::string_view key) const { return Store().HasKey(key); }

void IDeviceStorage::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
  Store().Flush();
}

void IDeviceStorage::DeleteAll() {
  Store().DeleteAll();
  Store().Flush();
}

KeyValueStore& PreferencesStorage::Store() const { return KeyValueStore::Preferences(); }

InMemoryStorage::InMemoryStorage() : _units(std::make_unique<KeyValueStore>()) {}

// Defined here because the header only declares `KeyValueStore`, and `unique_ptr` needs the
// complete type to delete it.
InMemoryStorage::~InMemoryStorage() = default;
