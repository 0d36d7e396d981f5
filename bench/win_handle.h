// An owner for a kernel handle (process, thread, event), so every way out of a function closes it.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace bench {

struct CloseKernelHandle {
    void operator()(HANDLE handle) const
    {
        if (handle && handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
};

using WinHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, CloseKernelHandle>;

}  // namespace bench
