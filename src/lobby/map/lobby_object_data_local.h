#pragma once

#include <memory>
#include <string>

#include "base/date_time.h"
#include "base/fields.h"
#include "base/reactive_dictionary.h"

/// One decoration that the player owns.
struct LobbyObjectDetailData {
  void Describe(Fields& f);

  /// Until the player has looked at it.
  bool IsNew = true;
  bool IsEverChosen = false;
  DateTime GetTime;
};

/// How far a talking map object's conversations have gone, and when.
struct InteractiveDialogueData {
  void Describe(Fields& f);

  int index = 0;
  DateTime latestInteractTime;
};

/// The decorations that the player owns, by key.
struct LobbyObjectDataLocal {
  void Describe(Fields& f);

  bool HaveObject(const std::string& key) const { return LobbyObjects.Contains(key); }
  /// Stamped with the game time; nothing for one owned already.
  void AddObject(const std::string& key);
  bool IsNewObject(const std::string& key) const;
  void SelectObject(const std::string& key);
  bool IsEverChosenObject(const std::string& key) const;
  void ChooseObject(const std::string& key);
  /// An empty record the first time.
  std::shared_ptr<InteractiveDialogueData> GetInteractiveDialogueData(const std::string& key);
  void SetInteractiveDialogueIndex(const std::string& key, int index);

  ReactiveDictionary<std::string, std::shared_ptr<LobbyObjectDetailData>> LobbyObjects;
  ReactiveDictionary<std::string, std::shared_ptr<InteractiveDialogueData>> InteractiveDialogueIndex;
};

/// A decoration joined the player's collection, or was granted again.
struct AddLobbyObject {
  std::string ObjectKey;
};

/// A decoration spot shows another look.
struct ChangeLobbyObjectMsg {
  std::string AreaKey;
  int ObjIndex = 0;
  std::string DataKey;
  /// -1 for the spot's default look.
  int DataIndex = 0;
};

/// A decoration was bought in a lobby event's shop.
struct PurchaseLobbyObjectMsg {
  std::string EventKey;
  std::string ObjectKey;
};
