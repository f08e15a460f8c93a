#pragma once
// The player's data folder in a page: Emscripten's IndexedDB file system. The files live in
// memory while the page runs; IndexedDB keeps them between visits.
#include <functional>
#include <string>

namespace rl::browser {

// Makes `folder`, mounts IndexedDB on it and reads back what was saved there. `ready` runs
// once the files are in place, with false when IndexedDB could not be used (the game then
// plays on with files that last only as long as the page, and says so in the log).
void MountPersistentFolder(const std::string& folder, std::function<void(bool ok)> ready);

// Copies what changed in the folder to IndexedDB. One copy runs at a time: a request while
// one runs makes one more copy after it, so the last committed save always gets there.
// Nothing before the folder is mounted.
void Persist();

}  // namespace rl::browser
