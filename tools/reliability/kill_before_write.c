/* Preloaded into the game by the kill campaign: counts the write system calls the process
 * makes (write, pwrite, writev and their 64-bit forms) and kills the process with SIGKILL just
 * before the one numbered RL_KILL_AT_WRITE, so every point between two writes of a save can be
 * hit exactly. Without the variable it only counts. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static atomic_long g_writes;
static long g_killAt = -1;

static void before_write(void) {
  if (g_killAt < 0) {
    const char* at = getenv("RL_KILL_AT_WRITE");
    g_killAt = at ? atol(at) : 0;
  }
  const long n = atomic_fetch_add(&g_writes, 1) + 1;
  if (g_killAt > 0 && n >= g_killAt) raise(SIGKILL);
}

#define FORWARD(ret, name, params, args)                     \
  ret name params {                                          \
    static ret(*real) params;                                \
    if (!real) real = (ret(*) params)dlsym(RTLD_NEXT, #name); \
    before_write();                                          \
    return real args;                                        \
  }

FORWARD(ssize_t, write, (int fd, const void* buf, size_t n), (fd, buf, n))
FORWARD(ssize_t, pwrite, (int fd, const void* buf, size_t n, off_t off), (fd, buf, n, off))
FORWARD(ssize_t, pwrite64, (int fd, const void* buf, size_t n, off_t off), (fd, buf, n, off))
FORWARD(ssize_t, writev, (int fd, const struct iovec* iov, int n), (fd, iov, n))
