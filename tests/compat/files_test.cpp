// The one reader of the files a player controls: only regular files within their bound, never
// waiting on what is not one; and the one writer of the files the game writes, by the same rule.
#include "compat/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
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

// What a folder entry is, for the check that a refused write left it as it was.
std::string Standing(const fs::path& path) {
    const fs::file_status status = fs::symlink_status(path);
    switch (status.type()) {
        case fs::file_type::not_found:
            return "nothing";
        case fs::file_type::symlink:
            return "link to " + fs::read_symlink(path).string();
        case fs::file_type::regular: {
            std::ifstream in(path, std::ios::binary);
            return "file " + std::string(std::istreambuf_iterator<char>(in), {});
        }
        case fs::file_type::fifo:
            return "fifo";
        case fs::file_type::directory:
            return "folder";
        default:
            return "other";
    }
}

struct WriteCase {
    const char* name;
    CompatWrite how;
    std::string why;    // "" when it is written
    std::string after;  // what stands there afterwards (Standing)
};

TEST(WriteFile, OnlyWhereARegularFileOrNothingStands) {
    std::string pattern = (fs::temp_directory_path() / "tolvan-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const auto place = [&dir] {
        std::error_code ignored;
        for (const char* name :
             {"missing", "plain", "fifo", "heard", "folder", "dangling", "linked", "piped", "target"})
            fs::remove_all(dir / name, ignored);
        std::ofstream(dir / "plain", std::ios::binary) << "old";
        std::ofstream(dir / "target", std::ios::binary) << "kept";
        ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
        ASSERT_EQ(::mkfifo((dir / "heard").c_str(), 0600), 0);
        fs::create_directory(dir / "folder");
        fs::create_symlink(dir / "nowhere", dir / "dangling");
        fs::create_symlink(dir / "target", dir / "linked");
        fs::create_symlink(dir / "fifo", dir / "piped");
    };
    const std::string link = "a symbolic link, not a regular file";
    const WriteCase cases[] = {
        {"missing", CompatWrite::Replace, "", "file new"},
        {"plain", CompatWrite::Replace, "", "file new"},
        {"plain", CompatWrite::Append, "", "file oldnew"},
        {"fifo", CompatWrite::Replace, "a FIFO, not a regular file", "fifo"},
        {"heard", CompatWrite::Append, "a FIFO, not a regular file", "fifo"},  // with a reader
        {"folder", CompatWrite::Replace, "a folder, not a regular file", "folder"},
        {"dangling", CompatWrite::Replace, link, "link to " + (dir / "nowhere").string()},
        {"piped", CompatWrite::Replace, "a FIFO, not a regular file", "link to " + (dir / "fifo").string()},
        {"plain/below", CompatWrite::Replace, std::strerror(ENOTDIR), "nothing"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.how == CompatWrite::Append ? " appended" : " replaced"));
        place();
        // A reader on the FIFO "heard": a writer that opened it would be let in.
        const int reader = ::open((dir / "heard").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const fs::path path = dir / c.name;
        std::string why;
        auto opened = std::async(std::launch::async,
                                 [&] { return CompatOpenWritableStream(path.string(), c.how, &why); });
        if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Lets a writer held by a FIFO go, for the test to end.
            const int unblock = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
            opened.wait();
            if (unblock >= 0) ::close(unblock);
            ADD_FAILURE() << "the open waited";
        }
        FILE* file = opened.get();
        EXPECT_EQ(file != nullptr, c.why.empty()) << why;
        EXPECT_EQ(why, c.why);
        if (file) {
            // Blocking as any file's writes, and not handed to a program the game starts.
            EXPECT_EQ(::fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0);
            EXPECT_NE(::fcntl(fileno(file), F_GETFD) & FD_CLOEXEC, 0);
            std::fputs("new", file);
            std::fclose(file);
        }
        char heard[8];
        EXPECT_LE(::read(reader, heard, sizeof heard), 0) << "written into the FIFO";
        ::close(reader);
        EXPECT_EQ(Standing(path), c.after);
        EXPECT_EQ(Standing(dir / "target"), "file kept");
        EXPECT_EQ(Standing(dir / "nowhere"), "nothing");
    }
    // A link to a regular file is written through, as it is read through: the link stays.
    for (const CompatWrite how : {CompatWrite::Replace, CompatWrite::Append}) {
        place();
        std::string why;
        FILE* file = CompatOpenWritableStream((dir / "linked").string(), how, &why);
        ASSERT_NE(file, nullptr) << why;
        std::fputs("new", file);
        std::fclose(file);
        EXPECT_EQ(Standing(dir / "linked"), "link to " + (dir / "target").string());
        EXPECT_EQ(Standing(dir / "target"), how == CompatWrite::Append ? "file keptnew" : "file new");
    }
    // A device is not opened at all.
    std::string why;
    EXPECT_EQ(CompatOpenWritableFile("/dev/null", CompatWrite::Append, &why), -1);
    EXPECT_EQ(why, "a character device, not a regular file");

    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
