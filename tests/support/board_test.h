/*
 * Wraps the merge board in short static calls, so a test can place, tap, merge and count items
 * without any view. A test first opens a lobby profile and enters the board; the helpers then
 * reach the content through the controller singleton, so they need that entry to have happened.
 * State lives in the controller and the user's profile, not in the fixture.
 */
#pragma once

#include "base/message_broker.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/feature_records.h"
#include "support/lobby_test.h"

/// The rules of the main board, without its views.
class BoardTest : public LobbyTest {
 protected:
  /// A player past the board's guide: selling and webs are open, and the first chests and toolbox are no longer
  /// scripted.
  static constexpr const char* PastTheGuide =
      R"({"Quest":{"Completed":[1030,2250]},"Tutorial":{"FixedGardenToolbox":[],"FixedBlueChest01":[],)"
      R"("FixedBrwonChest01":[],"TutorialStep":{"OpenChest":true,"OpenBrownChest":true}}})";

  /// An empty board whose timers are running.
  void OpenEmptyBoard(const std::string& profile = "{}", const std::string& objects = {}) {
    OpenLobby(profile, objects);
    // Must come before `EnterBoard`, so that `Init` runs with the emptied grid already in the
    // profile.
    User().Board(MergeBoardIdent::Main)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
    EnterBoard();
  }
  static void EnterBoard() {
    MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
    // 0.6 s is 36 frames of 1/60 s.
    RunSeconds(0.6);
  }
  static void LeaveBoard() { MessageBroker::Publish(ClearMissionGame{}); }
  static void Skip(double seconds) {
    // The clock jumps in one step, without frames for the time between; the four frames after it
    // let the board react.
    Clock::Advance(TimeSpan::FromSeconds(seconds));
    RunFrames(4);
  }

  static MergeBoardContent& Board() { return *MergeBoardController::Instance()->Content(); }
  static MergeItemContentController& Items() { return Board().ItemContentManager; }
  static Ref<ItemContent> At(Coord cell) { return Items().Get(cell); }
  // An empty cell gives `None` rather than a null dereference.
  static ItemType TypeAt(Coord cell) { return At(cell) ? At(cell)->ItemType() : ItemType::None; }
  static int Count(ItemType type = ItemType::None) { return Board().Data->GetNormalItemCount(type); }

  static Ref<ItemContent> Put(const ItemLocalInfo& info, Coord cell) {
    return Items().CreateByStack(MergeItemLocalFactory::Create(info), cell);
  }
  static Ref<ItemContent> Put(ItemType type, Coord cell) { return Put(ItemLocalInfo{type}, cell); }
  static void FillBoard() {
    while (const auto cell = Board().SlotManager.GetEmptyAny()) Put(ItemType::xian_01, *cell);
  }
  // The item must exist and be tappable, as neither is checked.
  static void TapItem(const Ref<ItemContent>& item) { item->TryResolve<IItemTap>()->Tap(); }
  static bool TryMerge(const Ref<ItemContent>& from, const Ref<ItemContent>& to, bool isWarehouseMerge = false) {
    // A refused pair returns here, before `Merge` is called.
    if (!Board().MergeController.PossibleMerge(from, to, isWarehouseMerge)) return false;
    Board().MergeController.Merge(from, to);
    return true;
  }
};
