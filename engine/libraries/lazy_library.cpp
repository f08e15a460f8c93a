#include "engine/libraries/lazy_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace rl {

namespace {

[[noreturn]] void Fail(const char* what, const char* name, const char* detail) {
  std::fprintf(stderr, "ridgeline: %s %s%s%s\n", what, name, detail ? ": " : "", detail ? detail : "");
  std::fflush(stderr);
  _exit(127);
}

void Open(LazyLibrary& library) {
  // Global, so that the libraries opened after it (SDL_image after SDL) and their plugins
  // bind to this same copy.
  void* handle = dlopen(library.soname, RTLD_NOW | RTLD_GLOBAL);
  if (!handle) Fail("cannot open", library.soname, dlerror());
  for (std::size_t i = 0; i < library.count; ++i) {
    // A function missing from an older copy of the library is reported when it is called.
    void* address = dlsym(handle, library.functions[i]);
    std::atomic_ref<void*>(library.slots[i]).store(address, std::memory_order_release);
  }
}

}  // namespace

bool LazyLibraryOpen(const LazyLibrary& library) {
  for (std::size_t i = 0; i < library.count; ++i)
    if (std::atomic_ref<void*>(library.slots[i]).load(std::memory_order_acquire)) return true;
  return false;
}

}  // namespace rl

extern "C" void* rl_lazy_resolve(rl::LazyLibrary* library, std::size_t index) {
  std::call_once(library->opened, [library] { rl::Open(*library); });
  void* address = library->slots[index];
  if (!address) rl::Fail("finds no function", library->functions[index], library->soname);
  return address;
}
