#pragma once
// A shared library opened on the first call into it (see lazy_library.cmake): its name, the
// functions it must provide and the table of their addresses that the stubs jump through.
#include <cstddef>
#include <mutex>

namespace rl {

struct LazyLibrary {
  const char* soname;
  const char* const* functions;
  void** slots;  // empty until the library is open; then one address per function (or null)
  std::size_t count;
  std::once_flag opened{};
};

// Whether the library has been opened in this process (for tests and diagnostics).
bool LazyLibraryOpen(const LazyLibrary& library);

}  // namespace rl

extern "C" {
// Called by a stub whose slot is empty (lazy_enter.S): opens the library once, fills its
// table and returns the address of function `index`. When the library cannot be opened, or
// lacks the function, says which on stderr and ends the process with status 127, as the
// loader does for a missing library.
void* rl_lazy_resolve(rl::LazyLibrary* library, std::size_t index);
}
