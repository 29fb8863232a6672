// The loads' work on the worker threads: every job handed over on the caller's thread, in the
// order it was queued, whatever order the workers finished them in, or at once when waited
// for; every job ends whatever it throws; the workers are a fixed set that leaves nothing of
// the libraries' per-thread state behind; and a texture read is decoded before the next frame
// starts.
#include "decode_queue.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TOLVAN_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVAN_LEAK_CHECK 1
#endif
#endif
#ifdef TOLVAN_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

#include "device.h"
#include "engine.h"
#include "engine_test_support.h"

using namespace engine_test;

namespace {

// Image i: i + 1 pixels wide, a colour of its own; every fifth does not decode.
Bytes Image(int i) {
    const Bytes png = MakePng(i + 1, 3, std::vector<uint32_t>((i + 1) * 3, 0xFF000000u | (i * 0x010203u)));
    return i % 5 == 4 ? WithUndecodablePixels(png) : png;
}

struct Result {
    int index = -1;
    int width = 0;
    uint32_t pixel = 0;
    std::string why;
    std::thread::id thread;
};

// Queues the decode of `file`; its result joins `results` when handed over.
uint64_t AddDecode(velmaron::DecodeQueue& queue, const Bytes& file, int index, std::vector<Result>* results) {
    auto decoded = std::make_shared<Result>();
    decoded->index = index;
    return queue.Add(
        [decoded, &file] {
            SDL_Surface* pixels = velmaron::DecodeImage(file.data(), file.size(), &decoded->why);
            if (pixels) decoded->width = pixels->w, decoded->pixel = PixelAt(pixels, pixels->w - 1, 2);
            velmaron::FreeImage(pixels);
        },
        [decoded, results](const char*) {
            decoded->thread = std::this_thread::get_id();
            results->push_back(*decoded);
        });
}

TEST(DecodeQueue, EveryJobIsHandedOverInOrderOnTheCallersThread) {
    for (unsigned workers : {1u, 3u, 8u}) {
        SCOPED_TRACE(testing::Message() << workers << " workers");
        velmaron::DecodeQueue queue(workers);
        queue.Finish();  // nothing queued: nothing to do
        EXPECT_TRUE(queue.Empty());
        std::vector<Bytes> files;
        for (int i = 0; i < 40; ++i) files.push_back(Image(i));
        std::vector<Result> results;
        std::vector<uint64_t> tickets;
        for (int i = 0; i < 40; ++i) tickets.push_back(AddDecode(queue, files[i], i, &results));
        EXPECT_FALSE(queue.Empty());
        for (uint64_t ticket : tickets) EXPECT_TRUE(queue.Pending(ticket));
        EXPECT_TRUE(results.empty());  // nothing is handed over before Finish
        queue.Finish();
        EXPECT_TRUE(queue.Empty());
        for (uint64_t ticket : tickets) EXPECT_FALSE(queue.Pending(ticket));
        ASSERT_EQ(results.size(), 40u);
        for (int i = 0; i < 40; ++i) {
            const Result& r = results[i];
            EXPECT_EQ(r.index, i);
            EXPECT_EQ(r.thread, std::this_thread::get_id());
            if (i % 5 == 4) {
                EXPECT_EQ(r.width, 0) << i;
                EXPECT_NE(r.why.find("undecodable"), std::string::npos) << i << ": " << r.why;
            } else {
                EXPECT_EQ(r.width, i + 1) << i;
                EXPECT_EQ(r.pixel, 0xFF000000u | (i * 0x010203u)) << i;
            }
        }
    }
}

// Waiting for one job hands that one over at once, whether a worker had it or not, and
// leaves the others to go on; Finish then hands over the rest, each once.
TEST(DecodeQueue, WaitingForOneJobHandsOverThatOneAlone) {
    velmaron::DecodeQueue queue(2);
    std::vector<Bytes> files;
    for (int i = 0; i < 12; ++i) files.push_back(Image(i * 5 % 20));
    std::vector<Result> results;
    std::vector<uint64_t> tickets;
    for (int i = 0; i < 12; ++i) tickets.push_back(AddDecode(queue, files[i], i, &results));
    queue.Wait(tickets[11]);  // the last one queued: no worker has it yet
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].index, 11);
    EXPECT_FALSE(queue.Pending(tickets[11]));
    queue.Wait(tickets[0]);  // the first one: a worker has it, or has done it
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].index, 0);
    queue.Wait(tickets[0]);  // handed over already: nothing
    queue.Wait(0);           // no job
    EXPECT_EQ(results.size(), 2u);
    EXPECT_TRUE(queue.Pending(tickets[5]));
    queue.Finish();
    ASSERT_EQ(results.size(), 12u);
    for (int i = 2; i < 12; ++i) EXPECT_EQ(results[i].index, i - 1);
    // The tickets of the next jobs are new.
    const uint64_t next = AddDecode(queue, files[1], 12, &results);
    EXPECT_GT(next, tickets[11]);
    EXPECT_TRUE(queue.Pending(next));
    EXPECT_FALSE(queue.Pending(tickets[11]));
    queue.Finish();
    EXPECT_EQ(results.size(), 13u);
}

TEST(DecodeQueue, AJobQueuedWhileJobsAreHandedOverWaitsForTheNextFinish) {
    velmaron::DecodeQueue queue(2);
    const Bytes first = Image(0), second = Image(1);
    std::vector<Result> results;
    uint64_t again = 0;
    queue.Add([] {}, [&](const char*) { again = AddDecode(queue, second, 1, &results); });
    queue.Finish();
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(queue.Pending(again));
    queue.Finish();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(queue.Pending(again));

    // What is still queued when the queue goes is handed over then.
    std::vector<Result> last;
    {
        velmaron::DecodeQueue going(2);
        AddDecode(going, first, 0, &last);
    }
    EXPECT_EQ(last.size(), 1u);
}

// A gate that holds the work of the jobs that wait on it until it opens.
class Gate {
public:
    void Open() { m_Open = true; }
    void Pass() const {
        while (!m_Open) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

private:
    std::atomic<bool> m_Open{false};
};

// What a job's hand-over was told, and where its work ran.
struct Ending {
    bool handed = false;
    std::string failure;  // "" when the work ran to its end
    std::thread::id ranOn;
    std::atomic<bool> started{false};  // once ranOn is set

    void WaitForStart() const {
        while (!started) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
};

// A job whose work does `work` and whose hand-over notes how it ended in `ending`.
uint64_t AddNoting(velmaron::DecodeQueue& queue, std::function<void()> work, Ending* ending) {
    return queue.Add(
        [work, ending] {
            ending->ranOn = std::this_thread::get_id();
            ending->started = true;
            work();
        },
        [ending](const char* failure) {
            ending->handed = true;
            ending->failure = failure ? failure : "";
        });
}

// Wait and Finish called from inside a hand-over, whichever of them runs it: every job is handed
// over once, the nested call hands over what it would otherwise (but the hand-over under way),
// and no job is let go of while its hand-over runs: each hand-over reads what it holds after
// the nested call returns, which the address sanitizer sees if it was freed.
TEST(DecodeQueue, WaitAndFinishFromInsideAHandOverNeverLetGoOfARunningJob) {
    enum class Call { Wait, Finish };
    struct Case {
        const char* name;
        Call outer;   // the call that runs job 2's hand-over (Wait: waits for job 2 itself)
        Call nested;  // the call job 2's hand-over makes (Wait: for job 4, then for itself)
        // The jobs in the order their hand-overs end, to the last Finish: job 2's ends after
        // its nested call.
        std::string order;
    };
    const Case cases[] = {
        {"Finish from a hand-over that Wait runs", Call::Wait, Call::Finish, "0134562"},
        {"Wait from a hand-over that Finish runs", Call::Finish, Call::Wait, "0142356"},
        {"Finish from a hand-over that Finish runs", Call::Finish, Call::Finish, "0134562"},
        {"Wait from a hand-over that Wait runs", Call::Wait, Call::Wait, "4201356"},
    };
    for (unsigned workers : {1u, 3u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << workers << " workers: " << c.name);
            velmaron::DecodeQueue queue(workers);
            std::string order;
            std::vector<uint64_t> tickets;
            // Job 6 is queued by job 2's hand-over before its nested call.
            auto add = [&](char name, std::function<void()> nested) {
                auto held = std::make_shared<std::string>(1, name);
                tickets.push_back(queue.Add([] {},
                                            [&order, held, nested](const char*) {
                                                if (nested) nested();
                                                order += *held;
                                            }));
            };
            for (char name = '0'; name <= '5'; ++name) {
                std::function<void()> nested;
                if (name == '2')
                    nested = [&] {
                        add('6', nullptr);
                        if (c.nested == Call::Finish) {
                            queue.Finish();
                        } else {
                            queue.Wait(tickets[4]);
                            queue.Wait(tickets[2]);  // its own: under way, nothing to do
                        }
                    };
                add(name, nested);
            }
            if (c.outer == Call::Finish) {
                queue.Finish();
            } else {
                queue.Wait(tickets[2]);
            }
            queue.Finish();
            EXPECT_EQ(order, c.order);
            EXPECT_TRUE(queue.Empty());
            for (uint64_t ticket : tickets) EXPECT_FALSE(queue.Pending(ticket));
        }
    }
}

// Whatever the work throws, on a worker or on the main thread, the job ends failed, its
// hand-over is told why, and Wait and Finish return; a hand-over that throws does not keep the
// jobs after it from theirs.
TEST(DecodeQueue, EveryJobEndsWhateverItsWorkOrItsHandOverThrows) {
    struct Case {
        const char* name;
        std::function<void()> work;
        const char* failure;
    };
    const Case cases[] = {
        {"runs", [] {}, ""},
        {"throws an exception", [] { throw std::runtime_error("the file went away"); }, "the file went away"},
        {"runs out of memory", [] { throw std::bad_alloc(); }, "out of memory"},
        {"throws something else", [] { throw 7; }, "failed"},
    };
    for (unsigned workers : {1u, 4u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << workers << " workers, work that " << c.name);
            velmaron::DecodeQueue queue(workers);
            // Every worker held: the waited-for job runs on the main thread.
            Gate gate;
            std::vector<Ending> held(workers);
            for (Ending& e : held)
                AddNoting(
                    queue, [&gate] { gate.Pass(); }, &e);
            for (const Ending& e : held) e.WaitForStart();
            Ending onMain, onWorker, afterThrowingHandOver;
            const uint64_t mainJob = AddNoting(queue, c.work, &onMain);
            queue.Wait(mainJob);
            EXPECT_TRUE(onMain.handed);
            EXPECT_EQ(onMain.ranOn, std::this_thread::get_id());
            EXPECT_EQ(onMain.failure, c.failure);
            gate.Open();
            // On a worker now, and waited for while it runs or after.
            const uint64_t workerJob = AddNoting(queue, c.work, &onWorker);
            onWorker.WaitForStart();
            queue.Wait(workerJob);
            EXPECT_TRUE(onWorker.handed);
            EXPECT_NE(onWorker.ranOn, std::this_thread::get_id());
            EXPECT_EQ(onWorker.failure, c.failure);
            // Left to Finish, behind a hand-over that throws.
            Ending left;
            AddNoting(queue, c.work, &left);
            queue.Add([] {}, [](const char*) { throw std::runtime_error("no room for the result"); });
            queue.Add(c.work, [](const char*) { throw std::bad_alloc(); });
            AddNoting(
                queue, [] {}, &afterThrowingHandOver);
            queue.Finish();
            EXPECT_TRUE(queue.Empty());
            EXPECT_TRUE(left.handed);
            EXPECT_EQ(left.failure, c.failure);
            EXPECT_TRUE(afterThrowingHandOver.handed);
            EXPECT_EQ(afterThrowingHandOver.failure, "");
            for (const Ending& e : held) EXPECT_TRUE(e.handed && e.failure.empty());
            // And the queue goes on working.
            Ending next;
            AddNoting(
                queue, [] {}, &next);
            queue.Finish();
            EXPECT_TRUE(next.handed);
        }
    }
}

long ThreadId() {
    return static_cast<long>(syscall(SYS_gettid));
}

// The workers are started once and wait for work when idle: however many jobs come, queued
// apart or all at once, no more threads than the workers run them.
TEST(DecodeQueue, TheWorkersAreAFixedSetThatWaitsForWork) {
    velmaron::DecodeQueue queue(3);
    EXPECT_EQ(queue.Workers(), 0u);  // started with the first job
    std::mutex lock;
    std::set<long> threads;
    auto add = [&] {
        queue.Add(
            [&] {
                std::lock_guard<std::mutex> held(lock);
                threads.insert(ThreadId());
            },
            [](const char*) {});
    };
    for (int i = 0; i < 300; ++i) {
        add();
        std::this_thread::sleep_for(std::chrono::microseconds(500));  // the workers go idle
        if (i % 50 == 49) queue.Finish();
    }
    for (int i = 0; i < 300; ++i) add();
    queue.Finish();
    EXPECT_EQ(queue.Workers(), 3u);
    threads.erase(ThreadId());  // the main thread may run a few in Finish
    EXPECT_GE(threads.size(), 1u);
    EXPECT_LE(threads.size(), 3u);
}

// Starts worker threads as SDL does, or refuses while told to, as a system out of threads or
// of memory for their stacks would.
class Starter {
public:
    velmaron::DecodeQueue::StartThread Start() {
        return [this](int (*serve)(void*), void* queue) -> SDL_Thread* {
            ++m_Asked;
            if (m_Refusing) {
                SDL_SetError("no thread for the test");
                return nullptr;
            }
            return SDL_CreateThread(serve, "decode", queue);
        };
    }
    void Refuse(bool refusing) { m_Refusing = refusing; }
    int Asked() const { return m_Asked; }

private:
    bool m_Refusing = false;  // the queue starts its threads on the main thread
    int m_Asked = 0;
};

// A queue whose workers cannot be started leaves every job to the main thread: each is done by
// Wait or Finish, and its owner's wait ends. A start is tried again with the next job.
TEST(DecodeQueue, WithoutWorkersTheMainThreadDoesTheJobs) {
    Starter starter;
    starter.Refuse(true);
    velmaron::DecodeQueue queue(4, starter.Start());
    std::vector<Ending> endings(6);
    std::vector<uint64_t> tickets;
    for (Ending& e : endings)
        tickets.push_back(AddNoting(
            queue, [] {}, &e));
    EXPECT_EQ(queue.Workers(), 0u);
    EXPECT_EQ(starter.Asked(), 6);  // once a job
    queue.Wait(tickets[3]);
    EXPECT_TRUE(endings[3].handed);
    EXPECT_FALSE(endings[0].handed);
    queue.Finish();
    for (const Ending& e : endings) {
        EXPECT_TRUE(e.handed);
        EXPECT_EQ(e.ranOn, std::this_thread::get_id());
    }
    // A job that comes once threads can be had again goes to a worker.
    starter.Refuse(false);
    Ending later;
    AddNoting(
        queue, [] {}, &later);
    EXPECT_EQ(queue.Workers(), 4u);
    queue.Finish();
    EXPECT_TRUE(later.handed);
}

// Finish hands each job over as soon as its own work is done, and the workers keep to one job
// each ahead of it: however slow the hand-overs (a texture made of a sheet), no more than a
// worker's count of results wait at once, and the jobs still go on in parallel.
TEST(DecodeQueue, FinishHandsEachJobOverAsSoonAsItIsDoneWithFewResultsWaiting) {
    constexpr unsigned kWorkers = 3;
    constexpr int kJobs = 30;
    Starter starter;
    starter.Refuse(true);  // every job queued before a worker can take one
    velmaron::DecodeQueue queue(kWorkers, starter.Start());
    std::mutex lock;
    int started = -1;                  // the last job whose work began
    int waiting = 0, mostWaiting = 0;  // work done, not yet handed over
    std::set<std::thread::id> threads;
    std::vector<int> handed;
    std::vector<int> startedAtHandOver;
    for (int i = 0; i < kJobs; ++i)
        queue.Add(
            [&, i] {
                {
                    std::lock_guard<std::mutex> held(lock);
                    started = std::max(started, i);
                    threads.insert(std::this_thread::get_id());
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::lock_guard<std::mutex> held(lock);
                mostWaiting = std::max(mostWaiting, ++waiting);
            },
            [&, i](const char*) {
                {
                    std::lock_guard<std::mutex> held(lock);
                    --waiting;
                    handed.push_back(i);
                    startedAtHandOver.push_back(started);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(3));  // slower than the work
            });
    EXPECT_EQ(queue.Workers(), 0u);
    starter.Refuse(false);
    queue.Finish();  // starts the workers
    EXPECT_EQ(queue.Workers(), kWorkers);
    ASSERT_EQ(handed.size(), static_cast<size_t>(kJobs));
    for (int i = 0; i < kJobs; ++i) {
        EXPECT_EQ(handed[i], i);
        EXPECT_LE(startedAtHandOver[i], i + static_cast<int>(kWorkers)) << "hand-over " << i;
    }
    EXPECT_LE(mostWaiting, static_cast<int>(kWorkers) + 1);
    threads.erase(std::this_thread::get_id());
    EXPECT_GE(threads.size(), 2u);  // still in parallel
}

// Worker threads that decode images through SDL_image (BMP, JPEG, a damaged one) and convert
// sound through SDL leave none of SDL's per-thread state behind once the queue has gone: in
// the sanitizer build the leak check finds nothing.
TEST(DecodeQueue, TheWorkersLeaveNothingOfTheLibrariesPerThreadStateBehind) {
    std::vector<uint32_t> pixels(32 * 16, 0xFF204080u);
    const Bytes bmp = MakeBmp(32, 16, pixels), jpeg = MakeJpeg(32, 16, pixels);
    Bytes damaged = bmp;
    std::memset(damaged.data() + 10, 0xFF, 4);  // pixel data past the end
    const Bytes wav = MakeWav(50, 22050, 1, 16);
    {
        velmaron::DecodeQueue queue(2);
        std::atomic<int> ran{0};
        std::mutex lock;
        std::vector<std::thread::id> ranOn;
        std::vector<std::string> results;
        auto add = [&](std::function<std::string()> work) {
            queue.Add(
                [&, work] {
                    const std::string result = work();
                    std::lock_guard<std::mutex> held(lock);
                    ranOn.push_back(std::this_thread::get_id());
                    results.push_back(result);
                    ++ran;
                },
                [](const char*) {});
        };
        auto decode = [](const Bytes& file) {
            std::string why;
            SDL_Surface* image = velmaron::DecodeImage(file.data(), file.size(), &why);
            const std::string result = image ? std::to_string(image->w) : why;
            velmaron::FreeImage(image);
            return result;
        };
        add([&] { return decode(bmp); });
        add([&] { return decode(jpeg); });
        add([&] { return decode(damaged); });
        add([&] {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_S16SYS, 2, 44100) < 0)
                return std::string();
            const size_t samples = wav.size() - 44;
            cvt.len = static_cast<int>(samples);
            std::vector<Uint8> buffer(samples * cvt.len_mult);
            std::memcpy(buffer.data(), wav.data() + 44, samples);
            cvt.buf = buffer.data();
            SDL_ConvertAudio(&cvt);
            SDL_GetError();  // as a failed conversion would
            return std::to_string(cvt.len_cvt);
        });
        // Not waited for: the workers, not this thread, do them all.
        while (ran < 4) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (std::thread::id id : ranOn) EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(std::count(results.begin(), results.end(), "32"), 2) << testing::PrintToString(results);
        EXPECT_EQ(
            std::count_if(results.begin(), results.end(),
                          [](const std::string& r) { return r.find("undecodable") != std::string::npos; }),
            1)
            << testing::PrintToString(results);
        queue.Finish();
    }
#ifdef TOLVAN_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "see the leak report above";
#endif
}

// A texture read in a frame is decoded by the time the next frame starts, and a draw in the
// frame of the read waits for its own pixels.
TEST(DecodeQueue, ATextureReadIsDecodedBeforeTheNextFrame) {
    ScratchDir dir;
    WriteFile("Data/Config.dat", "[automation]\nheadless=1\nfast=1\n");
    VHANDLE error = 0, format = 0;
    VelmaronErrorConstructor(&error, 1, "Error.log", 0, "Trace.log", 1);
    VelmaronFormatConstructor(&format);
    ID3DXSprite* sprite = nullptr;
    ASSERT_EQ(VelmaronFormatInit(format, nullptr, nullptr, 1, "TEST", 0, 0, "Data/Config.dat", 1, 0, 640, 480,
                                 1, 1, &sprite),
              0);
    IDirect3DDevice9* device = VelmaronFormatGetLPDIRECT3DDEVICE9(format);
    WriteFile("a.png", MakePng(2048, 1024, std::vector<uint32_t>(2048 * 1024, 0xFF336699u)));
    WriteFile("b.png", MakePng(16, 16, std::vector<uint32_t>(16 * 16, 0xFF996633u)));
    VHANDLE a = 0, b = 0;
    VelmaronTextureConstructor(&a);
    VelmaronTextureConstructor(&b);
    ASSERT_EQ(VelmaronTextureRead(a, device, "a.png", 0), 0);
    ASSERT_EQ(VelmaronTextureRead(b, device, "b.png", 0), 0);
    EXPECT_FALSE(velmaron::DecodeQueue::Main().Empty());
    device->TestCooperativeLevel();  // the next frame starts
    EXPECT_TRUE(velmaron::DecodeQueue::Main().Empty());
    for (VHANDLE t : {a, b}) {
        auto* texture = dynamic_cast<velmaron::Texture9*>(VelmaronTextureLPDIRECT3DTEXTURE9(t));
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture->Pixels(), nullptr);
        EXPECT_EQ(texture->Pixels()->w, texture->Width());
    }
    // Read again and drawn in the same frame: the draw takes its own pixels.
    WriteFile("b.png", MakePng(16, 16, std::vector<uint32_t>(16 * 16, 0xFFFF0000u)));
    ASSERT_EQ(VelmaronTextureRead(b, device, "b.png", 0), 0);
    auto* texture = dynamic_cast<velmaron::Texture9*>(VelmaronTextureLPDIRECT3DTEXTURE9(b));
    ASSERT_NE(texture->Pixels(), nullptr);
    EXPECT_EQ(PixelAt(texture->Pixels(), 3, 3), 0xFFFF0000u);
    VelmaronTextureDestructor(&a);
    VelmaronTextureDestructor(&b);
    VelmaronFormatDestructor(&format);
    VelmaronErrorDestructor(&error);
    CompatResetMessageQueue();
}

}  // namespace
