#pragma once
// Timed routines: C++20 coroutines owned by the component that started them and resumed by
// the engine between frames.
//
//   Routine Door::Open() {
//       co_await Seconds(1);      // scaled game time
//       co_await RealSeconds(2);  // unaffected by the time scale
//       co_await NextFrame();
//       co_await Until([this] { return ready; });
//       co_await Other();         // runs another routine to its end
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = std::uint64_t;

enum class WaitKind : std::uint8_t { None, Seconds, RealSeconds, NextFrame, Until };

// The wait of a running routine, shared by the routine and the routines it awaits.
struct RoutineTask {
    std::coroutine_handle<> current;  // innermost routine to resume
    WaitKind kind = WaitKind::None;
    double due = 0;  // game or real seconds
    std::int64_t frame = 0;
    std::function<bool()> until;
};

class Routine {
  public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.parent) {
                    p.task->current = p.parent;
                    return p.parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return bool(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // Awaiting a routine runs it inside the awaiting one, which resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        auto& child = handle_.promise();
        child.task = parent.promise().task;
        child.parent = parent;
        child.task->current = handle_;
        child.task->kind = WaitKind::None;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter Seconds(double s) {
    return {WaitKind::Seconds, s, {}};
}
inline detail::WaitAwaiter RealSeconds(double s) {
    return {WaitKind::RealSeconds, s, {}};
}
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
inline detail::WaitAwaiter Until(std::function<bool()> pred) {
    return {WaitKind::Until, 0, std::move(pred)};
}

}  // namespace eng
