// Memory that cannot be had is the fatal run-time error naming the size,
// not an exception: nothing in the program catches one, and an uncaught
// bad_alloc would end it with neither the box nor exit code -1. Windows
// tree only: the native tree's sanitizers keep their own operator new.
#include <cstdlib>
#include <new>

#include "runtime/fatal.h"

void* operator new(std::size_t size) {
  for (;;) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) FatalError(FatalAllocationText(size));
    handler();
  }
}

void* operator new[](std::size_t size) { return ::operator new(size); }

// The library's nothrow forms call the form above, which no longer throws;
// these keep their promise of a null result.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
