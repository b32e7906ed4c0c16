#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"
#include "lobby/features/passes/pass_step_state.h"

class Button;
class Text;

/// What a pass's guide asks of the popup it speaks for.
class IUIViewEventPassTutorial {
 public:
  virtual ~IUIViewEventPassTutorial() = default;
  virtual std::string GetKey() const = 0;
  /// Flies what the pass gave to the counters, step after step, and ends the after-event guide.
  virtual Task<> StartReceiveAllRewardsFX() = 0;
};

/// Of the rewards a guide listed, those the run has given by now: after a purchase the golden ones may still wait on
/// their steps, and only what was given flies.
std::vector<std::pair<int, bool>> GivenPassRewards(const std::string& eventKey,
                                                   std::vector<std::pair<int, bool>> listed);
/// Whether a step has a reward, free or golden, among them.
bool ListsStep(const std::vector<std::pair<int, bool>>& rewards, int step);

/// The guide bubble of a seasonal pass, large or small: types out where the player stands after the event or a
/// purchase, and collects it all with its button; after an event without the ticket that leads on to the ticket.
class LobbyEventPassGuideView final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetHost(IUIViewEventPassTutorial* host) { _host = host; }

  void SetView(SeasonStepGuideViewType situation, const std::vector<std::pair<int, bool>>* unreceived);
  void SetButton(bool shown);
  void SetText(std::string_view term);
  SeasonStepGuideViewType Situation() const { return _situation; }

 private:
  void OnWake() override;
  void OnReceiveAll();
  Task<> ReceiveAll();

  Ref<Text> _description;
  Ref<Button> _receiveAll;
  IUIViewEventPassTutorial* _host = nullptr;
  SeasonStepGuideViewType _situation = SeasonStepGuideViewType::None;
  Task<> _routine;
};
