#pragma once

#include <functional>

#include "base/delegate.h"
#include "base/object.h"

class Button;
class Controller_Game_Request;

/// The login and share buttons of a timed event's prize window, which shows them only at the run's last step.
namespace Share_Buttons {

/// Login while the player is not logged in to the network, share while a share can go; neither before the last step.
void Update(bool lastStep, const Ref<Button>& login, const Ref<Button>& share);

/// Offline, the no-connection window. Otherwise the share button goes, `send` shares, and a notice tells how it went
/// while `owner` lives.
void Share(Object* owner, const Ref<Button>& share,
           const std::function<void(Controller_Game_Request&, Action<bool>)>& send);

}  // namespace Share_Buttons
