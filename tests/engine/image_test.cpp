// Textures are decoded by their content, whatever the file name says.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "device.h"
#include "engine.h"
#include "engine_test_support.h"

using namespace engine_test;

namespace {

// Eight ARGB pixels of a 4x2 image in row order; pixel (x, y) is kPixels[x + 4 * y]. Half and zero
// alpha are included so that alpha is checked too.
const std::vector<uint32_t> kPixels = {0xFFFF0000, 0xFF00FF00, 0x800000FF, 0x00FFFFFF,
                                       0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};

// One file, written under a name whose extension may disagree with its content.
struct ReadCase {
    const char* name;
    Bytes bytes;
    bool reads;    // the read takes it: a known format, whole
    bool decodes;  // and its pixels decode (on the worker threads, from the read on)
    // Only when true is every decoded pixel compared with kPixels.
    bool exactPixels;
};

TEST(TextureRead, DecodesByContentNotByName) {
    ScratchDir dir;
    Bytes cutDds = MakeDds(4, 2, kPixels);
    // Five bytes cut from the end leave the pixel data short of what the header declares.
    cutDds.resize(cutDds.size() - 5);
    Bytes badHeader = MakeDds(4, 2, kPixels);
    // Byte 4 starts the DDS header's own size field, so the header no longer declares its standard
    // length.
    badHeader[4] = 100;
    Bytes compressed = MakeDds(4, 2, kPixels);
    compressed[80] = 0x4;  // DDPF_FOURCC
    // A FourCC of DXT1 marks a block-compressed DDS, which the read is expected to refuse.
    compressed[84] = 'D', compressed[85] = 'X', compressed[86] = 'T', compressed[87] = '1';
    Bytes cutPng = MakePng(4, 2, kPixels);
    cutPng.resize(cutPng.size() / 2);
    Bytes flippedPng = MakePng(4, 2, kPixels);
    // One bit flipped just inside the PNG's IDAT chunk corrupts the compressed data.
    flippedPng[IdatChunk(flippedPng) + 9] ^= 0x10;
    Bytes cutJpeg = MakeJpeg(4, 2, kPixels);
    cutJpeg.resize(cutJpeg.size() - 2);
    Bytes cutBmp = MakeBmp(4, 2, kPixels);
    cutBmp.resize(cutBmp.size() - 5);
    const ReadCase kCases[] = {
        {"png.dds", MakePng(4, 2, kPixels), true, true, true},
        {"dds.png", MakeDds(4, 2, kPixels), true, true, true},
        {"bmp.jpg", MakeBmp(4, 2, kPixels), true, true, false},
        {"jpeg.bmp", MakeJpeg(4, 2, kPixels), true, true, false},
        {"garbage.png", Bytes(200, 0x5A), false, false, false},
        {"empty.dds", Bytes{}, false, false, false},
        {"cut.dds", cutDds, false, false, false},
        {"badheader.dds", badHeader, false, false, false},
        {"compressed.dds", compressed, false, false, false},
        {"cut.png", cutPng, false, false, false},
        {"flipped.png", flippedPng, false, false, false},
        {"cut.jpg", cutJpeg, false, false, false},
        {"cut.bmp", cutBmp, false, false, false},
        {"undecodable.png", WithUndecodablePixels(MakePng(4, 2, kPixels)), true, false, false},
    };
    for (const ReadCase& c : kCases) {
        WriteFile(c.name, c.bytes);
        VHANDLE t = 0;
        VelmaronTextureConstructor(&t);
        // The read returns 0 when it takes the file and -1 when it refuses it.
        EXPECT_EQ(VelmaronTextureRead(t, nullptr, c.name, 0), c.reads ? 0 : -1) << c.name;
        auto* texture = dynamic_cast<velmaron::Texture9*>(VelmaronTextureLPDIRECT3DTEXTURE9(t));
        ASSERT_NE(texture, nullptr) << c.name;  // an unread texture still exists and draws nothing
        EXPECT_EQ(texture->HasImage(), c.reads) << c.name;
        if (c.reads) {
            EXPECT_EQ(texture->Width(), 4) << c.name;
            EXPECT_EQ(texture->Height(), 2) << c.name;
        }
        const SDL_Surface* pixels = texture->Pixels();  // decoded as the read queued it
        EXPECT_EQ(pixels != nullptr, c.decodes) << c.name;
        if (pixels && c.exactPixels) {
            // For i = 5 this checks (1, 1) against 0xFF405060.
            for (int i = 0; i < 8; ++i) EXPECT_EQ(PixelAt(pixels, i % 4, i / 4), kPixels[i]) << c.name;
        }
        // The destructor also sets the handle back to 0.
        VelmaronTextureDestructor(&t);
        EXPECT_EQ(t, 0u);
    }
}

TEST(DdsDecoding, OtherChannelOrdersAndOpaqueFormats) {
    // X8R8G8B8 through its format number: alpha is opaque whatever the byte says.
    Bytes x8 = MakeDds(4, 2, kPixels);
    // The FourCC flag is set with a plain format number in place of four letters.
    x8[80] = 0x4;
    x8[84] = 22, x8[85] = 0, x8[86] = 0, x8[87] = 0;
    std::string why;
    SDL_Surface* s = velmaron::DecodeDds(x8.data(), x8.size(), &why);
    ASSERT_NE(s, nullptr) << why;
    // kPixels[2] = 0x800000FF reads back with its alpha forced to 0xFF, and kPixels[3] =
    // 0x00FFFFFF becomes 0xFFFFFFFF.
    EXPECT_EQ(PixelAt(s, 2, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(s, 3, 0), 0xFFFFFFFFu);
    velmaron::FreeImage(s);

    // A8B8G8R8 masks.
    Bytes abgr = MakeDds(1, 1, {0xFF332211});
    const uint32_t masks[4] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
    for (int m = 0; m < 4; ++m) {
        // The red, green, blue and alpha masks are written little-endian into header bytes 92 to
        // 107.
        for (int b = 0; b < 4; ++b) abgr[92 + 4 * m + b] = static_cast<uint8_t>(masks[m] >> (8 * b));
    }
    s = velmaron::DecodeDds(abgr.data(), abgr.size(), &why);
    ASSERT_NE(s, nullptr) << why;
    // With these masks, red and blue change places, so 0xFF332211 reads back as 0xFF112233.
    EXPECT_EQ(PixelAt(s, 0, 0), 0xFF112233u);
    velmaron::FreeImage(s);

    // Sizes beyond reason are refused before anything is allocated.
    Bytes huge = MakeDds(1, 1, {0});
    // Bytes 12 to 15 hold the height, now 0x7FFFFFFF.
    huge[12] = 0xFF, huge[13] = 0xFF, huge[14] = 0xFF, huge[15] = 0x7F;
    EXPECT_EQ(velmaron::DecodeDds(huge.data(), huge.size(), &why), nullptr);
    // A refusal always comes with a reason.
    EXPECT_FALSE(why.empty());
}

}  // namespace
