#include "support/allocations.h"

#include <cstdlib>
#include <new>

// The test program's own `operator new`, which counts; the array and nothrow forms of the standard library call it.

namespace {

thread_local std::int64_t allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace pellora {

std::int64_t allocations_on_this_thread() {
    return allocations;
}

}  // namespace pellora
