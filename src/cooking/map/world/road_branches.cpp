#include "cooking/map/world/road_branches.h"

#include "base/fields.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(View_Road_Branch_Block);
REGISTER_COMPONENT(Window_Open_Road_Branch);

namespace {

Controller_Extra_Content_Event* Event() { return Controller_Extra_Content_Event::Instance().Get(); }

RoadBranch* FindBranch(const std::string& name) { return Event() ? Event()->GetRoadBranch(name) : nullptr; }

}  // namespace

bool RoadBranches::IsNodeShown(const LevelId& level) {
  const RoadBranch* branch = FindBranch(level.Branch());
  return branch && Event()->RoadBranchAvailable(*branch);
}

bool RoadBranches::TryOpenClosed(const LevelId& level) {
  const RoadBranch* branch = FindBranch(level.Branch());
  if (!branch || branch->IsOpen()) return false;
  OpenWindow(branch->Name());
  return true;
}

void RoadBranches::OpenWindow(const std::string& branchName) {
  MapStarter::SafeOpenWindow<Window_Open_Road_Branch>(
      [branchName](Window_Open_Road_Branch& window) { window.Show(branchName); });
}

// The block

void View_Road_Branch_Block::Describe(Fields& f) {
  f("BranchName", BranchName).Required();
  f("NotAvailableButton", NotAvailableButton).Required();
  f("AvailableButton", AvailableButton).Required();
  f("DestroyHolder", DestroyHolder);
  f("OpenRoad", OpenRoad);
  f("FadeOutOnDestory", FadeOutOnDestory);
}

RoadBranch* View_Road_Branch_Block::Branch() const { return BranchName.empty() ? nullptr : FindBranch(BranchName); }

void View_Road_Branch_Block::OnWake() {
  NotAvailableButton->OnClick.Add(this, &View_Road_Branch_Block::OnTap);
  AvailableButton->OnClick.Add(this, &View_Road_Branch_Block::OnTap);
}

void View_Road_Branch_Block::OnEnable() {
  RoadBranch* branch = Branch();
  if (!branch) return GetObject().SetActive(false);
  EventManager::Subscribe(this, &View_Road_Branch_Block::OnBranchOpen);
  EventManager::Subscribe(this, &View_Road_Branch_Block::OnBalanceChange);
  if (Event()->RoadBranchAvailable(*branch) || branch->IsOpen()) {
    Draw();
  } else {
    NotAvailableButton->GetObject().SetActive(true);
    AvailableButton->GetObject().SetActive(false);
    if (OpenRoad) OpenRoad->SetActive(false);
  }
}

void View_Road_Branch_Block::OnDisable() {
  EventManager::Unsubscribe(this, &View_Road_Branch_Block::OnBranchOpen);
  EventManager::Unsubscribe(this, &View_Road_Branch_Block::OnBalanceChange);
}

void View_Road_Branch_Block::Draw() {
  RoadBranch* branch = Branch();
  if (!branch) return;
  if (branch->IsOpen()) return Finish();
  if (OpenRoad) OpenRoad->SetActive(false);
  NotAvailableButton->GetObject().SetActive(!branch->CanBuy());
  AvailableButton->GetObject().SetActive(branch->CanBuy());
  if (Event()->RoadBranchAvailable(*branch)) branch->SetOpeningShown(true);
}

void View_Road_Branch_Block::OnTap() {
  RoadBranch* branch = Branch();
  if (branch && !branch->IsOpen() && (!branch->CanBuy() || Event()->RoadBranchAvailable(*branch)))
    RoadBranches::OpenWindow(branch->Name());
}

void View_Road_Branch_Block::OnBalanceChange(const Balance_Change&) {
  if (const RoadBranch* branch = Branch(); branch && branch->CanBuy()) Draw();
}

// The way clears in a puff of dust, then the block fades.
void View_Road_Branch_Block::OnBranchOpen(const Map_RoadBranchOpen& e) {
  if (e.BranchName != BranchName) return;
  BranchName.clear();
  NotAvailableButton->GetObject().SetActive(false);
  AvailableButton->GetObject().SetActive(false);
  if (DestroyHolder) DestroyHolder->SetActive(true);
  _seq = Helper_Tween::ReplaceSequence(this, _seq).AppendInterval(1);
  if (FadeOutOnDestory) _seq.Append(Tween::Fade(FadeOutOnDestory, 0, 1));
  _seq.AppendCallback({this, &View_Road_Branch_Block::Finish});
}

void View_Road_Branch_Block::Finish() {
  if (OpenRoad) OpenRoad->SetActive(true);
  GetObject().SetActive(false);
}

// The window

void Window_Open_Road_Branch::Describe(Fields& f) {
  f("OpenCostText", OpenCostText).Required();
  f("CurPointsText", CurPointsText).Required();
  f("HeaderText", HeaderText).Required();
  f("DescriptionText", DescriptionText).Required();
  f("ButtonText", ButtonText).Required();
  f("ColorCostEnough", ColorCostEnough);
  f("ColorCostNotEnough", ColorCostNotEnough);
}

void Window_Open_Road_Branch::Show(const std::string& branchName) {
  const RoadBranch* branch = FindBranch(branchName);
  if (!branch) return;
  _branch = branchName;
  _canBuy = branch->CanBuy();
  const std::string prefix = "MapUI.Window_Open_Road_Branch_" + Event()->CurCityName();
  CurPointsText->SetText(std::to_string(Controller_Balance::Instance()->ExtraLevelPoints()));
  OpenCostText->SetText(std::to_string(branch->OpeningCost()));
  HeaderText->SetText(Controller_Locale::Trans(prefix + (_canBuy ? ".EnoughPointsHeader" : ".NotEnoughPointsHeader")));
  DescriptionText->SetText(Controller_Locale::Trans(prefix + (_canBuy ? ".EnoughPoints" : ".NotEnoughPoints")));
  ButtonText->SetText(Controller_Locale::Trans(prefix + (_canBuy ? ".UsePoints" : ".FindPoints")));
  const Color color = _canBuy ? ColorCostEnough : ColorCostNotEnough;
  CurPointsText->SetColor(color);
  OpenCostText->SetColor(color);
  Controller().Show();
}

void Window_Open_Road_Branch::OnButton() {
  RoadBranch* branch = FindBranch(_branch);
  Controller().Hide();
  if (!branch) return;
  if (_canBuy) {
    if (branch->TryBuyAndOpen())
      Controller_Statistics::Instance()->OpenBranch(Event()->CurCityName(), branch->StartIndexOnParentBranch(),
                                                    branch->OpeningCost());
    return;
  }
  if (const Ref<MapStarter>& map = MapStarter::Instance())
    map->CenterCameraAndTryPlayLevel(Event()->FindLevelForEarnExtraLevelPoints());
}
