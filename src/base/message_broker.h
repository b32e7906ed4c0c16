#pragma once

#include "base/singleton.h"
#include "base/subject.h"

/// The lobby's global messages: by exact type, delivered inside `Publish`, never replayed.
namespace MessageBroker {

template <class Message>
struct Channel {
  Subject<Message> subject;
};

template <class Message>
void Publish(const Message& message) {
  Global<Channel<Message>>().subject.OnNext(message);
}

template <class Message>
Observable<Message> Receive() {
  return Global<Channel<Message>>().subject;
}

}  // namespace MessageBroker
