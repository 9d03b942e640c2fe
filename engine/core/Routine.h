#pragma once
// Suspended routines as C++20 coroutines. A routine is a member function returning
// Routine that uses co_await on NextFrame(), WaitForSeconds(s) (scaled time),
// WaitForSecondsRealtime(s), EndOfFrame() or another Routine (runs it to its end first).
// The world resumes them in the frame phase of their wait; see World.h.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

enum class RoutineWait { None, NextFrame, Seconds, RealSeconds, EndOfFrame };

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    // Frames come from per-size free lists, so starting a routine allocates nothing once a
    // routine of that size has run before.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    promise_type* root = this;  // outermost routine of an await chain
    Handle parent;              // routine awaiting this one, if any
    // Kept on the root only: the innermost suspended routine and what it waits for.
    Handle leaf;
    RoutineWait wait = RoutineWait::None;
    double until = 0;     // time to wake for Seconds / RealSeconds
    long long frame = 0;  // frame of suspension for NextFrame
    bool done = false;
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inside the awaiting one and resumes the caller when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
void SuspendOn(Routine::Handle h, RoutineWait wait, double seconds);
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SuspendOn(h, RoutineWait::NextFrame, 0); }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SuspendOn(h, RoutineWait::Seconds, seconds); }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SuspendOn(h, RoutineWait::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SuspendOn(h, RoutineWait::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

}  // namespace engine
