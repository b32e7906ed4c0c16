/*
 * Fills the renovation's progress bar from the running event and flies a token into it when a slot
 * is renovated. Renovate_Slider_Rewards reads steps, rewards and progress from
 * Controller_Extra_Content_Event and pushes them through View_Slider_Rewards::SetupGift to the
 * gifts, which keep the action their tap runs. FlyTokenFrom starts the flight and hands over
 * UpdateState as the action on arrival, so with a token present the bar moves when it lands and
 * not when it leaves. The view and its filler are linked through SliderRewards, set in OnStart or
 * searched for on first use.
 */
#include "cooking/map/building/slider_rewards.h"

#include "base/fields.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/ui/rewards/preview_reward.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "cooking/utils/view_behaviours.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Slider_Gift_On);
REGISTER_COMPONENT(Moving_Token);
REGISTER_COMPONENT(View_Slider_Rewards);
REGISTER_COMPONENT(Renovate_Slider_Rewards);

// A gift

void Slider_Gift_On::Describe(Fields& f) {
  f("Gift", Gift).Required();
  f("GiftButton", GiftButton).Required();
  f("RecievedGift", RecievedGift).Required();
  f("AmountText", AmountText);
  f("HintTransform", HintTransform);
}

void Slider_Gift_On::OnWake() { GiftButton->OnClick.Add(this, &Slider_Gift_On::OnClick); }

// Matching is by substring, and a later match replaces an earlier one. GiftImage is tested before
// Level, so a name with both counts as the gift picture. Gift becomes the object that carries the
// button, not the picture itself.
void Slider_Gift_On::Autofill() {
  for (const Ref<Image>& image : GetComponentsInChildren<Image>(Inactive::Include)) {
    const std::string& name = image->GetObject().Name();
    if (name.find("GiftImage") != std::string::npos) {
      GiftButton = image->GetComponentInParent<Button>();
      Gift = GiftButton ? &GiftButton->GetObject() : nullptr;
    } else if (name.find("Level") != std::string::npos) {
      RecievedGift = &image->GetObject();
    }
  }
  AmountText = GetComponentInChildren<Text>(Inactive::Include);
  HintTransform = nullptr;
  for (const Ref<Transform>& part : GetComponentsInChildren<Transform>(Inactive::Include))
    if (part->GetObject().Name() == "HintTransform") HintTransform = part;
}

// The button keeps this one listener from OnWake on, while EnableGift swaps only the stored
// action. With an empty action, as a received gift gets from UpdateState, the tap does nothing.
void Slider_Gift_On::OnClick() {
  if (_action) _action();
}

void Slider_Gift_On::EnableGift(bool received, const std::string& amountText, Action<> action) {
  RecievedGift->SetActive(received);
  Gift->SetActive(!received);
  if (!amountText.empty() && AmountText) AmountText->SetText(amountText);
  _action = std::move(action);
}

// The token

void Moving_Token::Describe(Fields& f) {
  f("MovingPath", MovingPath);
  f("TokenImage", TokenImage);
}

void Moving_Token::OnStart() {
  SetupTokenImageFrom();
  _localPath.clear();
  for (const Ref<Transform>& point : MovingPath)
    if (point) _localPath.push_back(point->LocalPosition());
}

void Moving_Token::OnDisable() {
  for (TweenSequence& sequence : _sequences) sequence.Kill();
  _sequences.clear();
}

void Moving_Token::SetupTokenImageFrom() {
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!TokenImage || !starter) return;
  const Sprite sprite =
      Controller_Sprite_Setup::Instance()->GetSprite_Depend(starter->Setup_Sprite, Sprite_DependType::RenovateMapToken);
  // Without a picture for this city the authored one stays. StartAnimation copies whatever sprite
  // TokenImage holds by then.
  if (!sprite) return;
  TokenImage->SetSprite(sprite);
  TokenImage->SetNativeSize();
}

void Moving_Token::SetupStartPosition(Transform* startPos) {
  if (MovingPath.empty() || !MovingPath.front()) return;
  Transform& first = *MovingPath.front();
  // The mark stands on the map, the bar on the screen: through screen pixels from one to the other.
  if (startPos) first.SetPosition(Canvas::ScreenToWorld(first, Canvas::WorldToScreen(*startPos, startPos->Position())));
  // The path was stored in OnStart, so its first point has to follow the moved marker. Before
  // OnStart the list is empty and there is nothing to correct.
  if (!_localPath.empty()) _localPath.front() = first.LocalPosition();
}

void Moving_Token::StartAnimation(Transform* startPos, Action<> action) {
  const Ref<SceneObject> token = SceneObject::Create("Token", Ref<Transform>(&GetTransform()));
  token->GetTransform().SetSiblingIndex(++_index);
  const Ref<Image> image = token->AddComponent<Image>();
  const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
  // Asked at take-off and kept for the landing, where collecting is tried only if a reward was
  // waiting when the flight began.
  const bool checkReward = event && event->IsUncollectedReward(event->CurEventName());
  // Has to come before the path is read: it rewrites the first point, which both places the token
  // and opens the flight.
  SetupStartPosition(startPos);
  if (TokenImage) image->SetSprite(TokenImage->GetSprite());
  image->SetNativeSize();
  if (!_localPath.empty()) token->GetTransform().SetLocalPosition(_localPath.front());
  token->GetTransform().SetLocalScale({0.6f, 0.6f, 1});
  TweenSequence sequence(this);
  // The flight takes 2 and the growth from 0.6 to full size 0.5, so the callback runs 2.5 after
  // the start. Collecting is tried before the action, so the UpdateState passed by FlyTokenFrom
  // reads the event after that attempt.
  sequence.Append(Tween::LocalPath(token->GetTransform(), _localPath, 2))
      .Append(Tween::Scale(token->GetTransform(), 1.f, 0.5f))
      .AppendCallback({this, [token, checkReward, action] {
                         const Ref<Controller_Extra_Content_Event>& current =
                             Controller_Extra_Content_Event::Instance();
                         if (checkReward && current) current->TryCollectReward();
                         if (action) action();
                         if (token) token->Destroy();
                       }});
  _sequences.push_back(sequence);
}

// The view

void View_Slider_Rewards::DescribeOperations(Operations& op) {
  op("AutofillGiftsOnSlider", &View_Slider_Rewards::AutofillGiftsOnSlider);
  op("Autofill", &View_Slider_Rewards::Autofill);
}

void View_Slider_Rewards::AutofillGiftsOnSlider() {
  GiftsOnSlider = GetComponentsInChildren<Slider_Gift_On>(Inactive::Include);
  for (const Ref<Slider_Gift_On>& gift : GiftsOnSlider) gift->Autofill();
  Token = GetComponentInChildren<Moving_Token>(Inactive::Include);
}

// Works on the list that AutofillGiftsOnSlider fills, so that one goes first. The name of the new
// child matters: Slider_Gift_On::Autofill looks for GiftImage and climbs from it to the button.
void View_Slider_Rewards::Autofill() {
  for (const Ref<Slider_Gift_On>& gift : GiftsOnSlider) {
    if (!gift || !gift->GiftButton) continue;
    Button& button = *gift->GiftButton;
    const Ref<Image> own = button.GetComponent<Image>();
    const Ref<SceneObject> look = SceneObject::Create("GiftImage", Ref<Transform>(&button.GetTransform()));
    const Ref<Image> picture = look->AddComponent<Image>();
    if (own) picture->SetSprite(own->GetSprite());
    button.SetTargetGraphic(picture);
    picture->SetNativeSize();
    look->GetTransform().SetLocalPosition({});
    if (own) own->DestroyComponentNow();
    gift->GetObject().GetOrAddComponent<Graphic_Empty>();
  }
}

void View_Slider_Rewards::Describe(Fields& f) {
  f("GiftsOnSlider", GiftsOnSlider);
  f("Preview_Reward_Items", Preview);
  f("Slider", Bar).Required();
  f("SliderText", SliderText);
  f("Moving_Token", Token);
}

Ref<Renovate_Slider_Rewards> View_Slider_Rewards::Renovate() {
  if (!SliderRewards) SliderRewards = FindComponent<Renovate_Slider_Rewards>();
  return SliderRewards;
}

void View_Slider_Rewards::SetupGift(int i, bool received, Action<> action, const std::string& amountText) {
  // Steps beyond the gifts on the bar, and empty entries, are skipped.
  if (i < static_cast<int>(GiftsOnSlider.size()) && GiftsOnSlider[i])
    GiftsOnSlider[i]->EnableGift(received, amountText, std::move(action));
}

void View_Slider_Rewards::FlyTokenFrom(Transform& mark) {
  const Ref<Renovate_Slider_Rewards> rewards = Renovate();
  Action<> arrived;
  if (rewards) arrived = {rewards.Get(), [rewards = rewards.Get()] { rewards->UpdateState(); }};
  if (Token) {
    Token->StartAnimation(&mark, std::move(arrived));
  } else if (arrived) {
    // With no token to fly, the bar is refreshed at once.
    arrived();
  }
}

// Filling it

void Renovate_Slider_Rewards::OnStart() {
  _view = GetComponent<View_Slider_Rewards>();
  if (_view) _view->SliderRewards = this;
  UpdateState();
  if (!_subscribed) EventManager::Subscribe(this, &Renovate_Slider_Rewards::OnWindowHide);
  _subscribed = true;
}

void Renovate_Slider_Rewards::OnDestroy() {
  if (_subscribed) EventManager::Unsubscribe(this, &Renovate_Slider_Rewards::OnWindowHide);
}

void Renovate_Slider_Rewards::UpdateState() {
  if (!_view) return;
  _view->Bar->SetMaxValue(SliderMax);
  const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
  const auto* info = event ? event->CurEventInfo() : nullptr;
  if (!info) {
    // With no event the gifts all show as received and have no tap action. Their labels, the
    // progress text and the bar's value stay as they are.
    for (int i = 0; i < static_cast<int>(_view->GiftsOnSlider.size()); ++i) _view->SetupGift(i, true, {}, {});
    return;
  }
  const std::string& name = event->CurEventName();
  for (int i = 0; i < static_cast<int>(info->Steps.size()); ++i) {
    // With the step's pass points already in it.
    const RewardInfo reward = event->GetRewardAtStep(name, i);
    const int immortality = event->GetImmortalityAtStep(name, i);
    // Steps count from 0: at reward level 1, gifts 0 and 1 are received and gift 2 still opens its
    // preview.
    const bool received = event->CurrentRewardLevel() >= i;
    Ref<Transform> anchor =
        i < static_cast<int>(_view->GiftsOnSlider.size()) ? _view->GiftsOnSlider[i]->HintTransform : Ref<Transform>();
    Action<> show;
    if (!received) {
      show = {this, [this, reward, immortality, anchor] {
                if (!_view->Preview) return;
                // Another gift's bubble may be open: the tap is for this one, not to close that.
                _view->Preview->Hide();
                _view->Preview->Show(reward, immortality, anchor);
              }};
    }
    _view->SetupGift(i, received, std::move(show), std::to_string(info->Steps[i].LevelCount));
  }
  const int progress = event->CurProgressLevel();
  if (_view->SliderText) _view->SliderText->SetText(std::to_string(progress));
  const int last = info->Steps.empty() ? 0 : info->Steps.back().LevelCount;
  // Progress is scaled to SliderMax whatever the event's length: with the last step at 20 levels,
  // progress 5 gives 5 * 4 / 20 = 1. A last step of 0 would mean dividing by zero, so the value is
  // then left alone.
  if (last > 0) _view->Bar->SetValue(static_cast<float>(progress) * SliderMax / static_cast<float>(last));
}
