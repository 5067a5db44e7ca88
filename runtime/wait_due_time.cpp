#include <cmath>
#include <cstdint>

#include "runtime/threads.h"

// Milliseconds per unit: 0 ms, 1 s, 2 min, 3 h; any other unit value is
// itself the factor. The product is worked in double and truncated, and a
// wait too long for 64 bits stops at the longest one.
long long WaitDueTime(double amount, int unit) {
  double factor;
  switch (unit) {
    case 0:
      factor = 1;
      break;
    case 1:
      factor = 1000;
      break;
    case 2:
      factor = 60000;
      break;
    case 3:
      factor = 3600000;
      break;
    default:
      factor = unit;
      break;
  }
  double due = amount * factor * -10000.0;
  if (std::isnan(due)) return 0;
  if (due <= -9.2233720368547758e18) return INT64_MIN;
  if (due >= 9.2233720368547758e18) return INT64_MAX;
  return static_cast<long long>(due);
}
