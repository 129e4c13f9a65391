#pragma once
// Timed routines and delayed calls of one engine. A routine is a coroutine owned by the
// component that started it; a delayed call runs an operation by name after a delay, once or
// repeating. Each frame, after Update, everything due runs in the order it fell due (ties in
// the order it was scheduled). A routine runs to its first wait as soon as it starts; a call
// scheduled while the due ones run waits for the next frame.
// Stopping and cancelling are safe at any time, from inside a routine too.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace eng {

class Component;
struct OperationInfo;

class Scheduler {
  public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineId Start(Component& owner, Routine r);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    void AddInvoke(Component& owner, const std::string& op, float delay, float period);
    void CancelInvokes(const Component& owner, const std::string* op);  // every operation when null
    bool IsInvoking(const Component& owner, const std::string& op) const;
    size_t RoutineCount() const;

    // Resumes the routines and runs the calls that are due now.
    void RunDue();
    // Frees everything left (the engine going away).
    void Clear();

  private:
    struct Entry {
        Component* owner = nullptr;
        RoutineId id = 0;
        std::uint64_t seq = 0;
        bool active = false;
        bool stop = false;
        // Routine
        Routine::Handle root;
        RoutineTask task;
        // Delayed call
        bool isInvoke = false;
        bool resuming = false;
        std::string op;
        const OperationInfo* opInfo = nullptr;
        double due = 0;
        float period = -1;
        size_t index = 0;
    };
    struct Due {
        double key;
        std::uint64_t seq;
        size_t index;
    };

    Entry& NewEntry(Component& owner);
    void FreeEntry(Entry& e);
    void Resume(Entry& e);
    bool IsDue(Entry& e, double& key);

    const TimeState& time_;
    std::deque<Entry> entries_;  // stable addresses: a routine's task lives in its entry
    std::vector<size_t> freeEntries_;
    std::vector<Due> due_;
    std::uint64_t nextSeq_ = 0;
    RoutineId nextRoutineId_ = 0;
};

}  // namespace eng
