#include "engine/storage/data_database.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/app/platform.h"

namespace rl {

namespace {

// A path as the path part of an SQLite URI: everything but unreserved characters and '/'
// percent-encoded, so that '?', '#' or '%' in a folder name stay part of the name.
std::string UriPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // memdb shares a database between connections only when its name starts with '/'; an
  // absolute path also gives a file named two ways one database, as on the disk.
  std::error_code ec;
  std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
  if (ec || absolute.empty() || absolute.front() != '/') absolute = "/" + path;
  std::string out;
  for (unsigned char c : absolute) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

DataDatabase::Target DataDatabase::For(const std::string& path, int flags) {
  if (path == ":memory:" || !Platform::DataIsThrowaway()) return {path, flags, path == ":memory:"};
  return {"file:" + UriPath(path) + "?vfs=memdb", flags | SQLITE_OPEN_URI, true};
}

int DataDatabase::Open(const std::string& path, sqlite3** db, int flags) {
  const Target target = For(path, flags);
  return sqlite3_open_v2(target.name.c_str(), db, target.flags, nullptr);
}

}  // namespace rl
