// Qt's pool threads are seen while the pool holds them and waited out once it
// lets them go: they end on their own, after the pool has deleted them.
#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThreadPool>

#include "platform/pool_threads.h"

TEST(PoolThreads, AreSeenWhileHeldAndWaitedOutOnceTheirPoolLetsThemGo) {
  QSemaphore ran;
  for (int i = 0; i < 4; ++i) QThreadPool::globalInstance()->start([&ran] { ran.release(); });
  ran.acquire(4);
  EXPECT_FALSE(platform::WaitForPoolThreadsToEnd(0));  // idle in the pool
  QThreadPool::globalInstance()->waitForDone();
  EXPECT_TRUE(platform::WaitForPoolThreadsToEnd(10000));
}
