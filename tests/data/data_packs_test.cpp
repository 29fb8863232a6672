// The generated data packs, read back as the game would ask for them.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = TOLVAN_TEST_DATA_DIR;

std::vector<uint8_t> ReadEntry(const fs::path& pack, const std::string& entry, std::string* error) {
    int err = 0;
    zip_t* za = zip_open(pack.string().c_str(), ZIP_RDONLY, &err);
    if (!za) {
        *error = "cannot open " + pack.string();
        return {};
    }
    std::vector<uint8_t> data;
    zip_stat_t st;
    zip_int64_t idx = zip_name_locate(za, entry.c_str(), 0);
    if (idx < 0 || zip_stat_index(za, static_cast<zip_uint64_t>(idx), 0, &st) != 0) {
        *error = "no entry " + entry + " in " + pack.string();
    } else if (zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(idx), 0)) {
        data.resize(st.size);
        zip_int64_t got = zip_fread(zf, data.data(), st.size);
        zip_fclose(zf);
        if (got != static_cast<zip_int64_t>(st.size)) {
            *error = "short read of " + entry;
            data.clear();
        }
    }
    zip_close(za);
    return data;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
};

bool DecodePng(const std::vector<uint8_t>& bytes, Picture* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

// Every picture the game reads: pack, entry, size, and the cell size it is cut into (0: the
// whole picture).
struct SheetCase {
    const char* pack;
    const char* entry;
    int width, height, cell;
    int cellHeight;
};

const SheetCase kSheets[] = {
    {"BG.dat", "DataForWork/Grafics/BackGround_01.bmp", 2048, 2048, 0, 0},
    {"BG.dat", "DataForWork/Grafics/BackGround_02.bmp", 2048, 2048, 0, 0},
    {"BG.dat", "DataForWork/Grafics/BackGround_03.jpg", 2048, 2048, 0, 0},
    {"BG.dat", "DataForWork/Grafics/BackGround_04.bmp", 640, 480, 0, 0},
    {"BG.dat", "DataForWork/Grafics/BackGround_05.jpg", 2048, 2048, 0, 0},
    {"BG.dat", "DataForWork/Grafics/BackGround_06.jpg", 2048, 2048, 0, 0},
    {"BG.dat", "DataForWork/Grafics/BackGround_07.jpg", 2048, 2048, 0, 0},
    {"BG.dat", "DataForWork/Grafics/BackGround_08.jpg", 2048, 2048, 0, 0},
    {"TOOLS.dat", "DataForWork/Grafics/Tools.dds", 1024, 1024, 50, 50},
    {"CharacterNamePanel.dat", "DataForWork/Grafics/CharacterNamePanel.dds", 256, 1024, 250, 60},
    {"AttackEffect.dat", "DataForWork/Grafics/AttackEffect.dds", 1024, 1024, 150, 150},
    {"TOLVANBOY.dat", "DataForWork/Grafics/TOLVANBOY1.dds", 2048, 2048, 200, 200},
    {"TOLVANBOY2.dat", "DataForWork/Grafics/TOLVANBOY2.dds", 2048, 2048, 200, 200},
    {"NANGIEF.dat", "DataForWork/Grafics/NANGIEF1.dds", 2048, 2048, 300, 300},
    {"NANGIEF2.dat", "DataForWork/Grafics/NANGIEF2.dds", 2048, 2048, 300, 300},
    {"BURI.dat", "DataForWork/Grafics/buri.dds", 256, 256, 48, 48},
    {"KURIBO.dat", "DataForWork/Grafics/KURIBO.dds", 2048, 2048, 200, 200},
    {"ALPHA.dat", "DataForWork/Grafics/ALPHA1.dds", 2048, 2048, 200, 200},
    {"ALPHA2.dat", "DataForWork/Grafics/ALPHA2.dds", 2048, 2048, 200, 200},
    {"KUROFUKU.dat", "DataForWork/Grafics/KUROFUKU.dds", 2048, 2048, 200, 200},
    {"NOKONOKO.dat", "DataForWork/Grafics/NOKONOKO.dds", 2048, 2048, 200, 200},
    {"HONEKAWA.dat", "DataForWork/Grafics/HONEKAWA1.dds", 2048, 2048, 200, 200},
    {"HONEKAWA2.dat", "DataForWork/Grafics/HONEKAWA2.dds", 2048, 2048, 200, 200},
    {"CONTAC.dat", "DataForWork/Grafics/CONTAC.dds", 2048, 2048, 200, 200},
};

// Cells that the game shows and that must not be blank: (column, row) on a sheet.
struct CellCase {
    const char* entry;
    int col, row;
};

const CellCase kCells[] = {
    // Tools sheet: shadow, box, vitality rows, "HITS", stunned mark, dizzy star, "LV", digits,
    // gauge, full marks, arrow, panel icons, "go" arrow, push wave, cursor, items.
    {"Tools.dds", 3, 2},
    {"Tools.dds", 4, 0},
    {"Tools.dds", 5, 0},
    {"Tools.dds", 8, 0},
    {"Tools.dds", 9, 0},
    {"Tools.dds", 10, 0},
    {"Tools.dds", 14, 0},
    {"Tools.dds", 0, 3},
    {"Tools.dds", 1, 3},
    {"Tools.dds", 2, 3},
    {"Tools.dds", 3, 3},
    {"Tools.dds", 4, 3},
    {"Tools.dds", 5, 3},
    {"Tools.dds", 7, 1},
    {"Tools.dds", 0, 6},
    {"Tools.dds", 9, 6},
    {"Tools.dds", 6, 3},
    {"Tools.dds", 10, 3},
    {"Tools.dds", 12, 4},
    {"Tools.dds", 0, 4},
    {"Tools.dds", 10, 5},
    {"Tools.dds", 4, 1},
    {"Tools.dds", 6, 1},
    {"Tools.dds", 0, 7},
    {"Tools.dds", 4, 7},
    {"Tools.dds", 2, 8},
    {"Tools.dds", 7, 2},
    {"Tools.dds", 6, 7},
    {"Tools.dds", 8, 7},
    {"Tools.dds", 6, 8},
    {"Tools.dds", 9, 8},
    {"Tools.dds", 12, 0},
    {"Tools.dds", 12, 3},
    {"Tools.dds", 13, 3},
    {"Tools.dds", 11, 0},
    {"Tools.dds", 4, 2},
    {"Tools.dds", 6, 2},
    {"Tools.dds", 0, 9},
    {"Tools.dds", 1, 9},
    {"Tools.dds", 2, 10},
    {"Tools.dds", 1, 11},
    {"Tools.dds", 0, 12},
    {"Tools.dds", 1, 12},
    {"Tools.dds", 2, 12},
    {"Tools.dds", 3, 12},
    {"Tools.dds", 3, 9},
    {"Tools.dds", 1, 13},
    {"Tools.dds", 3, 14},
    {"Tools.dds", 4, 14},
    {"Tools.dds", 6, 11},
    {"Tools.dds", 6, 12},
    {"Tools.dds", 6, 13},
    {"Tools.dds", 6, 14},
    {"Tools.dds", 8, 11},
    {"Tools.dds", 8, 12},
    {"Tools.dds", 8, 13},
    {"Tools.dds", 8, 14},
    // Name labels, one row per fighter type.
    {"CharacterNamePanel.dds", 0, 0},
    {"CharacterNamePanel.dds", 0, 1},
    {"CharacterNamePanel.dds", 0, 6},
    {"CharacterNamePanel.dds", 0, 12},
    // Spark sequences: first and last frames.
    {"AttackEffect.dds", 1, 0},
    {"AttackEffect.dds", 1, 2},
    {"AttackEffect.dds", 2, 0},
    {"AttackEffect.dds", 2, 5},
    {"AttackEffect.dds", 4, 0},
    {"AttackEffect.dds", 3, 2},
    {"AttackEffect.dds", 0, 3},
    {"AttackEffect.dds", 0, 5},
    {"AttackEffect.dds", 5, 2},
    // Fighters: a standing cell and an attack cell on each sheet.
    {"TOLVANBOY1.dds", 0, 0},
    {"TOLVANBOY1.dds", 9, 4},
    {"TOLVANBOY2.dds", 4, 6},
    {"TOLVANBOY2.dds", 0, 5},
    {"ALPHA1.dds", 3, 0},
    {"ALPHA2.dds", 8, 3},
    {"NANGIEF1.dds", 0, 0},
    {"NANGIEF1.dds", 5, 5},
    {"NANGIEF2.dds", 3, 3},
    {"NANGIEF2.dds", 0, 5},
    {"HONEKAWA1.dds", 3, 0},
    {"HONEKAWA2.dds", 9, 6},
    {"buri.dds", 0, 0},
    {"buri.dds", 3, 0},
    {"KURIBO.dds", 0, 0},
    {"KURIBO.dds", 2, 8},
    {"KUROFUKU.dds", 2, 7},
    {"NOKONOKO.dds", 0, 8},
    {"CONTAC.dds", 3, 8},
};

class DataPacks : public ::testing::Test {
protected:
    static const Picture& Load(const SheetCase& s) {
        static std::vector<std::pair<std::string, Picture>> cache;
        for (auto& [name, pic] : cache)
            if (name == s.entry) return pic;
        std::string error;
        Picture pic;
        std::vector<uint8_t> bytes = ReadEntry(kDataDir / s.pack, s.entry, &error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_TRUE(DecodePng(bytes, &pic)) << s.entry << " is not a PNG picture";
        cache.emplace_back(s.entry, std::move(pic));
        return cache.back().second;
    }
    // The interface sheet: 50 x 50 cells.
    static const Picture& Tools() {
        EXPECT_EQ(std::string(kSheets[8].entry), "DataForWork/Grafics/Tools.dds");
        return Load(kSheets[8]);
    }
};

TEST_F(DataPacks, EveryPictureDecodesAtItsSizeWithEmptyCellEdges) {
    for (const SheetCase& s : kSheets) {
        SCOPED_TRACE(s.entry);
        const Picture& pic = Load(s);
        ASSERT_EQ(pic.width, s.width);
        ASSERT_EQ(pic.height, s.height);
        if (s.cell == 0) {
            // Backgrounds are opaque pictures.
            EXPECT_EQ(pic.Alpha(s.width / 2, s.height / 2), 255);
            continue;
        }
        // The first pixel column and row of every cell are never shown: keep them clear so
        // that nothing bleeds in from a neighbour.
        for (int x = 0; x < pic.width; x += s.cell)
            for (int y = 0; y < pic.height; ++y)
                ASSERT_EQ(pic.Alpha(x, y), 0) << "column " << x << " row " << y;
        for (int y = 0; y < pic.height; y += s.cellHeight)
            for (int x = 0; x < pic.width; ++x)
                ASSERT_EQ(pic.Alpha(x, y), 0) << "row " << y << " column " << x;
    }
}

TEST_F(DataPacks, CellsTheGameShowsAreDrawn) {
    for (const CellCase& c : kCells) {
        const SheetCase* sheet = nullptr;
        for (const SheetCase& s : kSheets)
            if (std::string(s.entry).ends_with(std::string("/") + c.entry)) sheet = &s;
        ASSERT_NE(sheet, nullptr) << c.entry;
        const Picture& pic = Load(*sheet);
        int opaque = 0;
        for (int y = c.row * sheet->cellHeight + 1; y < (c.row + 1) * sheet->cellHeight && y < pic.height;
             ++y)
            for (int x = c.col * sheet->cell + 1; x < (c.col + 1) * sheet->cell && x < pic.width; ++x)
                opaque += pic.Alpha(x, y) > 128;
        EXPECT_GT(opaque, sheet->cell * sheet->cellHeight / 50)
            << c.entry << " cell (" << c.col << "," << c.row << ") is nearly blank";
    }
}

// The HUD draws the level's digit at half size with its cell's top 5 pixels above the
// vitality bar's lower edge, so the digit cells (30 to 39, row 6 of the tools sheet) leave
// their first 10 rows clear; beside "HITS" as the combo count, whose cell stands 2 pixels
// lower, they end above the cell's last 10 rows, as "HITS" does.
TEST_F(DataPacks, TheDigitCellsKeepOffTheVitalityBar) {
    const SheetCase& tools = kSheets[8];
    ASSERT_EQ(std::string(tools.entry), "DataForWork/Grafics/Tools.dds");
    const Picture& pic = Load(tools);
    for (int digit = 0; digit <= 9; ++digit) {
        int top = tools.cellHeight, bottom = -1;
        for (int y = 1; y < tools.cellHeight; ++y)
            for (int x = 1; x < tools.cell; ++x)
                if (pic.Alpha(digit * tools.cell + x, 6 * tools.cellHeight + y) > 0) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GE(top, 10) << "digit " << digit;
        EXPECT_LT(bottom, 40) << "digit " << digit;
    }
}

// A cell of the tools sheet as the game shows it (the HUD's and the pick-up panel's rule): its
// object at (x, y) from the camera point, which lands on screen (240, 256); the cell's first
// drawn pixel (1, 1) at half an unscaled cell left of x, each pixel `wide` x `high` on screen.
struct Shown {
    double x, y, wide, high;
};

// A box of pixels, right and bottom exclusive.
struct Box {
    double left, top, right, bottom;
};

Box OnScreen(const Box& inCell, const Shown& at) {
    const double x = at.x - 25 + 240, y = at.y + 256;
    return {x + (inCell.left - 1) * at.wide, y + (inCell.top - 1) * at.high, x + (inCell.right - 1) * at.wide,
            y + (inCell.bottom - 1) * at.high};
}

// The ground between two boxes on screen (negative where they overlap).
double Apart(const Box& a, const Box& b) {
    return std::max({b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom});
}

// The box, in the cell's own pixels, of the pixels of cell (col, row) that `pick` takes.
template <class Pick>
Box CellBox(const Picture& pic, int col, int row, Pick pick) {
    Box box{50, 50, 0, 0};
    for (int y = 1; y < 50; ++y)
        for (int x = 1; x < 50; ++x)
            if (pick(pic.At(col * 50 + x, row * 50 + y))) {
                box.left = std::min<double>(box.left, x);
                box.top = std::min<double>(box.top, y);
                box.right = std::max<double>(box.right, x + 1);
                box.bottom = std::max<double>(box.bottom, y + 1);
            }
    return box;
}

// Anything drawn, outlines included; and the light strokes of the glyphs (white, or the
// labels' yellow), within their dark outlines.
bool Drawn(const uint8_t* p) {
    return p[3] > 0;
}
bool Light(const uint8_t* p) {
    return p[3] > 128 && p[0] + p[1] + p[2] > 3 * 150;
}

// WCAG's relative luminance of an sRGB colour, and the contrast of two luminances.
double Luminance(double r, double g, double b) {
    auto linear = [](double c) {
        c /= 255;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The pick-up panel: the face (63, cell 13,3) over the back (15, cell 7,0), both five times as
// wide at (140, -220) from the camera, and the item's name written at (430, 54) in the game's
// 0xff33cc00 with the stage's 16-pixel font; the longest name ("AIRIAL-JUMP SYMBOL") takes 18
// characters of half the font's height, on a line no taller than 20 pixels. Every ground
// pixel under that line (with its neighbours, which the scaling blends in) is opaque and
// stands at 4.5 : 1 or more against the name.
TEST_F(DataPacks, ThePickUpPanelShowsTheItemNameAtAReadableContrast) {
    const Picture& pic = Tools();
    const Shown panel{140, -220, 5, 1};
    const Box line{430, 54, 430 + 18 * 8, 54 + 20};
    const double name = Luminance(0x33, 0xcc, 0x00);
    const Box origin = OnScreen({1, 1, 1, 1}, panel);
    const int left = static_cast<int>(1 + (line.left - origin.left) / panel.wide) - 1;
    const int right = static_cast<int>(std::ceil(1 + (line.right - origin.left) / panel.wide)) + 1;
    const int top = static_cast<int>(1 + (line.top - origin.top)) - 1;
    const int bottom = static_cast<int>(1 + (line.bottom - origin.top)) + 1;
    ASSERT_GE(left, 1);
    ASSERT_LE(right, 50);
    double lowest = 100;
    int lowestX = 0, lowestY = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint8_t* back = pic.At(7 * 50 + x, y);
            const uint8_t* face = pic.At(13 * 50 + x, 3 * 50 + y);
            // Blended as the sprites are: the face over the back over whatever the stage shows.
            const double a = face[3] / 255.0;
            double ground[3];
            for (int c = 0; c < 3; ++c) ground[c] = face[c] * a + back[c] * (1 - a);
            ASSERT_TRUE(back[3] == 255 || face[3] == 255)
                << "the panel lets the stage show through at (" << x << ", " << y << ") of its cells";
            const double contrast = Contrast(name, Luminance(ground[0], ground[1], ground[2]));
            if (contrast < lowest) {
                lowest = contrast;
                lowestX = x;
                lowestY = y;
            }
        }
    EXPECT_GE(lowest, 4.5) << "at (" << lowestX << ", " << lowestY << ") of the panel's cells";
}

// The digits (30 to 39, row 6) as the game sets them: a level at half size with the tens 12
// pixels left of the ones, a combo count whole with each digit 25 pixels left of the next,
// the special gauge's stock alone at three quarters. Any two neighbouring digits keep off each
// other (neither's outline reaches the other's strokes) and, where both glyphs are full width,
// stand closer than a third of a digit's width: they read as one number, not as "1 0". The
// stock stands at least 14 pixels tall on screen.
TEST_F(DataPacks, TheDigitsReadAsOneNumberAndTheStockStandsTall) {
    const Picture& pic = Tools();
    Box light[10], drawn[10];
    double widest = 0;
    for (int d = 0; d <= 9; ++d) {
        light[d] = CellBox(pic, d, 6, Light);
        drawn[d] = CellBox(pic, d, 6, Drawn);
        ASSERT_LT(light[d].left, light[d].right) << "digit " << d << " has no strokes";
        widest = std::max(widest, light[d].right - light[d].left);
    }
    struct Setting {
        const char* name;
        double scale;
        double apart;  // the digits' cells, in the cells' own pixels
    };
    for (const Setting& set : {Setting{"level", 0.5, 12 / 0.5}, Setting{"combo count", 1.0, 25}}) {
        SCOPED_TRACE(set.name);
        std::string touching;
        double widestGap = 0;
        for (int a = 0; a <= 9; ++a)
            for (int b = 0; b <= 9; ++b) {
                const std::string pair = {char('0' + a), char('0' + b)};
                if (drawn[a].right > set.apart + light[b].left || set.apart + drawn[b].left < light[a].right)
                    touching += " " + pair;
                const bool full =
                    light[a].right - light[a].left == widest && light[b].right - light[b].left == widest;
                if (full) widestGap = std::max(widestGap, set.apart + light[b].left - light[a].right);
            }
        EXPECT_EQ(touching, "") << "digits running into each other";
        EXPECT_LT(widestGap, widest / 3) << "digits " << widestGap * set.scale << " pixels apart on screen";
    }
    for (int d = 0; d <= 9; ++d)
        EXPECT_GE((light[d].bottom - light[d].top) * 0.75, 14) << "the stock " << d << " on screen";
}

// "HITS" (20, cell 0,3) beside each combo count and the "LV" labels (28, cell 7,1) as the HUD
// places them: the player's count at (-40, -255) with "HITS" 40 right and 2 down, the
// target's at (-40, -200); the labels at half size 30 left of the level, the player's at
// (30, -205), the target's at (30, -155). Each "HITS" keeps at least 5 pixels of ground from
// both labels, and the player's ends above the top of the vitality bar, at -220.
TEST_F(DataPacks, HitsKeepsClearOfBothLevelLabels) {
    const Picture& pic = Tools();
    const Box hits = CellBox(pic, 0, 3, Drawn), label = CellBox(pic, 7, 1, Drawn);
    const struct {
        const char* name;
        Shown at;
    } kHits[] = {{"the player's HITS", {0, -253, 1, 1}}, {"the target's HITS", {0, -198, 1, 1}}},
      kLabels[] = {{"the player's LV", {0, -205, 0.5, 0.5}}, {"the target's LV", {0, -155, 0.5, 0.5}}};
    for (const auto& h : kHits)
        for (const auto& l : kLabels)
            EXPECT_GE(Apart(OnScreen(hits, h.at), OnScreen(label, l.at)), 5) << h.name << " and " << l.name;
    EXPECT_LE(OnScreen(hits, kHits[0].at).bottom, -220 + 256)
        << "the player's HITS runs into the vitality bar";
}

// Every sound of the game's sound table, in its order.
std::vector<std::string> SoundEntries() {
    const char* names[] = {
        "Effect/000_EFFECT_0",
        "Effect/001_LOW_SWING",
        "Effect/002_LOW_SCRATCH",
        "Effect/003_HIGH_SWING",
        "Effect/004_MIDDLE_SWING",
        "Effect/005_SLIDING",
        "Effect/006_JAB",
        "Effect/007_PUNCH_MIDDLE",
        "Effect/008_PUNCH_BIG",
        "Effect/009_HIT_GA",
        "Effect/010_STAB",
        "Effect/011_KNOCKDOWN",
        "Effect/012_HIKOU",
        "Effect/013_SPACORN",
        "Effect/014_STUN",
        "Effect/015_BOUCHOU_01",
        "Effect/016_BOUCHOU_02",
        "Effect/017_BLOCK",
        "Effect/018_SAMURAI_WALK",
        "Effect/019_DOGAN",
        "Effect/020_GET_ITEM",
        "Effect/021_ADVANCEGARD",
        "Effect/022_SHAKER",
        "Effect/023_LEVELUP",
        "Effect/024_ERROR",
        "Effect/025_SLASHED",
        "Effect/026_KAIHOU",
        "Effect/027_DAIGIRI",
        "Voice/100_AATA",
        "Voice/101_TA",
        "Voice/102_TA2",
        "Voice/103_ATAA",
        "Voice/104_HADOUKEN",
        "Voice/105_SHORYUKEN",
        "Voice/106_SHORYUKEN2",
        "Voice/107_UUA",
        "Voice/108_HA",
        "Voice/109_HOWATA",
        "Voice/110_HOWATA2",
        "Voice/111_ABESHI",
        "Voice/112_HIDEBU",
        "Voice/113_DORYAA",
        "Voice/114_URYAA",
        "Voice/115_AZAME",
        "Voice/116_JINBUN",
        "Voice/117_KONOYAROU",
        "Voice/118_HAGYAA",
        "Voice/119_URA",
        "Voice/120_HOATYA",
        "Voice/121_BUKOROSU",
        "Voice/122_TINEI",
        "Voice/123_SORYA",
        "Voice/124_HAIYA",
        "Voice/125_IKUZO",
        "Voice/126_OH_NO",
        "Voice/127_YA",
        "Voice/128_SEI",
        "Voice/129_TOU",
        "Voice/130_RAISIN",
        "Voice/131_MAHAKEN",
        "Music/200_TRAINING",
        "Music/201_DOWNTOWN",
        "Music/202_DOWNTOWN2",
        "Music/203_CRISIS",
        "Music/204_SLAPBANG",
        "Music/205_IRONROAD",
        "Music/206_OPENING",
        "Music/207_TITLE",
        "Music/208_PRISON",
        "Music/209_TOLVANBOY",
    };
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(std::string("DataForWork/Wav/") + n + ".WAV");
    return out;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(SoundPack, EverySoundIsA22050HzSixteenBitMonoWav) {
    const std::vector<std::string> entries = SoundEntries();
    ASSERT_EQ(entries.size(), 70u);
    for (const std::string& entry : entries) {
        SCOPED_TRACE(entry);
        std::string error;
        std::vector<uint8_t> w = ReadEntry(kDataDir / "SOUND.dat", entry, &error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_GE(w.size(), 44u);
        EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le32(w, 4), w.size() - 8);
        EXPECT_EQ(Le16(w, 20), 1);       // PCM
        EXPECT_EQ(Le16(w, 22), 1);       // mono
        EXPECT_EQ(Le32(w, 24), 22050u);  // rate
        EXPECT_EQ(Le16(w, 34), 16);      // bits
        ASSERT_EQ(std::string(w.begin() + 36, w.begin() + 40), "data");
        const uint32_t bytes = Le32(w, 40);
        EXPECT_EQ(bytes, w.size() - 44);
        const double seconds = bytes / 2.0 / 22050.0;
        if (entry.find("/Music/") != std::string::npos) {
            EXPECT_GE(seconds, 3.0);
            EXPECT_LE(seconds, 20.0);
        } else {
            EXPECT_GT(seconds, 0.02);
            EXPECT_LE(seconds, 2.0);
        }
        // Not silence.
        int peak = 0;
        for (size_t i = 44; i + 1 < w.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(Le16(w, i)))));
        EXPECT_GT(peak, 3000);
    }
}

TEST(SoundPack, SoundsDifferFromEachOther) {
    std::vector<std::vector<uint8_t>> seen;
    for (const std::string& entry : SoundEntries()) {
        std::string error;
        std::vector<uint8_t> w = ReadEntry(kDataDir / "SOUND.dat", entry, &error);
        for (const auto& other : seen) EXPECT_NE(w, other) << entry << " repeats an earlier sound";
        seen.push_back(std::move(w));
    }
}

// The mix of a recorded road: each sound the road starts (the road's .events, frame by frame)
// sounds from its frame on, as the game plays it, until it ends or the same sound starts again
// (a sound has one channel), summed sample by sample; the music playing then adds its own
// loudest sample, wherever in its loop it is. The loudest moment must leave room under full
// scale for the mixer's conversion to its rate and for sounds that start a mixer buffer off
// their frame.
constexpr int kFullScale = 32767;
constexpr int kMixLimit = kFullScale * 9 / 10;

std::vector<int16_t> Samples(int id) {
    const std::vector<std::string> entries = SoundEntries();
    const size_t index = id < 100 ? id : (id < 200 ? 28 + (id - 100) : 60 + (id - 200));
    std::string error;
    const std::vector<uint8_t> w = ReadEntry(kDataDir / "SOUND.dat", entries.at(index), &error);
    EXPECT_TRUE(error.empty()) << error;
    std::vector<int16_t> out;
    for (size_t i = 44; i + 1 < w.size(); i += 2) out.push_back(static_cast<int16_t>(Le16(w, i)));
    return out;
}

struct LoudestMoment {
    int level = 0;  // the effects' sum at that sample plus the music's loudest sample
    int frame = 0;
    int sounding = 0;  // effects and voices sounding then
};

LoudestMoment MixRoad(const fs::path& events) {
    std::vector<std::pair<int, int>> plays;  // frame, sound id
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        int frame = 0, id = 0;
        char what[16] = {};
        if (std::sscanf(line.c_str(), "%d %15s %d", &frame, what, &id) == 3 && std::string(what) == "play")
            plays.emplace_back(frame, id);
    }
    if (plays.empty()) return {};
    constexpr int kRate = 22050;
    auto at = [](int frame) { return static_cast<size_t>(frame) * kRate / 60; };
    const int lastFrame = plays.back().first + 60;
    std::vector<int32_t> sum(at(lastFrame + 1), 0);
    std::vector<uint8_t> sounding(lastFrame + 1, 0);
    std::vector<int> musicPeak(lastFrame + 1, 0);
    std::map<int, std::vector<int16_t>> samples;
    for (size_t p = 0; p < plays.size(); ++p) {
        const auto [frame, id] = plays[p];
        if (!samples.count(id)) samples[id] = Samples(id);
        const std::vector<int16_t>& s = samples[id];
        if (id >= 200) {
            int peak = 0;
            for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
            for (int f = frame; f <= lastFrame; ++f) musicPeak[f] = peak;
            continue;
        }
        size_t end = std::min(sum.size(), at(frame) + s.size());
        for (size_t q = p + 1; q < plays.size(); ++q)
            if (plays[q].second == id) {
                end = std::min(end, at(plays[q].first));
                break;
            }
        for (size_t i = at(frame); i < end; ++i) sum[i] += s[i - at(frame)];
        for (int f = frame; f <= lastFrame && at(f) < end; ++f) ++sounding[f];
    }
    LoudestMoment loudest;
    for (size_t i = 0; i < sum.size(); ++i) {
        const int frame = static_cast<int>(i * 60 / kRate);
        const int level = std::abs(sum[i]) + musicPeak[frame];
        if (level > loudest.level) loudest = {level, frame, sounding[frame]};
    }
    return loudest;
}

TEST(SoundPack, TheRecordedRoadsMixUnderFullScaleAtTheirLoudestMoment) {
    for (const char* road : {"ALPHA", "NANGIEF", "TOLVANBOY"}) {
        const LoudestMoment loudest = MixRoad(fs::path(TOLVAN_TEST_ROADS) / (std::string(road) + ".events"));
        EXPECT_GT(loudest.sounding, 1) << road << ": no sounds read";
        EXPECT_LE(loudest.level, kMixLimit) << road << ": at frame " << loudest.frame << ", with "
                                            << loudest.sounding << " effects and voices sounding";
    }
}

constexpr size_t kSampleRate = 22050;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double MedianStretchRms(const std::vector<int16_t>& s, size_t stretch) {
    std::vector<double> rms;
    for (size_t at = 0; at + stretch <= s.size(); at += stretch) {
        double sum = 0;
        for (size_t i = at; i < at + stretch; ++i) sum += double(s[i]) * s[i];
        rms.push_back(std::sqrt(sum / stretch));
    }
    return Median(rms);
}

double LoudestWindowRms(const std::vector<int16_t>& s, size_t window) {
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < std::max(s.size(), window); ++i) {
        if (i < s.size()) sum += double(s[i]) * s[i];
        if (i >= window) sum -= double(s[i - window]) * s[i - window];
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(loudest / window);
}

// The hits are heard over the music. All sounds share one volume, so the packs' levels are the
// mix's: the music's is the median over the tracks of each track's median RMS over half-second
// stretches; the hits' is the median over the effects and voices of the RMS of each one's
// loudest 100 ms (silence after its end, for sounds shorter than that).
TEST(SoundPack, HitsStandOverTheMusic) {
    std::vector<double> music, hits;
    for (int id = 200; id <= 209; ++id) music.push_back(MedianStretchRms(Samples(id), kSampleRate / 2));
    for (int id = 0; id <= 131; id = id == 27 ? 100 : id + 1)
        hits.push_back(LoudestWindowRms(Samples(id), kSampleRate / 10));
    ASSERT_EQ(hits.size(), 60u);
    const double musicLevel = Median(music), hitsLevel = Median(hits);
    const double over = 20 * std::log10(hitsLevel / musicLevel);
    EXPECT_GE(over, 3.0) << "the hits' level " << hitsLevel << " against the music's " << musicLevel << ": "
                         << over << " dB";
}

std::vector<uint8_t> Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> PackFiles() {
    std::vector<std::string> files;
    for (const SheetCase& s : kSheets)
        if (files.empty() || files.back() != s.pack) files.push_back(s.pack);
    files.push_back("SOUND.dat");
    return files;
}

TEST(Generator, TwoRunsGiveIdenticalPacksUnderAllSizeLimits) {
    const fs::path base = fs::temp_directory_path() / ("standin-test-" + std::to_string(::getpid()));
    const fs::path a = base / "a", b = base / "b";
    fs::remove_all(base);
    for (const fs::path& dir : {a, b}) {
        // Different time zones must not change the archives. Given as POSIX rules (UTC and
        // nine hours ahead of it), which need no time zone database on the machine: a zone
        // named by its place falls back to UTC where the database is not installed.
        std::string cmd = std::string("TZ=") + (dir == a ? "UTC0" : "JST-9") + " '" + TOLVAN_TEST_GENERATOR +
                          "' '" + dir.string() + "' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    uintmax_t total = 0;
    for (const std::string& f : PackFiles()) {
        SCOPED_TRACE(f);
        std::vector<uint8_t> first = Slurp(a / f), second = Slurp(b / f), built = Slurp(kDataDir / f);
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == second) << "runs differ";
        EXPECT_TRUE(first == built) << "the build's pack differs from a fresh run";
        total += first.size();
    }
    EXPECT_LT(total, 60u * 1000 * 1000);
    // Nothing but the packs is left behind.
    size_t count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(a)) ++count;
    EXPECT_EQ(count, PackFiles().size());
    fs::remove_all(base);
}

// The fighter sheets (everything but the backgrounds, the interface, the name labels and the
// sparks); the game draws these mirrored when a fighter faces left.
bool IsFighterSheet(const SheetCase& s) {
    for (const char* pack : {"BG.dat", "TOOLS.dat", "CharacterNamePanel.dat", "AttackEffect.dat"})
        if (std::string(s.pack) == pack) return false;
    return true;
}

// The rows at the top of a fighter cell where --frame-labels writes the frame id and move:
// 2-pixel glyphs 7 rows high at (4, 4) with a 2-pixel outline end above this.
constexpr int kLabelBandRows = 22;

// Where --frame-labels puts a stage backdrop's title plate: 4-pixel glyphs 7 rows high at
// (80, 1560), 24 pixels apart, with a 4-pixel outline, for the longest title ("SNOWFIELD -
// PICTURE 6", 21 characters). Right and bottom are exclusive.
struct Rect {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
constexpr Rect kTitlePlate = {80 - 4, 1560 - 4, 80 + 20 * 24 + 5 * 4 + 4, 1560 + 7 * 4 + 4};
// The plate's colours: white letters, a dark outline.
constexpr uint8_t kPlateWhite[4] = {255, 255, 255, 255};
constexpr uint8_t kPlateInk[4] = {20, 20, 25, 255};

bool SamePixel(const Picture& a, const Picture& b, size_t at) {
    return std::memcmp(&a.rgba[at], &b.rgba[at], 4) == 0;
}
bool IsColour(const Picture& p, size_t at, const uint8_t (&c)[4]) {
    return std::memcmp(&p.rgba[at], c, 4) == 0;
}

// Labels are all the option adds to a fighter sheet: every pixel below the label band of its
// cell is the same, so the figures keep their cells and their places in them; the cells the
// game shows carry a label only in the labelled sheets (GODBURI's tiny cells have none either
// way).
void ExpectOnlyFrameLabelsDiffer(const SheetCase& s, const Picture& plain, const Picture& labelled) {
    std::vector<int> changedInCell;  // per cell, row-major
    const int cols = plain.width / s.cell, rows = plain.height / s.cellHeight;
    changedInCell.assign(static_cast<size_t>(cols + 1) * (rows + 1), 0);
    int outside = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * plain.width + x) * 4;
            if (SamePixel(plain, labelled, at)) continue;
            if (y % s.cellHeight >= kLabelBandRows) ++outside;
            ++changedInCell[static_cast<size_t>(y / s.cellHeight) * (cols + 1) + x / s.cell];
        }
    EXPECT_EQ(outside, 0) << "pixels below the label band differ";
    for (const CellCase& c : kCells) {
        if (!std::string(s.entry).ends_with(std::string("/") + c.entry)) continue;
        const int changed = changedInCell[static_cast<size_t>(c.row) * (cols + 1) + c.col];
        if (s.cell < 100)
            EXPECT_EQ(changed, 0) << "cell (" << c.col << "," << c.row << ")";
        else
            EXPECT_GT(changed, 100) << "cell (" << c.col << "," << c.row << ") has no label";
    }
}

// The title plate is all the option adds to a stage backdrop: outside the plate's area the two
// pictures are the same pixel for pixel (the scene and its props along the floor are in both),
// the labelled one shows the plate there in the plate's two colours, and
// the plain one shows the scene alone: neither the letters' white nor the outline's ink.
void ExpectOnlyTitlePlateDiffers(const Picture& plain, const Picture& labelled, bool stage) {
    int outside = 0, plateMarks = 0, notPlateColours = 0, plateLeftInPlain = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * plain.width + x) * 4;
            const bool inPlate = stage && kTitlePlate.Holds(x, y);
            if (inPlate && (IsColour(plain, at, kPlateWhite) || IsColour(plain, at, kPlateInk)))
                ++plateLeftInPlain;
            if (SamePixel(plain, labelled, at)) continue;
            if (!inPlate) {
                ++outside;
                continue;
            }
            ++plateMarks;
            if (!IsColour(labelled, at, kPlateWhite) && !IsColour(labelled, at, kPlateInk)) ++notPlateColours;
        }
    EXPECT_EQ(outside, 0) << "pixels outside the title plate differ";
    EXPECT_EQ(notPlateColours, 0) << "labelled pixels in the plate's area that are not the plate";
    EXPECT_EQ(plateLeftInPlain, 0) << "the plain backdrop still shows plate-coloured pixels there";
    if (stage)
        EXPECT_GT(plateMarks, 3000) << "the labelled backdrop adds no title plate";
    else
        EXPECT_EQ(plateMarks, 0);
}

TEST(Generator, FrameLabelsAreDrawnOnlyWhenAsked) {
    const fs::path dir = fs::temp_directory_path() / ("standin-labels-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string cmd =
        std::string("'") + TOLVAN_TEST_GENERATOR + "' --frame-labels '" + dir.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    // Every pack with neither fighter cells nor backdrops is the same file either way: the
    // interface's own texts (digits, "LV", "HITS", the names) and the sounds do not depend on
    // the option.
    for (const std::string& pack : PackFiles()) {
        bool pictured = pack == "BG.dat";
        for (const SheetCase& s : kSheets) pictured |= pack == s.pack && IsFighterSheet(s);
        if (pictured) continue;
        EXPECT_TRUE(Slurp(dir / pack) == Slurp(kDataDir / pack)) << pack << " differs";
    }

    for (const SheetCase& s : kSheets) {
        const bool backdrop = std::string(s.pack) == "BG.dat";
        if (!backdrop && !IsFighterSheet(s)) continue;
        SCOPED_TRACE(s.entry);
        std::string error;
        Picture plain, labelled;
        ASSERT_TRUE(DecodePng(ReadEntry(kDataDir / s.pack, s.entry, &error), &plain)) << error;
        ASSERT_TRUE(DecodePng(ReadEntry(dir / s.pack, s.entry, &error), &labelled)) << error;
        ASSERT_EQ(plain.width, labelled.width);
        ASSERT_EQ(plain.height, labelled.height);
        if (backdrop)  // the status panel's backdrop (640 x 480) has no plate
            ExpectOnlyTitlePlateDiffers(plain, labelled, s.width == 2048);
        else
            ExpectOnlyFrameLabelsDiffer(s, plain, labelled);
    }
    fs::remove_all(dir);
}

TEST(Generator, ListingFileMatchesWhatItMakes) {
    std::string cmd = std::string("'") + TOLVAN_TEST_GENERATOR + "' --list";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string listed;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe.get())) listed.append(buf, n);
    std::vector<uint8_t> file = Slurp(TOLVAN_TEST_LISTING);
    EXPECT_EQ(listed, std::string(file.begin(), file.end()))
        << "tools/standin-data/packs.txt is stale: regenerate it with standin_data --list";
    // Every entry the tables above expect is in the listing.
    for (const SheetCase& s : kSheets) EXPECT_NE(listed.find(s.entry), std::string::npos) << s.entry;
    for (const std::string& e : SoundEntries()) EXPECT_NE(listed.find(e), std::string::npos) << e;
}

}  // namespace
