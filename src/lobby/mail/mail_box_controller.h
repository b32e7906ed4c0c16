#pragma once

#include "base/unbuilt.h"

struct GetMailsResponse;

/// The list of the server's mails.
class MailBoxController {
 public:
  static void SetMailList(const GetMailsResponse&) { UNBUILT("server mailbox"); }
};
