// The loads' work on the worker threads: every job handed over on the caller's thread, in the
// order it was queued, whatever order the workers finished them in, or at once when waited
// for; and a texture read is decoded before the next frame starts.
#include "decode_queue.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device.h"
#include "engine.h"
#include "engine_test_support.h"

using namespace engine_test;

namespace {

uint32_t PixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + s->pitch * y)[x];
}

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
        [decoded, results] {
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
    queue.Add([] {},
              [&] {
                  again = AddDecode(queue, second, 1, &results);
                  queue.Finish();  // from a job's Done: the Finish under way goes on
              });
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
