#pragma once

/// The lobby popups that the queue's events open.
namespace EventPopupViews {

bool IsShown(const char* view);
/// Opens the view unless it is open already; false while it waits.
bool ShowOnce(const char* view);

}  // namespace EventPopupViews
