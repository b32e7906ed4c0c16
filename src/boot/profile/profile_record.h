#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "base/fields.h"
#include "boot/profile/user_data.h"

/// A member of the profile whose type belongs to a feature above it. The profile keeps the order of its save and the
/// member's name there; the feature that owns the type registers, before the game starts, how the member is made and
/// described.
struct ProfileRecord {
  /// Gives a new profile its record; null for a member that starts empty.
  void (*Make)(UserData& user) = nullptr;
  FieldInfo& (*Describe)(UserData& user, Fields& f, std::string_view name) = nullptr;
};

/// What the features do to a profile as it is read and made current.
struct ProfileHooks {
  /// After a read, once the profile has stamped its versions; `revised` when the save is older than this build's
  /// revisions.
  void (*AfterRead)(UserData& user, bool revised) = nullptr;
  /// As the profile becomes the current one, before anyone is told.
  void (*BecomingCurrent)(UserData& user) = nullptr;
};

namespace ProfileRecords {

void Register(std::string_view name, ProfileRecord record);
/// Throws for a name that no feature registered: the profile would drop that record from its save in silence.
const ProfileRecord& Of(std::string_view name);
/// Filled once, before the game starts, and never reset: they are code, not state.
ProfileHooks& Hooks();

/// `const ProfileRecords::Registration<&UserData::Quest> QuestRecord{"Quest"};` where the record's type is known.
template <auto Member>
struct Registration {
  explicit Registration(std::string_view name) {
    using Type = std::remove_reference_t<decltype(std::declval<UserData&>().*Member)>;
    ProfileRecord record;
    if constexpr (requires { typename Type::element_type; }) {
      record.Make = [](UserData& user) { user.*Member = std::make_shared<typename Type::element_type>(); };
    }
    record.Describe = [](UserData& user, Fields& f, std::string_view field) -> FieldInfo& {
      return f(field, user.*Member);
    };
    Register(name, record);
  }
};

}  // namespace ProfileRecords
