#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rl::AtomicFile {
namespace {

std::string Problem(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

// Closes on scope exit, so no early return leaks a descriptor.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  // close() can report a late write error (NFS, a full disk): ask for it before the rename.
  bool Close() {
    const int f = fd;
    fd = -1;
    return ::close(f) == 0;
  }
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

int Fsync(int fd) {
  int rc;
  do rc = ::fsync(fd);
  while (rc != 0 && errno == EINTR);
  return rc;
}

[[maybe_unused]] std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Puts a rename or a removal in the file's folder on the disk. (The browser's files live in
// memory and reach IndexedDB by the platform's copy: no folder on a disk to flush there.)
bool FlushFolderOf([[maybe_unused]] const std::string& path, [[maybe_unused]] std::string* error) {
#ifndef __EMSCRIPTEN__
  const std::string folder = FolderOf(path);
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) {
    *error = Problem("cannot open the folder", folder, errno);
    return false;
  }
  // Some file systems have nothing to flush for a folder and say so; that is not a failure.
  if (Fsync(dir.fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    *error = Problem("cannot flush the folder", folder, errno);
    return false;
  }
#endif
  return true;
}

}  // namespace

bool Write(const std::string& path, std::string_view bytes, std::string* error) {
  const std::string temp = path + ".tmp";
  // A temp file left by a write that was killed goes first; whatever lies at the name (even a
  // symlink) is removed, never written through.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
    *error = Problem("cannot remove the old", temp, errno);
    return false;
  }
  Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (out.fd < 0) {
    *error = Problem("cannot create", temp, errno);
    return false;
  }
  auto fail = [&](const char* what) {
    *error = Problem(what, temp, errno);
    ::unlink(temp.c_str());
    return false;
  };
  if (!WriteAll(out.fd, bytes)) return fail("cannot write");
  if (Fsync(out.fd) != 0) return fail("cannot flush");
  if (!out.Close()) return fail("cannot close");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename over the file");
  // The rename lives in the folder: without this a power cut may bring the old file back.
  return FlushFolderOf(path, error);
}

std::optional<std::string> Read(const std::string& path, size_t maxBytes, std::string* error) {
  error->clear();
  Fd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.fd < 0) {
    if (errno != ENOENT) *error = Problem("cannot open", path, errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) {
    *error = Problem("cannot look at", path, errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    *error = path + " is not a plain file";
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    *error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::string bytes;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(in.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = Problem("cannot read", path, errno);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    if (bytes.size() > maxBytes) {
      *error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
  }
  return bytes;
}

bool Remove(const std::string& path, std::string* error) {
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return true;
    *error = Problem("cannot remove", path, errno);
    return false;
  }
  return FlushFolderOf(path, error);
}

}  // namespace rl::AtomicFile
