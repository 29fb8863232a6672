/* Preloaded into the game by the window benchmark: after every SDL_CreateRenderer that makes a
 * renderer, appends the renderer's name as SDL gives it ("opengl", "opengles2", "software")
 * and whether it is accelerated, one line each, to the file named by TOLVAN_RENDERER_NAME. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    static SDL_Renderer* (*real)(SDL_Window*, int, Uint32);
    static int (*info)(SDL_Renderer*, SDL_RendererInfo*);
    if (!real) real = (SDL_Renderer * (*)(SDL_Window*, int, Uint32)) dlsym(RTLD_NEXT, "SDL_CreateRenderer");
    if (!info) info = (int (*)(SDL_Renderer*, SDL_RendererInfo*))dlsym(RTLD_NEXT, "SDL_GetRendererInfo");
    SDL_Renderer* renderer = real ? real(window, index, flags) : NULL;
    const char* path = getenv("TOLVAN_RENDERER_NAME");
    SDL_RendererInfo about;
    if (renderer && path && info && info(renderer, &about) == 0) {
        FILE* out = fopen(path, "a");
        if (out) {
            fprintf(out, "%s %s\n", about.name ? about.name : "?",
                    (about.flags & SDL_RENDERER_ACCELERATED) ? "accelerated" : "software");
            fclose(out);
        }
    }
    return renderer;
}
