#pragma once

/// The lobby popups that the queue's events open.
namespace EventPopupViews {

bool IsShown(const char* view);
/// The cooking events announce themselves once the lobby's first hour, up to the garden, is over.
bool MayOpenByThemselves();
/// Opens the view unless it is open already; false while it waits.
bool ShowOnce(const char* view);

}  // namespace EventPopupViews
