#pragma once

#include <sys/resource.h>

// Load benchmarks hold thousands of sockets: the soft limit on open files goes up to the hard one.
inline void RaiseFileLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}
