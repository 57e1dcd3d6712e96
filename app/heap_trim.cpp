/*
 * Trims glibc's heap at most once a minute; elsewhere only the timer moves.
 */
#include "app/heap_trim.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace app {

void HeapTrim::AfterFrame(Clock::time_point now) {
  if (now - last_ < kEvery) return;
  last_ = now;
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace app
