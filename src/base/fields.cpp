/*
 * Builds the member list of a record and recycles its storage within the thread. Constructing
 * Fields from a record takes a spare list and runs Describe, which comes back through Add. Hooks
 * are only stored here, and run when a reader or writer asks.
 */
#include "base/fields.h"

namespace {

/// A config describes thousands of small records in a row, so the lists are reused rather than allocated each time.
thread_local std::vector<std::vector<FieldInfo>> spareLists;

}  // namespace

FieldInfo& FieldInfo::Range(float min, float max, float defaultValue, bool allowCustomValues, CustomValueMode about) {
  hints.push_back({about, nullptr, min, max, defaultValue, allowCustomValues});
  return *this;
}

FieldInfo& FieldInfo::CustomValue(const char* kind, CustomValueMode about) {
  hints.push_back({.mode = about, .kind = kind});
  return *this;
}

Fields::Fields() {
  if (spareLists.empty()) return;
  _fields = std::move(spareLists.back());
  spareLists.pop_back();
}

// The cast is unchecked, so unwrap the record first. Because the delegated constructor has
// finished, a throwing Describe still runs the destructor and returns the list.
Fields::Fields(FieldRef record) : Fields() { record.TypeAs<RecordFieldType>().Describe(record.data, *this); }

Fields::~Fields() {
  _fields.clear();
  spareLists.push_back(std::move(_fields));
}

FieldInfo& Fields::Add(std::string_view name, FieldRef value) {
  // The next Add may move the list, so set options on the returned reference at once.
  FieldInfo& field = _fields.emplace_back();
  field.name = name;
  field.value = value;
  return field;
}

const FieldInfo* Fields::Find(std::string_view name) const {
  for (const FieldInfo& field : _fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

void Fields::AfterRead(std::function<void()> hook) { _afterRead = std::move(hook); }

void Fields::BeforeWrite(std::function<void()> hook) { _beforeWrite = std::move(hook); }

void Fields::RunAfterRead() const {
  // Calling an empty std::function would throw.
  if (_afterRead) _afterRead();
}

void Fields::RunBeforeWrite() const {
  if (_beforeWrite) _beforeWrite();
}
