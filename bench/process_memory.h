// This process's memory as the memory benches read it.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace bench {

inline double residentMiB() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

// Allocated and not freed, the allocator's mapped blocks included.
inline double heapMiB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace bench
