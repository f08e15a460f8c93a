#include "engine/browser/persistent_folder.h"

#include <emscripten.h>

#include <utility>

#include "engine/core/log.h"

namespace {
std::function<void(bool)> g_ready;
bool g_mounted = false;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void rl_browser_folder_ready(int ok) {
  g_mounted = true;
  if (!ok)
    rl::Log::Error("the browser's IndexedDB cannot be used: this visit's progress lasts only "
                   "until the page is closed");
  if (auto ready = std::exchange(g_ready, nullptr)) ready(ok != 0);
}

// The copies to IndexedDB queue in JavaScript, where their answers arrive. `Module.ridgelineSaved`
// gives a promise that settles when no copy is running or due: resolved when the last one
// reached IndexedDB, rejected when it failed.
EM_JS(void, rl_browser_mount, (const char* folder), {
  var path = UTF8ToString(folder);
  var state = { busy: false, again: false, failed: null, waiters: [] };
  Module["ridgelinePersistState"] = state;
  Module["ridgelineSaved"] = function() {
    return new Promise(function(resolve, reject) {
      if (!state.busy && !state.again) {
        if (state.failed) reject(state.failed); else resolve(true);
      } else {
        state.waiters.push([resolve, reject]);
      }
    });
  };
  // Emscripten's IndexedDB file system aborts the whole program when the browser has none (a
  // private window of some browsers, a locked-down profile): look first, and play on in memory.
  var idb = null;
  try {
    idb = window.indexedDB || window.mozIndexedDB || window.webkitIndexedDB || window.msIndexedDB;
  } catch (e) {
  }
  if (!idb) {
    console.error("ridgeline: this browser gives the page no IndexedDB");
    state.failed = new Error("the browser has no IndexedDB");
    try { FS.mkdirTree(path); } catch (e) {}
    _rl_browser_folder_ready(0);
    return;
  }
  try {
    FS.mkdirTree(path);
    FS.mount(FS.filesystems["IDBFS"], {}, path);
  } catch (e) {
    console.error("ridgeline: cannot mount IndexedDB on " + path + ": " + e);
    state.failed = new Error("IndexedDB is not mounted");
    _rl_browser_folder_ready(0);
    return;
  }
  state.mounted = true;
  FS.syncfs(true, function(err) {
    if (err) {
      console.error("ridgeline: cannot read the saved files from IndexedDB: " + err);
      state.failed = new Error("IndexedDB could not be read");
    }
    _rl_browser_folder_ready(err ? 0 : 1);
  });
});

EM_JS(void, rl_browser_persist, (), {
  var state = Module["ridgelinePersistState"];
  if (!state || !state.mounted) return;
  if (state.busy) {
    state.again = true;
    return;
  }
  function copy() {
    state.busy = true;
    state.again = false;
    FS.syncfs(false, function(err) {
      if (err && !state.failed) console.error("ridgeline: the save could not be copied to IndexedDB: " + err);
      state.failed = err ? new Error("the copy to IndexedDB failed: " + err) : null;
      if (state.again) {
        copy();
        return;
      }
      state.busy = false;
      var waiters = state.waiters;
      state.waiters = [];
      waiters.forEach(function(w) {
        if (state.failed) w[1](state.failed); else w[0](true);
      });
    });
  }
  copy();
});

namespace rl::browser {

void MountPersistentFolder(const std::string& folder, std::function<void(bool ok)> ready) {
  g_ready = std::move(ready);
  rl_browser_mount(folder.c_str());
}

void Persist() {
  if (g_mounted) rl_browser_persist();
}

}  // namespace rl::browser
