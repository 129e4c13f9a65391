/*
 * Replaces the global new and delete with malloc and free, so that each plain new adds one to a
 * process-wide atomic count and to a count kept by the calling thread. Benchmarks read a count
 * before and after a stretch of code and take the difference. With tracing on for a thread, new
 * also writes its call stack before it allocates.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};
thread_local std::uint64_t t_allocations = 0;
thread_local bool t_trace = false;

void Trace() {
    t_trace = false;  // backtrace itself may allocate
    void* frames[24];
    int n = backtrace(frames, 24);
    static const char line[] = "---- allocation\n";
    (void)!write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, n, 2);
    t_trace = true;
}
}  // namespace

std::uint64_t bench::Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
std::uint64_t bench::ThreadAllocations() {
    return t_allocations;
}
void bench::TraceAllocations(bool on) {
    t_trace = on;
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    if (t_trace) Trace();
    // malloc(0) may return null, which would pass for failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
