// Images decoded on the worker threads: every result handed over on the caller's thread, in
// the order the images were queued, whatever order the workers finished them in; and a
// texture read is decoded before the next frame starts.
#include "decode_queue.h"

#include <SDL.h>
#include <gtest/gtest.h>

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

TEST(DecodeQueue, EveryResultIsHandedOverInOrderOnTheCallersThread) {
    for (unsigned workers : {1u, 3u, 8u}) {
        SCOPED_TRACE(testing::Message() << workers << " workers");
        velmaron::DecodeQueue unused(workers);
        unused.Finish();  // nothing queued: nothing to do
        EXPECT_TRUE(unused.Empty());

        velmaron::DecodeQueue queue(workers);
        std::vector<Bytes> files;
        for (int i = 0; i < 40; ++i) files.push_back(Image(i));
        std::vector<Result> results;
        std::vector<uint64_t> tickets;
        for (int i = 0; i < 40; ++i) {
            tickets.push_back(queue.Add(files[i].data(), files[i].size(),
                                        [&results, i](SDL_Surface* pixels, const std::string& why) {
                                            Result r;
                                            r.index = i;
                                            r.why = why;
                                            r.thread = std::this_thread::get_id();
                                            if (pixels) r.width = pixels->w, r.pixel = PixelAt(pixels, i, 2);
                                            velmaron::FreeImage(pixels);
                                            results.push_back(r);
                                        }));
        }
        EXPECT_FALSE(queue.Empty());
        EXPECT_TRUE(queue.Pending(tickets.back()));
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

TEST(DecodeQueue, AnImageQueuedWhileTheResultsAreHandedOverWaitsForTheNextFinish) {
    velmaron::DecodeQueue queue(2);
    const Bytes first = Image(0), second = Image(1);
    int handed = 0;
    uint64_t again = 0;
    queue.Add(first.data(), first.size(), [&](SDL_Surface* pixels, const std::string&) {
        velmaron::FreeImage(pixels);
        ++handed;
        again = queue.Add(second.data(), second.size(), [&](SDL_Surface* p, const std::string&) {
            velmaron::FreeImage(p);
            ++handed;
        });
    });
    queue.Finish();
    EXPECT_EQ(handed, 1);
    EXPECT_TRUE(queue.Pending(again));
    queue.Finish();
    EXPECT_EQ(handed, 2);
    EXPECT_FALSE(queue.Pending(again));

    // What is still queued when the queue goes is handed over then.
    int last = 0;
    {
        velmaron::DecodeQueue going(2);
        going.Add(first.data(), first.size(), [&last](SDL_Surface* pixels, const std::string&) {
            velmaron::FreeImage(pixels);
            ++last;
        });
    }
    EXPECT_EQ(last, 1);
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
