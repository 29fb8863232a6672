/* Run by the window benchmark inside the virtual display runner, around the game alone:
 *   peak_rss OUT [NAME=VALUE...] PROGRAM [ARGUMENTS...]
 * runs PROGRAM with the NAME=VALUE settings added to its environment (its own, not the
 * runner's or the X server's), writes its peak resident size in KiB (the ru_maxrss of the
 * waited process) to OUT and exits with its status, or 128 + the signal that ended it. A
 * TERM, INT or HUP sent to this program goes on to PROGRAM, which also gets a TERM should this
 * program die first. */
#define _GNU_SOURCE
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

static volatile sig_atomic_t g_child;

static void Forward(int signal) {
    if (g_child > 0) kill((pid_t)g_child, signal);
}

int main(int argc, char** argv) {
    int first = 2;
    while (first < argc && strchr(argv[first], '=') && argv[first][0] != '=') ++first;
    if (first >= argc) {
        fprintf(stderr, "usage: %s OUT [NAME=VALUE...] PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    static const int kForwarded[] = {SIGTERM, SIGINT, SIGHUP};
    sigset_t forwarded, before;
    sigemptyset(&forwarded);
    struct sigaction forward;
    memset(&forward, 0, sizeof forward);
    forward.sa_handler = Forward;
    sigemptyset(&forward.sa_mask);
    for (size_t i = 0; i < sizeof kForwarded / sizeof kForwarded[0]; ++i) {
        sigaddset(&forwarded, kForwarded[i]);
        sigaction(kForwarded[i], &forward, NULL);
    }
    /* Held until the child's pid is known, so that none is lost in between. */
    sigprocmask(SIG_BLOCK, &forwarded, &before);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 1;
    }
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        for (size_t i = 0; i < sizeof kForwarded / sizeof kForwarded[0]; ++i) signal(kForwarded[i], SIG_DFL);
        sigprocmask(SIG_SETMASK, &before, NULL);
        for (int i = 2; i < first; ++i) putenv(argv[i]);
        execvp(argv[first], argv + first);
        perror(argv[first]);
        _exit(127);
    }
    g_child = child;
    sigprocmask(SIG_SETMASK, &before, NULL);
    int status = 0;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            perror("wait4");
            return 1;
        }
    }
    FILE* out = fopen(argv[1], "w");
    if (!out || fprintf(out, "%ld\n", usage.ru_maxrss) < 0 || fclose(out) != 0) {
        perror(argv[1]);
        return 1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}
