#pragma once

/// The lobby popups that the queue's events open.
namespace EventPopupViews {

bool IsShown(const char* view);
/// The cooking events, sales and offers announce themselves once the lobby's first hour, up to the garden, is over.
bool MayOpenByThemselves();
/// The same first hour, known on a town's map as well.
bool FirstHourOver();
/// Opens the view unless it is open already; false while it waits.
bool ShowOnce(const char* view);

}  // namespace EventPopupViews
