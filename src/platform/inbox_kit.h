#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/replaceable.h"

/// The device's kit for the maker's inbox: it fetches the player's messages and reports what the player did with
/// them. Each call is answered once, with a text, in a later frame. The desktop asks the configured message service
/// through the HTTP client, so the local services answer unless a services file names a real one.
class InboxKit : public Replaceable<InboxKit> {
 public:
  using Answer = std::function<void(const std::string& text)>;

  static std::unique_ptr<InboxKit> CreateDefault();
  virtual ~InboxKit() = default;

  /// `reportUrl` is a pattern whose {0} is the message's id. Until this is called the kit has no service, and its
  /// calls fail.
  void Configure(std::string messagesUrl, std::string reportUrl);

  /// "requestMessages": `received` gets the messages as the inbox's JSON, `failed` an error.
  virtual void RequestMessages(Answer received, Answer failed);
  /// "reportMessageAction": the message as its own JSON and the type of the action that was taken.
  virtual void ReportMessageAction(const std::string& messageJson, const std::string& actionType, Answer succeeded,
                                   Answer failed);

 private:
  std::string _messagesUrl;
  std::string _reportUrl;
};
