#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/async_state.h"
#include "base/format.h"

template <class T>
class ResultOperation;

/// Names one step of a long job, so that a failure deep inside is reported with its whole scope and fails every
/// enclosing step.
class Operation : public std::enable_shared_from_this<Operation> {
 public:
  using Ptr = std::shared_ptr<Operation>;

  Operation(std::string_view scope, int tag, Ptr parent);
  static Ptr New(std::string_view scope, int tag, Ptr parent = {}) {
    return std::make_shared<Operation>(scope, tag, std::move(parent));
  }
  Ptr Child(std::string_view scope) { return New(scope, _tag, shared_from_this()); }
  template <class T>
  std::shared_ptr<ResultOperation<T>> Child(std::string_view scope) {
    return std::make_shared<ResultOperation<T>>(scope, _tag, shared_from_this());
  }

  const std::string& Scope() const { return _scope; }
  bool IsFailed() const { return _isFailed; }
  const std::string& ErrorMessage() const { return _error; }
  const Failure& Exception() const { return _exception; }

  /// Only failures are recorded, so this just marks the spot for the reader.
  void Success() const {}
  void Fail(std::string error, Failure exception = {});
  template <class Arg>
  void FailFormat(std::string_view format, const Arg& arg) {
    Fail(Format(format, arg));
  }

  /// Records one more duration of the scope and gives the mean of all so far, for timing a step across runs.
  static float ProcessAvgTime(const std::string& scope, float lastValue);
  static int GetTimesInHistory(const std::string& scope);

 private:
  std::string _scope;
  int _tag;
  Ptr _parent;
  bool _isFailed = false;
  std::string _error;
  Failure _exception;
};

template <class T>
class ResultOperation final : public Operation {
 public:
  using Operation::Operation;
  void Success(T result) { Result = std::move(result); }

  T Result{};
};
