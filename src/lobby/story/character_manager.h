#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/delegate.h"
#include "base/disposable.h"
#include "base/geometry.h"
#include "base/ordered_map.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "lobby/story/characters/expressions.h"

class AICharacterFacade;
class MapCharacterPos;

/// The characters on the lobby map: spawns them by key, sends them to positions, and brings them near the camera
/// whenever it comes to rest.
class CharacterManager final : public Component {
 public:
  static constexpr const char* MainCharacterKey = "Maggie";

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// None outside the lobby.
  static Ref<CharacterManager> Instance();

  const OrderedMap<std::string, Ref<AICharacterFacade>>& GetCharacters() const { return _characters; }
  Ref<AICharacterFacade> GetMainChar() const;
  Task<> Init();
  /// Dialogues stop the characters following the camera while they play.
  void CheckCameraChange(bool onOff);
  /// One per key; none for a key that is not listed.
  Task<Ref<AICharacterFacade>> GetCharacterAsync(std::string key);
  Task<> StartCharMove(Ref<AICharacterFacade> character, Ref<MapCharacterPos> posData, DialogueExpressionType action,
                       Action<> onComplete);
  void StartCharTeleport(const Ref<AICharacterFacade>& character, const Ref<MapCharacterPos>& posData,
                         DialogueExpressionType action);
  void StartCharRotate(const Ref<AICharacterFacade>& character, Vector3 point);
  /// Takes the camera to a standing place of an area and walks the main character there.
  Task<> StartMainCharMoveAsync(std::string areaKey, int charIndex, Action<> onComplete);
  /// For testers, behind the debug gate: the main character's look for a place near the camera, once.
  void Test_MoveCharacterToNearestCamera();
  void DespawnExceptMain();
  void DespawnCharacter(const std::string& key);

  const std::vector<std::string>& CharacterList() const { return _characterList; }
  /// Where each character was last sent.
  std::vector<Ref<MapCharacterPos>> GetCharacterPosList() const;
  /// Devices with less memory than this keep only the cat besides the main character.
  static void RemoveCharactersLowMemory(std::vector<std::string>& list, int systemMemoryMb);

 private:
  void OnWake() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Back to the lobby's pools, model and all.
  void Release(const Ref<AICharacterFacade>& character);
  Task<bool> CheckAndMoveMainChar();
  Task<bool> CheckAndMoveChar(std::string key);
  Task<> MoveCharactersOnUpdate();
  bool Gates(const AICharacterFacade* character) const;
  static bool CheckMoveCoolTime(DateTime since);
  bool IsNearEnough(const AICharacterFacade& character, const MapCharacterPos& position) const;

  float _characterSpeed = 0.7f;
  float _characterRunSpeed = 2.8f;
  int _characterSortingOrder = 7;
  Ref<Transform> _characterRoot;
  Vector3 _cameraPosOffset{0, 2, 0};
  OrderedMap<std::string, Ref<AICharacterFacade>> _characters;
  OrderedMap<std::string, Ref<MapCharacterPos>> _characterMapPos;
  std::vector<std::string> _characterList;
  Disposable _changeChecker;
  bool _isLoaded = false;
};
