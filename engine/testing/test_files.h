#pragma once
// Files in a test's data folder as bytes, for building damaged, foreign or hand-made ones and
// reading back what was written: whole-file reads and writes, and raw SQL on a database file.
#include <string>

namespace rl {

// The file's bytes; "" when it cannot be read.
std::string ReadFile(const std::string& path);
// Replaces the file's bytes, making its folders first when they are missing.
void WriteFile(const std::string& path, const std::string& bytes);
// Runs `sql` on the database file at `path`, past every check the game's store makes. Throws
// std::runtime_error with SQLite's message when it fails, which fails the test.
void RawSql(const std::string& path, const std::string& sql);

}  // namespace rl
