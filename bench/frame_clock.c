/* Preloaded into the game by the benchmarks: records the time of every SDL_RenderPresent and
 * SDL_RenderFlush call (the end of each presented frame, headless or windowed) and of every
 * SDL_RenderClear (the start of each drawn frame, headless), and writes them, one
 * CLOCK_MONOTONIC nanosecond count a line, at exit: the ends to the file named by
 * TOLVAN_FRAME_CLOCK, the starts to the same name with ".start" added. With
 * TOLVAN_FRAME_RSS=1 it also takes the process's resident size at every present and writes it,
 * in KiB a line, to the same name with ".rss" added. The render targets made (the game's one at
 * its start and at every reset) and the textures made of surfaces of 1024 x 1024 or more (the
 * sheets) are written as the number of presents before each, a line each, to the same name with
 * ".targets" and ".sheets" added. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum { kMaxStamps = 1 << 20 };
static uint64_t g_stamps[kMaxStamps];
static size_t g_count;
static uint64_t g_starts[kMaxStamps];
static size_t g_startCount;
static uint64_t g_rss[kMaxStamps];
static size_t g_rssCount;
static int g_takeRss = -1; /* not yet read from the environment */
enum { kMaxMade = 1 << 16 };
static uint64_t g_targets[kMaxMade];
static size_t g_targetCount;
static uint64_t g_sheets[kMaxMade];
static size_t g_sheetCount;

static uint64_t Now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint64_t)ts.tv_sec * 1000000000u + (uint64_t)ts.tv_nsec;
}

/* The resident size in KiB, from /proc/self/statm's second field (pages). */
static uint64_t ResidentKiB(void) {
    FILE* in = fopen("/proc/self/statm", "r");
    unsigned long long size = 0, resident = 0;
    if (!in) return 0;
    if (fscanf(in, "%llu %llu", &size, &resident) != 2) resident = 0;
    fclose(in);
    return (uint64_t)resident * (uint64_t)sysconf(_SC_PAGESIZE) / 1024u;
}

static void Stamp(void) {
    if (g_count < kMaxStamps) g_stamps[g_count++] = Now();
    if (g_takeRss < 0) {
        const char* take = getenv("TOLVAN_FRAME_RSS");
        g_takeRss = take && take[0] == '1';
    }
    if (g_takeRss && g_rssCount < kMaxStamps) g_rss[g_rssCount++] = ResidentKiB();
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    static SDL_Texture* (*real)(SDL_Renderer*, Uint32, int, int, int);
    if (!real)
        real =
            (SDL_Texture * (*)(SDL_Renderer*, Uint32, int, int, int)) dlsym(RTLD_NEXT, "SDL_CreateTexture");
    SDL_Texture* texture = real ? real(renderer, format, access, w, h) : NULL;
    if (texture && access == SDL_TEXTUREACCESS_TARGET && g_targetCount < kMaxMade)
        g_targets[g_targetCount++] = g_count;
    return texture;
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    static SDL_Texture* (*real)(SDL_Renderer*, SDL_Surface*);
    if (!real)
        real =
            (SDL_Texture * (*)(SDL_Renderer*, SDL_Surface*)) dlsym(RTLD_NEXT, "SDL_CreateTextureFromSurface");
    SDL_Texture* texture = real ? real(renderer, surface) : NULL;
    if (texture && surface->w >= 1024 && surface->h >= 1024 && g_sheetCount < kMaxMade)
        g_sheets[g_sheetCount++] = g_count;
    return texture;
}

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
    if (g_rssCount > 0) {
        char rss[4096];
        snprintf(rss, sizeof rss, "%s.rss", path);
        WriteFile(rss, g_rss, g_rssCount);
    }
    char made[4096];
    snprintf(made, sizeof made, "%s.targets", path);
    WriteFile(made, g_targets, g_targetCount);
    snprintf(made, sizeof made, "%s.sheets", path);
    WriteFile(made, g_sheets, g_sheetCount);
}
