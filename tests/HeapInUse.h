#pragma once

// Bytes the heap holds for the program right now, as the allocator in use counts them: the
// sanitizers' own, or glibc's, whose large blocks are mapped apart from its arenas.

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EXTREMES_HEAP_OF_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define EXTREMES_HEAP_OF_ASAN 1
#endif

#ifdef EXTREMES_HEAP_OF_ASAN
#include <sanitizer/allocator_interface.h>
inline std::size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#elif defined(_WIN32)
// Windows' C runtime counts no bytes in use: the process's private memory stands for them.
#include <windows.h>
#include <psapi.h>
inline std::size_t HeapInUse() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  return counters.PrivateUsage;
}
#else
#include <malloc.h>
inline std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}
#endif
