#pragma once
// What the process holds, for the listings' memory counters: the heap in use (what is allocated
// and not yet freed), the resident size and its peak since the last reset.

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq::bench {

// Bytes allocated and not freed.
inline double heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

// A line "Name:   1234 kB" of /proc/self/status, in bytes.
inline double statusBytes(const char* name)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double bytes = 0;
    const std::size_t n = std::strlen(name);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
            bytes = 1024.0 * std::atof(line + n + 1);
            break;
        }
    std::fclose(f);
    return bytes;
}

inline double residentBytes() { return statusBytes("VmRSS"); }
inline double peakResidentBytes() { return statusBytes("VmHWM"); }

// Gives the memory freed so far back to the system, then starts the peak resident size over
// from the resident size now: the peak then counts what is allocated from here on.
inline void resetPeakResident()
{
    malloc_trim(0);
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

}  // namespace vq::bench
