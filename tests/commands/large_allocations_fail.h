// Every C++ allocation larger than a limit fails while a LargeAllocationsFail lives, as it does in a process
// whose address space has no free stretch that long left. Memory that libssh and Windows take is not
// affected. The test that uses it links large_allocations_fail.cpp, which replaces operator new.
#pragma once

#include <cstddef>

class LargeAllocationsFail {
public:
    explicit LargeAllocationsFail(std::size_t largest);
    ~LargeAllocationsFail();
    LargeAllocationsFail(const LargeAllocationsFail&) = delete;
    LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
};
