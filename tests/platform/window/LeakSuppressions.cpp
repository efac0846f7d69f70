// Mesa's software rasteriser and its LLVM compiler keep allocations for the life of the process
// (compiled shader variants, driver singletons), and so do the X and EGL client libraries: the
// leak checker would report them at exit. Only those libraries are excused; a leak in our own
// code still fails the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\n"
           "leak:swrast_dri\n"
           "leak:libgallium\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:libglapi\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libdbus\n";
}

// The video and GL libraries are unloaded when the last window closes; a leak reported after
// that has no module name to match. Keeping every library loaded until exit lets the leak
// report name the driver, so the list above can excuse it (and only it).
extern "C" int dlclose(void*) { return 0; }
