#include "game/catalogue/inventory_file_copy.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/app/platform.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/key_value_store.h"
#include "game/catalogue/inventory_storage.h"

namespace rl {
namespace {

// A save is a few KiB; anything near this is not one of ours.
constexpr size_t kMaxFileBytes = size_t{64} << 20;
// The header line is short; a file whose first line is longer has none.
constexpr size_t kMaxHeaderBytes = 128;

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const size_t space = line.find(' ');
    words.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return words;
}

// Digits only: no sign, no spaces, no leading '+', nothing after.
std::optional<unsigned long long> Number(std::string_view word) {
  unsigned long long n = 0;
  if (word.empty()) return std::nullopt;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return n;
}

}  // namespace

std::string InventoryFileCopy::PathBeside(const KeyValueStore& store) {
  const std::string& db = store.path();
  if (db.empty() || db == ":memory:") return "";
  return (std::filesystem::path(db).parent_path() / kFileName).string();
}

std::string InventoryFileCopy::Encode(const std::string& text) {
  std::string bytes = kMagic;
  bytes.append(" ").append(std::to_string(kVersion));
  bytes.append(" ").append(std::to_string(text.size()));
  bytes.append(" ").append(InventoryStorage::Checksum(text)).append("\n");
  return bytes.append(text);
}

std::optional<std::string> InventoryFileCopy::Decode(const std::string& bytes,
                                                     std::string* problem) {
  const size_t newline = bytes.find('\n');
  if (newline == std::string::npos || newline > kMaxHeaderBytes) {
    *problem = "it has no header line";
    return std::nullopt;
  }
  const auto words = Words(std::string_view(bytes).substr(0, newline));
  if (words.size() != 4 || words[0] != kMagic) {
    *problem = "its header is not a save copy's";
    return std::nullopt;
  }
  const auto version = Number(words[1]);
  if (!version || *version != static_cast<unsigned long long>(kVersion)) {
    *problem = "its layout version is " + std::string(words[1]) + ", this game reads " +
               std::to_string(kVersion);
    return std::nullopt;
  }
  std::string text = bytes.substr(newline + 1);
  const auto length = Number(words[2]);
  if (!length || *length != text.size()) {
    *problem = "it holds " + std::to_string(text.size()) + " bytes of text, its header says " +
               std::string(words[2]);
    return std::nullopt;
  }
  if (words[3] != InventoryStorage::Checksum(text)) {
    *problem = "the checksum does not match";
    return std::nullopt;
  }
  problem->clear();
  return text;
}

std::optional<std::string> InventoryFileCopy::Read(const std::string& path, std::string* problem) {
  auto bytes = AtomicFile::Read(path, kMaxFileBytes, problem);
  if (!bytes) return std::nullopt;
  return Decode(*bytes, problem);
}

bool InventoryFileCopy::Write(const std::string& path, const std::string& text,
                              std::string* problem) {
  const std::string bytes = Encode(text);
  // Most saves change nothing since the last one (a pause, a quit right after a credit):
  // reading a few KiB spares the disk two flushes.
  std::string ignored;
  if (auto kept = AtomicFile::Read(path, kMaxFileBytes, &ignored); kept && *kept == bytes)
    return true;
  if (!AtomicFile::Write(path, bytes, problem)) return false;
  // The browser keeps the data folder in memory and copies it to IndexedDB when told.
  Platform::NotifyDataWritten();
  return true;
}

}  // namespace rl
