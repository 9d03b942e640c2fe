#pragma once
// The game's line to the application that hosts it. The game calls host methods by name
// (the host decides what each one does) and the host calls back by name. On a phone the
// same interface is carried to the Android activity; on the desktop DesktopHost plays the
// host's part; tests script it with ScriptedHost.

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One argument of a host call: the host methods take flags, numbers and texts.
using HostArg = std::variant<bool, int, std::string>;
using HostArgs = std::vector<HostArg>;

class HostBridge {
 public:
  // Receives a host-to-game callback: its method name and its one text argument ("" if none).
  using CallbackReceiver = std::function<void(std::string_view method, std::string_view arg)>;

  virtual ~HostBridge() = default;

  // Calls a host method by name, without a result, with a bool result or with an int result.
  // A host that does not know the method answers false / 0.
  virtual void Call(std::string_view method, const HostArgs& args = {}) = 0;
  virtual bool CallBool(std::string_view method, const HostArgs& args = {}) = 0;
  virtual int CallInt(std::string_view method, const HostArgs& args = {}) = 0;

  // Lets a host that works in time (the desktop's ad cards, toasts) advance; `realTime` is the
  // game's real seconds since start-up. Hosts living on their own thread ignore it.
  virtual void Update(double /*realTime*/) {}

  // Where callbacks go (Platform installs itself here when it takes the host).
  void SetCallbackReceiver(CallbackReceiver receiver) { receiver_ = std::move(receiver); }
  bool hasCallbackReceiver() const { return static_cast<bool>(receiver_); }

 protected:
  // Delivers a callback to the game; dropped when nobody listens.
  void SendToGame(std::string_view method, std::string_view arg = "") {
    if (receiver_) receiver_(method, arg);
  }

 private:
  CallbackReceiver receiver_;
};

// Text form of an argument, for logs and recorded calls ("true", "12", the text itself).
std::string HostArgText(const HostArg& arg);
