#pragma once

#include <functional>
#include <string>

#include "base/object.h"
#include "base/task.h"

struct UserData;

/// What the lobby's events share for the popups that announce them by themselves: a notice at most once in its
/// cool-down, an end popup once per install, and a later show that waits for the map to be free. The periodical
/// event and the seasonal events both go through these; each is named in the profile's `FirstViewTime` by its view.
namespace EventNotices {

/// Waits a second, then for a quest that is being played out, for a running dialogue to close and for a moment at
/// which a popup may open by itself; then runs `show`. It ends with `owner`.
Task<> DeferredShow(Object& owner, std::function<void()> show);
/// Whether the notice `view` may open: it never did, or did more than `coolHours` ago.
bool IsNoticeDue(const UserData& user, const std::string& view, int coolHours);
/// Opens the notice when it is due, and stamps it. `before` runs first, when it opens.
bool ShowNotice(UserData& user, const std::string& view, int coolHours, const std::function<void()>& before = {});
/// Whether the end popup `view` has been handled on this install.
bool WasEndShown(const UserData& user, const std::string& view);
/// Stamps the end popup; opens it unless `open` is false, as when another popup takes over.
void MarkEndShown(UserData& user, const std::string& view, bool open = true);

}  // namespace EventNotices
