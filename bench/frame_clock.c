/* Preloaded into the game by the benchmarks: records the time of every SDL_RenderPresent and
 * SDL_RenderFlush call (the end of each presented frame, headless or windowed) and of every
 * SDL_RenderClear (the start of each drawn frame, headless), and writes them, one
 * CLOCK_MONOTONIC nanosecond count a line, at exit: the ends to the file named by
 * TOLVAN_FRAME_CLOCK, the starts to the same name with ".start" added. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

enum { kMaxStamps = 1 << 20 };
static uint64_t g_stamps[kMaxStamps];
static size_t g_count;
static uint64_t g_starts[kMaxStamps];
static size_t g_startCount;

static uint64_t Now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint64_t)ts.tv_sec * 1000000000u + (uint64_t)ts.tv_nsec;
}

static void Stamp(void) {
    if (g_count < kMaxStamps) g_stamps[g_count++] = Now();
}

int SDL_RenderClear(SDL_Renderer* renderer);


void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (real) real(renderer);
    Stamp();
}

int SDL_RenderFlush(SDL_Renderer* renderer) {
    static int (*real)(SDL_Renderer*);
    if (!real) real = (int (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderFlush");
    const int result = real ? real(renderer) : -1;
    Stamp();
    return result;
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    static int (*real)(SDL_Renderer*);
    if (!real) real = (int (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderClear");
    if (g_startCount < kMaxStamps) g_starts[g_startCount++] = Now();
    return real ? real(renderer) : -1;
}

static void WriteFile(const char* path, const uint64_t* stamps, size_t count) {
    FILE* out = fopen(path, "w");
    if (!out) return;
    for (size_t i = 0; i < count; ++i) fprintf(out, "%llu\n", (unsigned long long)stamps[i]);
    fclose(out);
}

__attribute__((destructor)) static void WriteStamps(void) {
    const char* path = getenv("TOLVAN_FRAME_CLOCK");
    if (!path) return;
    WriteFile(path, g_stamps, g_count);
    char starts[4096];
    snprintf(starts, sizeof starts, "%s.start", path);
    WriteFile(starts, g_starts, g_startCount);
}
