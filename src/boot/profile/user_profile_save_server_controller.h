#pragma once

#include <memory>

#include "base/subject.h"
#include "engine/injection/service.h"

struct UserData;

/// Decides when the profile goes to the cloud: as a burst of changes begins, once it has settled, and on request.
class UserProfileSaveServerController final : public Service, public IInitializable, public IDisposable {
 public:
  static constexpr double IntervalSeconds = 5 * 60;

  explicit UserProfileSaveServerController(Container& container);

  /// Empty outside the lobby.
  static Ref<UserProfileSaveServerController> Instance();

  void Initialize() override;
  void Dispose() override;

  /// Uploads two seconds after the last of a run of requests.
  void RequestAsync() { _subjectRequest.OnNext({}); }
  /// After a lasting change made in any scene: through the lobby's controller while a lobby runs, else at once, as
  /// the kitchens and the towns' maps have none of their own.
  static void RequestUpload();
  /// While off, every trigger is dropped.
  void SetState(bool async) { _async = async; }
  bool IsOn() const { return _async; }
  void SendToServer() { SaveUserData().Forget(); }

 private:
  Observable<> Changes() const;
  Task<> SaveUserData();

  std::shared_ptr<UserData> _userData;
  Subject<> _subjectRequest;
  bool _async = true;
};
