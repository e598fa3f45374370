// Preloaded into the game in a window: records the time of every SDL_GL_SwapWindow (every
// presented frame) and at exit writes them, one "p SECONDS" line each, to the file named by
// PRESENT_TIMES_OUT. It measures any build of the game from outside, so a build before a change
// is measured the same way as one after.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxPresents = 1 << 16 };
static double presents[kMaxPresents];
static int presentCount;

static double Now(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (presentCount < kMaxPresents) presents[presentCount++] = Now(CLOCK_MONOTONIC);
}

__attribute__((destructor)) static void Write(void) {
    const char* path = getenv("PRESENT_TIMES_OUT");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    for (int i = 0; i < presentCount; ++i) fprintf(out, "p %.6f\n", presents[i]);
    fclose(out);
}
