/*
 * Keeps one saved record per board and quest, and reports each status change to analytics.
 * `Initialize` publishes the instance and adds a lobby start to every record still in `Start`.
 * `SetStatus` updates the record first, so the report carries the new values. The `LemonTree`
 * board also counts its rounds, and a new round drops that board's records.
 */
#include "lobby/features/quests/quest_pass_rate_controller.h"

#include <algorithm>

#include "analytics/events/lobby_reports.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "utils/lobby/game_time.h"

namespace {

const LobbyController<QuestPassRateController> Bound{LobbySlot::QuestPassRateController};

}  // namespace

// These short keys are what the save holds, so changing one cuts existing saves off from that
// field.
void QuestPassRateDataLocal::Data::Describe(Fields& f) {
  f("1", Id);
  f("2", Status);
  f("3", Category);
  f("4", RepeatCount);
  f("5", ConnectCount);
  f("6", StartDate);
}

void QuestPassRateDataLocal::Describe(Fields& f) {
  f("1", CategoryRepeatCount);
  f("2", Datas);
}

void QuestPassRateDataLocal::IncConnectCount() {
  for (Data& data : Datas) {
    if (data.Status == Status::Start) ++data.ConnectCount;
  }
}

// A board and id pair identifies a record, and a missing one is appended. The answered pointer
// leads into `Datas` and holds only until that vector next grows or shrinks.
std::pair<int, const QuestPassRateDataLocal::Data*> QuestPassRateDataLocal::SetStatus(MergeBoardIdent ident, int id,
                                                                                      Status status) {
  auto found = std::ranges::find_if(Datas, [&](const Data& data) { return data.Category == ident && data.Id == id; });
  if (found == Datas.end()) {
    // `ConnectCount` begins at 1 because the current lobby start was counted before this record
    // existed.
    Datas.push_back({.Id = id, .Category = ident, .ConnectCount = 1});
    found = Datas.end() - 1;
  }
  found->Status = status;
  // Only a start touches these two: starting the same quest twice gives `RepeatCount` 2 and the
  // later date, while a clear leaves both as they were.
  if (status == Status::Start) {
    ++found->RepeatCount;
    found->StartDate = AppUtils::GetGameTime();
  }
  return {ident == MergeBoardIdent::LemonTree ? GetCategoryCount(ident) : 1, &*found};
}

void QuestPassRateDataLocal::IncCategoryCount(MergeBoardIdent ident) {
  if (ident != MergeBoardIdent::LemonTree) return;
  CategoryRepeatCount.Set(ident, GetCategoryCount(ident) + 1);
  // Without the old records, a quest started in the new round begins again at `RepeatCount` 1.
  std::erase_if(Datas, [&](const Data& data) { return data.Category == ident; });
}

int QuestPassRateDataLocal::GetCategoryCount(MergeBoardIdent ident) const {
  return CategoryRepeatCount.GetOr(ident, 0);
}

QuestPassRateController::QuestPassRateController(Container& container) {
  std::shared_ptr<UserData> user;
  container.Fill(user);
  _record = user->QuestPassRateDataLocal;
}

Ref<QuestPassRateController> QuestPassRateController::Instance() { return Global<Ref<QuestPassRateController>>(); }

void QuestPassRateController::Initialize() {
  Global<Ref<QuestPassRateController>>() = this;
  _record->IncConnectCount();
}

void QuestPassRateController::SetStatus(MergeBoardIdent ident, int id, QuestPassRateDataLocal::Status status) {
  const auto [count, data] = _record->SetStatus(ident, id, status);
  AnalyticsController::LogEvent_QuestPassRate(count, {data->Id, data->Status, data->Category, data->StartDate});
}
