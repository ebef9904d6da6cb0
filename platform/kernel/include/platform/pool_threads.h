#pragma once
// Qt draws large areas on the worker threads of its global thread pool. When
// the application object goes, Qt waits for their work and deletes them, but
// each thread is detached: it ends a moment later on its own and only then
// lets go of Qt's record of it. A process that exits before its pool threads
// have ended leaves those records behind, and the leak checker reports them
// (on a loaded machine, where the threads lag behind the exit).
//
//   platform::PoolThreadsEndFirst poolThreads;  // before the application
//   QApplication app(argc, argv);
#include <cstdint>

namespace platform {

// Waits until no thread of this process is one of Qt's pool threads, or
// `boundMillis` milliseconds have passed; true when none is left.
bool WaitForPoolThreadsToEnd(int64_t boundMillis);

// Declared before the application object, so that it goes after it: waits
// then, within a generous bound, until the pool's threads have ended.
class PoolThreadsEndFirst {
 public:
  PoolThreadsEndFirst() = default;
  ~PoolThreadsEndFirst() { WaitForPoolThreadsToEnd(10000); }
  PoolThreadsEndFirst(const PoolThreadsEndFirst&) = delete;
  PoolThreadsEndFirst& operator=(const PoolThreadsEndFirst&) = delete;
};

}  // namespace platform
