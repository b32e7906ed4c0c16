/*
 * Chains positions by hash: a bucket holds its newest position, each entry the next older one.
 * Only hashes are compared here, so callers must check keys.
 */
#include "base/ordered_map.h"

#include <bit>

#include "base/exception.h"

namespace detail {

void HashIndex::Append(size_t hash) {
  _entries.push_back({hash, None});
  // Relinking covers the new entry too, so it must not be linked again.
  if (_entries.size() > _buckets.size()) return Relink();
  Link(_entries.size() - 1);
}

void HashIndex::Erase(size_t position) {
  _entries.erase(_entries.begin() + position);
  // Positions after the gap have shifted, so the stored links are stale.
  Relink();
}

void HashIndex::Clear() {
  _entries.clear();
  _buckets.clear();
}

// A new or cleared index has no bucket to read.
size_t HashIndex::First(size_t hash) const { return _buckets.empty() ? None : Matching(_buckets[Bucket(hash)], hash); }

size_t HashIndex::Next(size_t position) const { return Matching(_entries[position].next, _entries[position].hash); }

// Integers and pointers hash to themselves, so their bits need spreading first.
size_t HashIndex::Bucket(size_t hash) const { return (hash * 0x9E3779B97F4A7C15 >> 32) & (_buckets.size() - 1); }

size_t HashIndex::Matching(size_t position, size_t hash) const {
  while (position != None && _entries[position].hash != hash) position = _entries[position].next;
  return position;
}

void HashIndex::Link(size_t position) {
  _entries[position].next = std::exchange(_buckets[Bucket(_entries[position].hash)], position);
}

void HashIndex::Relink() {
  // A power of two, as the mask in `Bucket` needs: 5 entries get 16 buckets.
  _buckets.assign(std::bit_ceil(2 * _entries.size()), None);
  for (size_t i = 0; i < _entries.size(); ++i) Link(i);
}

void ThrowKeyNotFound(std::string_view key) {
  throw KeyNotFoundException("The key '" + std::string(key) + "' is not in the map");
}

void ThrowDuplicateKey(std::string_view key) {
  throw ArgumentException("The key '" + std::string(key) + "' is in the map already");
}

}  // namespace detail
