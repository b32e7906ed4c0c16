/*
 * Turns two recorded failures, a failed download and a save that found no disk space, into notices
 * on the map. CheckEvent only reads the failure's record into HaveToShow; TryShow opens the notice
 * through MapStarter and resets that record.
 */
#include "cooking/ui/window_events/event_notice_windows.h"

#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/serializer_game_state.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "framework/storage/io_exception_filter.h"

namespace {

// Both tests must hold: a full disk while writing a file other than the two state names doesn't
// count.
std::shared_ptr<const WriteFileException> FindSaveWithoutSpace() {
  return IOExceptionFilter::FilterFirst([](const WriteFileException& failure) {
    return dynamic_cast<const NotEnoughDiskSpaceException*>(&failure) &&
           (failure.TargetFileName == Serializer_Game_State::GetStateName(false) ||
            failure.TargetFileName == Serializer_Game_State::GetStateName(true));
  });
}

}  // namespace

void Event_Download_Error_Window::CheckEvent() { HaveToShow = Helper_Window::Instance().IsDownloadError; }

bool Event_Download_Error_Window::TryShow() {
  Helper_Window::Instance().IsDownloadError = false;
  HaveToShow = false;
  const auto& download = Controller_Download::Instance();
  // A missing download controller counts as offline. Without a MapStarter the error is dropped,
  // its flag being already cleared.
  if (MapStarter::Instance())
    MapStarter::Instance()->OpenWindow_Notice(download && download->IsConnectedRightNow()
                                                  ? NoticeMessageTypes::download_error_map
                                                  : NoticeMessageTypes::download_error_map_no_internet);
  // False even when the notice was opened.
  return false;
}

void Event_Save_Warning_Window::CheckEvent() { HaveToShow = static_cast<bool>(FindSaveWithoutSpace()); }

bool Event_Save_Warning_Window::TryShow() {
  HaveToShow = false;
  // Leaving here keeps the recorded failure, so the next CheckEvent makes the warning due again.
  if (Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Notice) || !MapStarter::Instance())
    return false;
  MapStarter::Instance()->OpenWindow_Notice(NoticeMessageTypes::save_no_disk_space);
  IOExceptionFilter::Clear();
  return true;
}
