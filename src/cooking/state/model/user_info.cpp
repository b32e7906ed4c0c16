/*
 * Reads and writes a social profile as attributes of one XML node, cleaning the free-text names on
 * the way out.
 */
#include "cooking/state/model/user_info.h"

#include "framework/text/text_tools.h"

void UserInfo::Load(XmlNode node) {
  // Each field is its own fallback, so an attribute name that differs from the one in Save goes
  // unnoticed and leaves the old value in place.
  RaveId = node.GetAttrValue("raveid", RaveId);
  FacebookId = node.GetAttrValue("facebookid", FacebookId);
  Gender = node.GetAttrValue("gender", Gender);
  Picture = node.GetAttrValue("picture", Picture);
  RealName = node.GetAttrValue("realName", RealName);
  Username = node.GetAttrValue("username", Username);
  DisplayName = node.GetAttrValue("displayName", DisplayName);
}

void UserInfo::Save(XmlNode node) const {
  node.AddAttrValue("raveid", RaveId);
  node.AddAttrValue("facebookid", FacebookId);
  node.AddAttrValue("gender", Gender);
  node.AddAttrValue("picture", Picture);
  // People type these, so they may hold characters that XML cannot.
  node.AddAttrValue("realName", StringSanitizer::Sanitize(RealName, "UserInfo.RealName"));
  node.AddAttrValue("username", StringSanitizer::Sanitize(Username, "UserInfo.Username"));
  node.AddAttrValue("displayName", StringSanitizer::Sanitize(DisplayName, "UserInfo.DisplayName"));
}
