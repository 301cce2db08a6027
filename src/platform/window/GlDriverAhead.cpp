#include "/tmp/su/Mark.h"
#include "platform/window/GlDriverAhead.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <limits.h>

#include <cstdlib>
#include <string>

namespace {

// The library SDL opens for GL on X11, and Mesa's DRI driver beside it, with the flags
// SDL and Mesa open them with; both stay loaded for the run, as they would anyway. Every
// Mesa driver name is a link to the same file, which the dynamic loader recognises under
// any name. A GL that is not Mesa's, or drivers kept elsewhere, load nothing more here.
void LoadDriverFiles() {
  MARK("w: driver load start");
  void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (gl == nullptr || std::getenv("LIBGL_DRIVERS_PATH") != nullptr) return;
  char directory[PATH_MAX] = {};
  if (dlinfo(gl, RTLD_DI_ORIGIN, directory) != 0) return;
  dlopen((std::string(directory) + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
  MARK("w: driver loaded");
}

}  // namespace

std::jthread LoadGlDriverAhead() {
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  return std::jthread(LoadDriverFiles);
}
