/*
 * Times two heavy boards inside the booted game: one step of the producers' clock, and a whole
 * frame of the garden screen. Both save a profile, boot the game scene and step frames until the
 * board controller exists, then overwrite the cells of the profile's board and call `Init` on it.
 * Just the loop over `state` is timed. Shutdown and the reset of the globals follow it, so that
 * the next benchmark can boot anew.
 */
#include <benchmark/benchmark.h>

#include "base/singleton.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/scene_name.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/feature_records.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/flow/screen_controller.h"
#include "services/connect.h"

namespace {

/// One step of `range(0)` seconds over 63 empty producers. The budget is 1 ms for a frame, and 50 ms for a month.
void FullBoardStep(benchmark::State& state) {
  ConnectServices("local");
  UserProfileSaveController::Save(R"({"IsFirstPlay": 1, "MainBoardForceExpand": 1})", false);
  Application::Boot(SceneName::GameScene);
  while (!MergeBoardController::Instance()) FrameLoop::Step(1.0 / 60);

  // A reference to the stored cells, not a copy: the assignments below change the board itself,
  // and the timed loop reaches the same cells through it.
  auto& columns = UserData::Instance()->Board(MergeBoardIdent::Main)->BoardItems.StoredValue();
  for (auto& column : columns) {
    for (auto& cell : column) cell = MergeItemLocalFactory::CreateDefault(ItemType::huayuan_gongjuxiang_10);
  }
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  auto& items = MergeBoardController::Instance()->Content()->ItemContentManager;
  for (auto _ : state) {
    // Each iteration empties the producers again, as the step before may have filled them and a
    // full producer has less to do. This small loop is part of the measured time.
    for (const auto& column : columns) {
      for (const auto& cell : column) cell->ReachingItemProduct->ProductAmount = 0;
    }
    // The month is 30 * 24 * 3600 = 2,592,000 seconds, which a float still holds exactly.
    items.ProcessAllItem(static_cast<float>(state.range(0)));
    items.ProcessAllItemLate();
  }
  Application::Shutdown();
  ResetGlobals();
}

BENCHMARK(FullBoardStep)->Arg(0)->Arg(30 * 24 * 3600)->Unit(benchmark::kMillisecond);

/// A whole frame of the lobby with the full flower garden on screen: its items, their views and its three sheds.
void FullGardenFrame(benchmark::State& state) {
  ConnectServices("local");
  UserProfileSaveController::Save(R"({"IsFirstPlay": 1, "Quest": {"Completed": [2250]}})", false);
  Application::Boot(SceneName::GameScene);
  while (!MergeBoardController::Instance()) FrameLoop::Step(1.0 / 60);

  auto& columns = UserData::Instance()->Board(MergeBoardIdent::FlowerGarden)->BoardItems.StoredValue();
  constexpr ItemType Kinds[] = {ItemType::hua_shui_chanpin_01, ItemType::hua_baihe_03, ItemType::hua_shui_02,
                                ItemType::hua_turang_01, ItemType::hua_shenmidai_01};
  // Runs on across the columns, so the five kinds repeat over the whole board: cells 0 to 4 get
  // one each and cell 5 starts again with the first.
  int i = 0;
  for (auto& column : columns) {
    for (auto& cell : column) cell = MergeItemLocalFactory::CreateDefault(Kinds[i++ % std::size(Kinds)]);
  }
  for (const auto& factory : UserData::Instance()->FlowerGardenLocal->Factories) factory->IsOpen = true;
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden);
  // Two seconds of game time, so that the change of screen and the building of views do not fall
  // into the measured frames.
  for (int frame = 0; frame < 120; ++frame) FrameLoop::Step(1.0 / 60);
  for (auto _ : state) FrameLoop::Step(1.0 / 60);
  Application::Shutdown();
  ResetGlobals();
}

BENCHMARK(FullGardenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
