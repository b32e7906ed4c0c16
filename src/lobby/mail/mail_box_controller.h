#pragma once

#include <optional>
#include <vector>

#include "base/reactive_property.h"
#include "engine/injection/container.h"
#include "lobby/mail/mail_box_data.h"

struct GetMailsResponse;

/// The server's mails as delivered at the start, the red dot of each, and the number of open mails that the inbox
/// side panel shows. The list outlives the lobby: a new lobby makes a new controller over the same mails.
class MailBoxController final : public Service {
 public:
  explicit MailBoxController(Container& container);

  /// Absent until the start has asked for the mails.
  static std::optional<std::vector<MailBoxData>>& MailDatas();
  /// Absent until the first count.
  static ReactiveProperty<int>* MailCount();
  /// Largest id first; a failed answer leaves an empty list.
  static void SetMailList(const GetMailsResponse& response);
  static void SetMail(const MailBoxData& mail);
  /// Marks the mails that have expired, lights their dots and counts those still open.
  static void CheckMailCount();
  static void CleanUp();
  static void Debug_ClearMail();
  static void Debug_SetMailTime(int id, int minutes);
};
