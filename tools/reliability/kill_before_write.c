/* Preloaded into the game by the kill campaign: counts the write system calls the process
 * makes (write, pwrite, writev and their 64-bit forms) and kills the process with SIGKILL just
 * before the one numbered RL_KILL_AT_WRITE, so every point between two writes of a save can be
 * hit exactly. Without the variable it only counts; with RL_WRITE_COUNT_FILE set, a process
 * that ends on its own writes how many write calls it made into that file (the campaign learns
 * from it where a run's last writes, the save at quit, fall). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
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

/* At exit, by the system call itself: the count must not count its own report. */
__attribute__((destructor)) static void report_count(void) {
  const char* file = getenv("RL_WRITE_COUNT_FILE");
  /* A helper program the game starts inherits the variable; one that wrote nothing (most)
   * says nothing, and each report is a line of its own. */
  if (!file || atomic_load(&g_writes) == 0) return;
  const int fd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[32];
  const int n = snprintf(line, sizeof line, "%ld\n", atomic_load(&g_writes));
  if (n > 0) syscall(SYS_write, fd, line, (size_t)n);
  close(fd);
}

FORWARD(ssize_t, write, (int fd, const void* buf, size_t n), (fd, buf, n))
FORWARD(ssize_t, pwrite, (int fd, const void* buf, size_t n, off_t off), (fd, buf, n, off))
FORWARD(ssize_t, pwrite64, (int fd, const void* buf, size_t n, off_t off), (fd, buf, n, off))
FORWARD(ssize_t, writev, (int fd, const struct iovec* iov, int n), (fd, iov, n))
