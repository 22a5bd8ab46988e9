// NUVRegularFile::ReadWhole: a regular file of a bounded size read whole, and
// a file that changes while it is read refused as such.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "NUVCaseName.h"
#include "NUVFileChanges.h"
#include "NUVRegularFile.h"

namespace {

namespace fs = std::filesystem;

std::string WriteFile(const fs::path& iPath, const std::string& iBytes) {
  std::FILE* file = std::fopen(iPath.string().c_str(), "wb");
  if (!file) return std::string();
  std::fwrite(iBytes.data(), 1, iBytes.size(), file);
  std::fclose(file);
  return iPath.string();
}

// Each test has a folder of its own; the seam is back to none afterwards.
class NUVRegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _Folder = fs::temp_directory_path() /
              ("nuv-regular-file-" + std::to_string(std::random_device()()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(_Folder);
  }
  void TearDown() override {
    NUVRegularFile::SetWhileReading(nullptr);
    std::error_code ignored;
    fs::remove_all(_Folder, ignored);
  }

  std::string Write(const char* iName, const std::string& iBytes) const {
    return WriteFile(_Folder / iName, iBytes);
  }

  static std::string Lines(int iCount) {
    std::string text;
    for (int k = 0; k < iCount; ++k) text += "line " + std::to_string(k) + "\n";
    return text;
  }

  fs::path _Folder;
};

// What ReadWhole gives for each kind of path, with a limit of 1000 bytes.
struct PathCase {
  const char* name;
  // Makes the path in the folder; its bytes in oBytes when it is read whole.
  std::function<std::string(const fs::path& iFolder, std::string& oBytes)> make;
  NUVRegularFile::Outcome outcome;
  const char* reason;  // null: any reason the system gives, not empty
};

class NUVRegularFilePath : public NUVRegularFileTest,
                           public ::testing::WithParamInterface<PathCase> {};

TEST_P(NUVRegularFilePath, ReadWhole_GivesTheBytesOrTheReason) {
  std::string expected;
  const std::string path = GetParam().make(_Folder, expected);
  if (path.empty()) GTEST_SKIP() << "not on this system";
  std::string bytes = "left over";
  std::string reason = "left over";
  EXPECT_EQ(NUVRegularFile::ReadWhole(path, 1000, bytes, reason), GetParam().outcome);
  EXPECT_EQ(bytes, expected);
  if (GetParam().reason) {
    EXPECT_EQ(reason, GetParam().reason);
  } else {
    EXPECT_FALSE(reason.empty());
  }
}

// A device and a FIFO, where the system has them (empty elsewhere).
std::string MakeDevice(const fs::path&, std::string&) {
#if defined(_WIN32)
  return std::string();
#else
  return "/dev/zero";
#endif
}
std::string MakeFifo(const fs::path& iFolder, std::string&) {
#if defined(_WIN32)
  (void)iFolder;
  return std::string();
#else
  const std::string path = (iFolder / "fifo").string();
  return mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NUVRegularFilePath,
    ::testing::Values(PathCase{"RegularFile",
                               [](const fs::path& iFolder, std::string& oBytes) {
                                 oBytes = std::string("a\0b\r\nc", 6);
                                 return WriteFile(iFolder / "f", oBytes);
                               },
                               NUVRegularFile::Opened, ""},
                      PathCase{"EmptyFile",
                               [](const fs::path& iFolder, std::string&) {
                                 return WriteFile(iFolder / "f", "");
                               },
                               NUVRegularFile::Opened, ""},
                      PathCase{"AtTheLimit",
                               [](const fs::path& iFolder, std::string& oBytes) {
                                 oBytes.assign(1000, 'x');
                                 return WriteFile(iFolder / "f", oBytes);
                               },
                               NUVRegularFile::Opened, ""},
                      PathCase{"OverTheLimit",
                               [](const fs::path& iFolder, std::string&) {
                                 return WriteFile(iFolder / "f", std::string(1001, 'x'));
                               },
                               NUVRegularFile::Refused, "it is larger than 1000 bytes"},
                      PathCase{"Missing",
                               [](const fs::path& iFolder, std::string&) {
                                 return (iFolder / "absent").string();
                               },
                               NUVRegularFile::CannotOpen, nullptr},
                      PathCase{"Directory",
                               [](const fs::path& iFolder, std::string&) {
                                 fs::create_directories(iFolder / "d");
                                 return (iFolder / "d").string();
                               },
                               NUVRegularFile::Refused, "it is a directory"},
                      PathCase{"Device", MakeDevice, NUVRegularFile::Refused,
                               "it is not a regular file (a device, a FIFO or a socket)"},
                      // A FIFO that no one writes: refused at once, without waiting.
                      PathCase{"Fifo", MakeFifo, NUVRegularFile::Refused,
                               "it is not a regular file (a device, a FIFO or a socket)"}),
    NUVCaseName());

// Another program cuts, grows or rewrites the file between its opening and
// its read: the bytes would be ones the file never held together.
TEST_F(NUVRegularFileTest, FileThatChangesWhileItIsRead_IsChangedWithNoBytes) {
  for (const NUVFileChange& change : NUVFileChanges()) {
    const std::string path = Write("script.txt", Lines(100));
    bool changed = false;
    std::string seen;
    NUVRegularFile::SetWhileReading([&](const std::string& iPath) {
      seen = iPath;
      changed = change.change(iPath);
    });
    std::string bytes;
    std::string reason;
    const NUVRegularFile::Outcome outcome = NUVRegularFile::ReadWhole(path, 4096, bytes, reason);
    ASSERT_TRUE(changed) << change.name << ": the test could not change the file";
    EXPECT_EQ(seen, path) << change.name;
    EXPECT_EQ(outcome, NUVRegularFile::Changed) << change.name;
    EXPECT_EQ(reason, NUVRegularFile::kChangedReason) << change.name;
    EXPECT_EQ(reason, "the file changed while it was read") << change.name;
    EXPECT_TRUE(bytes.empty()) << change.name;
  }
}

// The same read with a seam that changes nothing: the whole file.
TEST_F(NUVRegularFileTest, FileLeftAloneWhileItIsRead_IsReadWhole) {
  const std::string text = Lines(100);
  const std::string path = Write("script.txt", text);
  int calls = 0;
  NUVRegularFile::SetWhileReading([&](const std::string&) { ++calls; });
  std::string bytes;
  std::string reason;
  EXPECT_EQ(NUVRegularFile::ReadWhole(path, 4096, bytes, reason), NUVRegularFile::Opened);
  EXPECT_EQ(bytes, text);
  EXPECT_EQ(calls, 1);
  NUVRegularFile::SetWhileReading(nullptr);
  EXPECT_EQ(NUVRegularFile::ReadWhole(path, 4096, bytes, reason), NUVRegularFile::Opened);
  EXPECT_EQ(calls, 1);
}

// What the seam throws passes through with the file closed (it can be
// removed, which Windows refuses for a file still open) and no bytes; the
// next read is whole again.
TEST_F(NUVRegularFileTest, ThrowDuringTheRead_LeavesTheFileClosedAndNoBytes) {
  const std::string text = Lines(100);
  const std::string path = Write("script.txt", text);
  NUVRegularFile::SetWhileReading(
      [](const std::string&) { throw std::runtime_error("from the host"); });
  std::string bytes = "left over";
  std::string reason;
  EXPECT_THROW(NUVRegularFile::ReadWhole(path, 4096, bytes, reason), std::runtime_error);
  EXPECT_TRUE(bytes.empty());
  NUVRegularFile::SetWhileReading(nullptr);
#if defined(__linux__)
  // Every descriptor of the process: the file's is not among them.
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code code;
    EXPECT_NE(fs::read_symlink(entry.path(), code), fs::path(path));
  }
#endif
  std::error_code code;
  EXPECT_TRUE(fs::remove(path, code)) << code.message();
  Write("script.txt", text);
  EXPECT_EQ(NUVRegularFile::ReadWhole(path, 4096, bytes, reason), NUVRegularFile::Opened);
  EXPECT_EQ(bytes, text);
}

}  // namespace
