#pragma once

#include <string>

#include "framework/xml/xml_node.h"

/// The social profile of the player or of a friend.
struct UserInfo {
  std::string RaveId;
  std::string FacebookId;
  std::string Gender;
  std::string Picture;
  std::string RealName;
  std::string Username;
  std::string DisplayName;
  /// Never saved.
  std::string Email;

  /// What the node lacks stays as it is.
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};
