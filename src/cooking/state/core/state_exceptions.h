/*
 * Gives failures such as a broken load, save, migration or id lookup their own types, so that a
 * handler can catch one case by type and a log can tell them apart by text. Each constructor only
 * builds a message and hands it to WrapperException. Those that wrap another failure also pass it
 * on as inner; the others, such as the id errors, stand alone.
 */
#pragma once

#include <string>

#include "framework/exceptions.h"
#include "ids/sub_level_id.h"

// What can go wrong with the cooking state, and with the ids that are looked up in it.

struct Exception_Fail_To_Load_Game_State : WrapperException {
  Exception_Fail_To_Load_Game_State() : WrapperException("Failed to load GameState properly.") {}
};

// Carries the outcome of the previous save next to the path, so that a failed load can be compared
// with the save before it.
struct Exception_Game_State_Load_Result : WrapperException {
  Exception_Game_State_Load_Result(const std::string& path, const std::string& saveResult, const std::exception& inner)
      : WrapperException("Failed to load state from '" + path + "', previousSaveResult: '" + saveResult + "'", inner) {}
};

struct Exception_Game_State_Post_Load : WrapperException {
  Exception_Game_State_Post_Load(const std::string& stateName, const std::exception& inner)
      : WrapperException("Failed to post load state: '" + stateName + "'.", inner) {}
};

struct Exception_Game_State_Save : WrapperException {
  Exception_Game_State_Save(const std::string& stateName, const std::exception& inner)
      : WrapperException("Failed to save state: '" + stateName + "'.", inner) {}
};

struct Exception_Unhandled_Game_State_Load : WrapperException {
  Exception_Unhandled_Game_State_Load(const std::string& stateName, const std::exception& inner)
      : WrapperException("Unexpected exception occurs while loading state: '" + stateName + "'.", inner) {}
};

struct Exception_Migration : WrapperException {
  // The std::string starts the chain because two plain literals can't be joined with +. Both
  // branches bring the closing bracket: true gives "Failed to migrate save (local? True)".
  Exception_Migration(bool localSave, const std::exception& inner)
      : WrapperException(std::string("Failed to migrate save (local? ") + (localSave ? "True)" : "False)"), inner) {}
};

// The whole response goes into the message, however long it is.
struct Exception_Deserialize_Save_Response : WrapperException {
  Exception_Deserialize_Save_Response(const std::string& response, const std::exception& inner)
      : WrapperException("Deserialize failed with response: '" + response + "'.", inner) {}
};

struct Exception_Translate : WrapperException {
  Exception_Translate(const std::string& id, const std::exception& inner)
      : WrapperException("Failed to translate '" + id + "'.", inner) {}
};

struct Exception_Incorrect_Level_Id : WrapperException {
  explicit Exception_Incorrect_Level_Id(const LevelId& id)
      : WrapperException("Incorrect level id: " + id.ToString() + "!") {}
};

struct IncorrectRegionIdException : WrapperException {
  explicit IncorrectRegionIdException(const RegionId& id)
      : WrapperException("Incorrect region id: " + id.ToString() + "!") {}
};

struct IncorrectSubLevelIdException : WrapperException {
  explicit IncorrectSubLevelIdException(const SubLevelId& id)
      : WrapperException("Incorrect sub level id: " + id.ToString() + "!") {}
};
