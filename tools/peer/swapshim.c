// Preloaded into a game (ours or the peer engine) to time its frames from outside: every buffer
// swap through SDL_GL_SwapWindow or glXSwapBuffers is stamped, and at exit the stamps go to the
// file named by SWAPSHIM_OUT, one line each, seconds since the shim was loaded (which is the
// process's start, before main). The first line is therefore the time to the first frame.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxFrames = 100000 };
static double stamps[kMaxFrames];
static int count;
static double origin;
static int inside;  // SDL's swap may call glXSwapBuffers itself: count one swap, not two

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void Stamp(void) {
    if (count < kMaxFrames) stamps[count++] = Now() - origin;
}

__attribute__((constructor)) static void Load(void) {
    origin = Now();
}

__attribute__((destructor)) static void Unload(void) {
    const char* path = getenv("SWAPSHIM_OUT");
    if (!path) return;
    FILE* f = fopen(path, "w");
    if (!f) return;
    for (int i = 0; i < count; ++i) fprintf(f, "%.6f\n", stamps[i]);
    fclose(f);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    ++inside;
    real(window);
    --inside;
    Stamp();
}

void glXSwapBuffers(void* display, unsigned long drawable) {
    static void (*real)(void*, unsigned long);
    if (!real) real = (void (*)(void*, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
    real(display, drawable);
    if (!inside) Stamp();
}
