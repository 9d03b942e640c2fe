#pragma once
// A host for tests: records every call with its arguments, answers as the test tells it
// (false / 0 until told otherwise) and makes callbacks when the test asks.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostBridge.h"

class ScriptedHost : public HostBridge {
 public:
  enum class ResultKind { None, Bool, Int };
  struct CallRecord {
    std::string method;
    HostArgs args;
    ResultKind result = ResultKind::None;  // which of Call / CallBool / CallInt was used
  };

  void Call(std::string_view method, const HostArgs& args = {}) override;
  bool CallBool(std::string_view method, const HostArgs& args = {}) override;
  int CallInt(std::string_view method, const HostArgs& args = {}) override;

  // Answers for later calls of a method.
  void AnswerBool(std::string_view method, bool answer) { bools_[std::string(method)] = answer; }
  void AnswerInt(std::string_view method, int answer) { ints_[std::string(method)] = answer; }

  // Makes a host-to-game callback now.
  void Fire(std::string_view method, std::string_view arg = "") { SendToGame(method, arg); }

  const std::vector<CallRecord>& calls() const { return calls_; }
  std::vector<CallRecord> CallsTo(std::string_view method) const;
  int CountCalls(std::string_view method) const;
  // The method names in call order, for asserting sequences.
  std::vector<std::string> MethodNames() const;
  void ClearCalls() { calls_.clear(); }

 private:
  std::vector<CallRecord> calls_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
};
