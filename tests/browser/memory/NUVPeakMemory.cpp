// nuv_peak_memory: runs a program and checks the most memory it held.
//   nuv_peak_memory MAX_KIB PROGRAM [ARGUMENT]...
// The program's output and exit status pass through; its peak resident
// memory (as the system counts it for a child that ended) is printed on
// standard error. When that peak is above MAX_KIB KiB, the exit status is
// 125 whatever the program's.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: nuv_peak_memory MAX_KIB PROGRAM [ARGUMENT]...\n", stderr);
    return 126;
  }
  const long limit = std::strtol(argv[1], nullptr, 10);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("nuv_peak_memory: fork");
    return 126;
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror("nuv_peak_memory: exec");
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("nuv_peak_memory: wait4");
    return 126;
  }
  std::fprintf(stderr, "nuv_peak_memory: peak %ld KiB, limit %ld KiB\n", usage.ru_maxrss, limit);
  if (usage.ru_maxrss > limit) return 125;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
