#pragma once
// Whole small files replaced in one step: after a crash or a power cut the file holds either
// its old bytes or the new ones, never a mix, and once Write returns true the new bytes are on
// the disk.
//
// Write puts the bytes into "<file>.tmp" in the same folder, flushes it to the disk, renames
// it over the file and flushes the folder, so the rename itself is on the disk too. The temp
// name is fixed, so a write killed half-way leaves at most one stray temp file, which the next
// write removes first (a symlink at that name too: it is never written through). Two
// processes writing the same file at once are not kept apart; a reader must recognise a torn
// file by what it holds (a checksum).
//
// For files of a few KiB to a few MiB (saves, settings): each read and write takes the whole
// file into memory.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rl::AtomicFile {

// False with `error` set when the bytes could not be put on the disk: the file then still
// holds what it held before (the temp file is removed), unless only the last step failed,
// the folder's flush, when it may hold either.
bool Write(const std::string& path, std::string_view bytes, std::string* error);

// The file's bytes; nullopt with `error` set when it cannot be read or is larger than
// `maxBytes`, nullopt with `error` empty when there is no such file.
std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string* error);

// Removes the file (a missing one is fine) and flushes the folder, so that a power cut cannot
// bring it back. False with `error` set when it could not be removed, or when only the
// folder's flush failed (the file may then come back).
bool Remove(const std::string& path, std::string* error);

}  // namespace rl::AtomicFile
