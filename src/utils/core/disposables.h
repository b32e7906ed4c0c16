#pragma once

#include "base/disposable.h"
#include "engine/injection/service.h"

/// A bag of subscriptions that a container hands out, so that its services and views can share one.
class AbstractDisposable : public Service, public CompositeDisposable {};

/// Ends with the lobby scene.
class SceneDisposable final : public AbstractDisposable {};

/// Ends with one board item or factory.
class ObjectDisposable final : public AbstractDisposable {};
