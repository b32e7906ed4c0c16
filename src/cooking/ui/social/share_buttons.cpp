/*
 * Sets which of the two buttons shows, and carries one share from the connection check to the
 * notice of its result.
 */
#include "cooking/ui/social/share_buttons.h"

#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/social/controller_game_request.h"
#include "cooking/state/social/controller_social.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Share_Buttons {

void Update(bool lastStep, const Ref<Button>& login, const Ref<Button>& share) {
  const auto& social = Controller_Social::Instance();
  const auto& requests = Controller_Game_Request::Instance();
  if (login) login->SetActive(lastStep && social && !social->IsFacebookLogged());
  // A missing controller hides its button, like a step before the last.
  if (share) share->SetActive(lastStep && requests && requests->CanShareEventComplete());
}

void Share(Object* owner, const Ref<Button>& share,
           const std::function<void(Controller_Game_Request&, Action<bool>)>& send) {
  const auto& download = Controller_Download::Instance();
  if (!download || !download->IsConnected()) {
    if (const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance()) starter->OpenNoConnectionWindow();
    return;
  }
  const auto& requests = Controller_Game_Request::Instance();
  if (!requests) return;
  // Hidden before sending, so it cannot be pressed again while the answer is awaited; Update can
  // show it again. An offline press returns earlier and leaves it there for another try.
  if (share) share->SetActive(false);
  send(*requests,
       {owner, [](bool sent) {
          if (const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance())
            starter->OpenWindow_Notice(sent ? NoticeMessageTypes::share_sent : NoticeMessageTypes::message_error);
        }});
}

}  // namespace Share_Buttons
