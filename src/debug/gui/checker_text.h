#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

class Transform;

namespace pugi {
class xml_document;
}

/// A developer's aid for translating a screen: every text below this object that is not a number gets a
/// `LocaleText` whose id is its path, and its words go into one XML file of the same shape, which later runs extend.
/// It also lets each text shrink to fit. Nothing in the game runs it.
class Checker_Text final : public Component {
 public:
  Checker_Text();
  ~Checker_Text() override;

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Where the document is kept between runs.
  static std::string TextsSavePath();

  void StartCheckText();
  void CheckText(const Transform& parent);
  std::vector<std::string> GetSceneObjectPath(const Transform& child) const;
  static std::string GetIdPath(const std::vector<std::string>& path);
  static std::string GetNodePath(const std::vector<std::string>& path, size_t index);
  void CreateElement(const std::vector<std::string>& path, const std::string& value);
  pugi::xml_document& GeneratedXML() { return *_xmlDoc; }

  std::string StartPath;
  std::vector<std::string> IgnorePath;

 private:
  bool IsIgnored(const std::string& name) const;

  std::unique_ptr<pugi::xml_document> _xmlDoc;
};
