// The one reader of the files a player controls: only regular files within their bound, never
// waiting on what is not one.
#include "compat/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ReadCase {
    const char* name;
    CompatContent content;
    CompatFileRead result;
    std::string bytes;  // what is read
    std::string why;    // the start of the reason of a refusal
};

TEST(ReadFile, OnlyARegularFileWithinItsBoundIsRead) {
    std::string pattern = (fs::temp_directory_path() / "tolvan-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    constexpr uint64_t kBound = 64;
    std::ofstream(dir / "plain", std::ios::binary) << "0123456789";
    std::ofstream(dir / "marked", std::ios::binary) << "\xEF\xBB\xBF"
                                                       "a,b";
    std::ofstream(dir / "full", std::ios::binary) << std::string(kBound, 'x');
    std::ofstream(dir / "over", std::ios::binary) << "";
    ASSERT_EQ(::truncate((dir / "over").c_str(), kBound + 1), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "nowhere", dir / "dangling");

    const ReadCase cases[] = {
        {"plain", CompatContent::Text, CompatFileRead::Read, "0123456789", ""},
        {"full", CompatContent::Bytes, CompatFileRead::Read, std::string(kBound, 'x'), ""},
        {"marked", CompatContent::Text, CompatFileRead::Read, "a,b", ""},
        {"marked", CompatContent::Bytes, CompatFileRead::Read,
         "\xEF\xBB\xBF"
         "a,b",
         ""},
        {"over", CompatContent::Bytes, CompatFileRead::Refused, "", "65 bytes, past the 64 of its kind"},
        {"fifo", CompatContent::Text, CompatFileRead::Refused, "", "a FIFO, not a regular file"},
        {"zero", CompatContent::Bytes, CompatFileRead::Refused, "", "a character device, not a regular file"},
        {"folder", CompatContent::Text, CompatFileRead::Refused, "", "a folder, not a regular file"},
        {"missing", CompatContent::Text, CompatFileRead::Missing, "", ""},
        {"dangling", CompatContent::Text, CompatFileRead::Missing, "", ""},
        {"plain/below", CompatContent::Text, CompatFileRead::Missing, "", ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        std::vector<uint8_t> bytes = {'o', 'l', 'd'};
        std::string why;
        auto read = std::async(std::launch::async,
                               [&] { return CompatReadFile(path, kBound, c.content, &bytes, &why); });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Lets a reader held by the FIFO go, for the test to end.
            const int writer = ::open((dir / "fifo").c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            read.wait();
            ADD_FAILURE() << "the read waited";
            continue;
        }
        EXPECT_EQ(read.get(), c.result);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
        EXPECT_EQ(why, c.why);
    }

    // The descriptor of a regular file is open, blocking as any file's, with the file's size.
    int fd = -1;
    uint64_t size = 0;
    std::string why;
    ASSERT_EQ(CompatOpenRegularFile((dir / "plain").string(), kBound, &fd, &size, &why),
              CompatFileRead::Read);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    ::close(fd);
    EXPECT_EQ(CompatOpenRegularFile((dir / "fifo").string(), kBound, &fd, &size, &why),
              CompatFileRead::Refused);
    EXPECT_EQ(fd, -1);

    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
