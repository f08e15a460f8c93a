// Whole-file replacement: the file holds the old bytes or the new ones, a stray temp file or
// a symlink at the temp name does not get in the way, and a write that cannot be done says so
// and leaves the file as it was.
#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/test_files.h"
#include "engine/testing/test_runtime.h"

namespace rl {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  std::string dir() const { return rt.dataDir(); }
  TestRuntime rt;
};

// What lies at the file's place and its temp name before a write, and what the write leaves.
TEST_F(AtomicFileTest, WriteReplacesTheWholeFileOrLeavesItAsItWas) {
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> before;
    bool written;      // the write succeeds and the file holds the new bytes
    std::string left;  // otherwise what the file still holds ("" : none)
  };
  std::string next(100010, 'n');
  next.replace(0, 10, std::string("new\0bytes\n", 10));
  const std::vector<Case> cases = {
      {"no file yet", [](const std::string&) {}, true, ""},
      {"an older file", [](const std::string& f) { WriteFile(f, std::string(200000, 'o')); },
       true, ""},
      {"a temp file a killed write left",
       [](const std::string& f) {
         WriteFile(f, "old");
         WriteFile(f + ".tmp", "half of a wr");
       },
       true, ""},
      {"a symlink at the temp name",
       [this](const std::string& f) {
         WriteFile(f, "old");
         WriteFile(dir() + "elsewhere", "not ours");
         fs::create_symlink(dir() + "elsewhere", f + ".tmp");
       },
       true, ""},
      {"a folder in the file's place",
       [](const std::string& f) {
         fs::create_directory(f);
         WriteFile(f + "/inside", "kept");
       },
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir() + "case.sav";
    for (const auto& e : fs::directory_iterator(dir())) fs::remove_all(e.path());
    c.before(file);
    std::string error;
    EXPECT_EQ(AtomicFile::Write(file, next, &error), c.written) << error;
    EXPECT_FALSE(fs::exists(fs::symlink_status(file + ".tmp")));
    if (c.written) {
      EXPECT_EQ(ReadFile(file), next);
      EXPECT_TRUE(error.empty()) << error;
    } else {
      EXPECT_FALSE(error.empty());
    }
    if (fs::exists(dir() + "elsewhere")) {
      EXPECT_EQ(ReadFile(dir() + "elsewhere"), "not ours");
    }
    if (fs::is_directory(file)) {
      EXPECT_EQ(ReadFile(file + "/inside"), "kept");
    }
  }
}

TEST_F(AtomicFileTest, WriteIntoAFolderThatIsNotThereSaysSo) {
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(dir() + "missing/case.sav", "x", &error));
  EXPECT_NE(error.find("missing/case.sav.tmp"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir() + "missing"));
}

// Reading tells a file that is not there (no error) from one that cannot be used.
TEST_F(AtomicFileTest, ReadGivesTheBytesOrSaysWhyNot) {
  struct Case {
    const char* name;
    std::function<std::string()> make;  // gives the path to read
    bool read;
    bool error;
  };
  const std::vector<Case> cases = {
      {"a file", [this] { WriteFile(dir() + "a", std::string("a\0b", 3)); return dir() + "a"; },
       true, false},
      {"an empty file", [this] { WriteFile(dir() + "e", ""); return dir() + "e"; }, true, false},
      {"no file", [this] { return dir() + "none"; }, false, false},
      {"a folder", [this] { fs::create_directory(dir() + "d"); return dir() + "d"; }, false, true},
      {"larger than allowed", [this] { WriteFile(dir() + "big", std::string(65, 'b')); return dir() + "big"; },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.make();
    std::string error = "left over";
    const auto bytes = AtomicFile::Read(path, 64, &error);
    EXPECT_EQ(bytes.has_value(), c.read);
    EXPECT_EQ(!error.empty(), c.error) << error;
    if (bytes) {
      EXPECT_EQ(*bytes, ReadFile(path));
    }
  }
}

}  // namespace
}  // namespace rl
