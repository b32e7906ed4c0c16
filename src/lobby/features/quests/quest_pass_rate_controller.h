/*
 * Writes quest progress through to a record shared with the user's data; `SetStatus` also reports
 * it, while `IncCategoryCount` changes the record silently.
 */
#pragma once

#include <memory>

#include "engine/injection/service.h"
#include "lobby/features/quests/quest_pass_rate_data_local.h"

/// Tells the analytics how players get through the quests.
class QuestPassRateController final : public Service, public IInitializable {
 public:
  explicit QuestPassRateController(Container& container);
  static Ref<QuestPassRateController> Instance();

  // Run it once per lobby start, since each call raises the open quests' connect counts.
  void Initialize() override;
  void SetStatus(MergeBoardIdent ident, int id, QuestPassRateDataLocal::Status status);
  void IncCategoryCount(MergeBoardIdent ident) { _record->IncCategoryCount(ident); }

 private:
  std::shared_ptr<QuestPassRateDataLocal> _record;
};
