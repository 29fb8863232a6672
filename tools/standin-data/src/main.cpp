// standin_data: writes every data pack of the game into a folder.
//
//   standin_data [--frame-labels] <folder>
//                            build all packs into <folder> (created if missing); with
//                            --frame-labels every used fighter cell also shows its frame id
//                            and move, and every stage backdrop its title plate ("HARBOUR -
//                            PICTURE 1"), for checking frames and backdrops by eye (off for
//                            the game's packs)
//   standin_data --list      print every pack and entry it makes
//   standin_data --icon <size> <file>
//                            write the game's icon, <size> pixels square, as a PNG file
//
// The output is byte-for-byte the same on every run: all pictures and sounds come from code,
// entries are written in a fixed order with a fixed date and fixed attributes.
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "standin.h"

namespace standin {

namespace {

// Builds the archive path of a sheet entry; for example, the stem "Tools" gives
// "DataForWork/Grafics/Tools.dds".
std::string Sheet(const std::string& stem) {
    return "DataForWork/Grafics/" + stem + ".dds";
}

// The test is case-sensitive, and the size check comes first so the compare offset cannot go below
// zero. For example, "HIT.WAV" matches ".WAV" but "hit.wav" does not.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// 2001-01-01 00:00:00 in MS-DOS form, so that the archive does not depend on the time zone.
constexpr zip_uint16_t kDosTime = 0;
// MS-DOS dates keep years since 1980 in bits 9 to 15, the month in bits 5 to 8 and the day in bits
// 0 to 4. Here that is 21<<9 | 1<<5 | 1 = 10785, and a time of 0 is midnight.
constexpr zip_uint16_t kDosDate = ((2001 - 1980) << 9) | (1 << 5) | 1;

// The archive is written to file plus ".part" and moved to the real name only after zip_close
// succeeds, so a failed write never leaves a pack under its final name. names[i] pairs with
// data[i], and data must outlive zip_close, because the buffer sources are added without ownership
// and are read only when the archive is written.
bool WritePack(const std::filesystem::path& file, const std::vector<std::string>& names,
               const std::vector<std::vector<uint8_t>>& data) {
    std::filesystem::path tmp = file;
    tmp += ".part";
    std::error_code ec;
    // Clears a leftover ".part" from an earlier run; a missing file is not an error here.
    std::filesystem::remove(tmp, ec);
    int err = 0;
    zip_t* za = zip_open(tmp.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        std::fprintf(stderr, "standin_data: cannot create %s (libzip error %d)\n", tmp.string().c_str(), err);
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        zip_source_t* src = zip_source_buffer(za, data[i].data(), data[i].size(), 0);
        // A failed source gives idx -1, so both failures share one error path. The source is freed
        // only when zip_file_add refuses it.
        zip_int64_t idx = src ? zip_file_add(za, names[i].c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (src) zip_source_free(src);
            std::fprintf(stderr, "standin_data: cannot add %s: %s\n", names[i].c_str(), zip_strerror(za));
            zip_discard(za);
            return false;
        }
        const auto u = static_cast<zip_uint64_t>(idx);
        // Pictures are already compressed; sounds shrink well with deflate.
        if (EndsWith(names[i], ".WAV"))
            zip_set_file_compression(za, u, ZIP_CM_DEFLATE, 9);
        else
            zip_set_file_compression(za, u, ZIP_CM_STORE, 0);
        // A fixed date and a fixed Unix mode of regular file rw-r--r-- (in the high 16 bits) keep
        // the archive bytes free of the host's clock and umask.
        zip_file_set_dostime(za, u, kDosTime, kDosDate, 0);
        zip_file_set_external_attributes(za, u, 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    }
    // zip_close is where the entries are actually compressed and written; on failure the handle
    // stays open, so it must still be discarded.
    if (zip_close(za) != 0) {
        std::fprintf(stderr, "standin_data: cannot write %s: %s\n", tmp.string().c_str(), zip_strerror(za));
        zip_discard(za);
        return false;
    }
    // The rename replaces an existing pack of the same name.
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::fprintf(stderr, "standin_data: cannot rename to %s: %s\n", file.string().c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

// The order is fixed: backgrounds, the three interface sheets, fighters in index order, then
// sounds. This same order drives --list, the build jobs and the writing. A fighter with two sheets
// gets "<pack>.dat" holding stem+"1" and "<pack>2.dat" holding stem+"2".
std::vector<PackPlan> PlanPacks() {
    std::vector<PackPlan> packs;
    PackPlan bg{"BG.dat", {}};
    static const char* kBackgrounds[8] = {"BackGround_01.bmp", "BackGround_02.bmp", "BackGround_03.jpg",
                                          "BackGround_04.bmp", "BackGround_05.jpg", "BackGround_06.jpg",
                                          "BackGround_07.jpg", "BackGround_08.jpg"};
    for (const char* b : kBackgrounds) bg.entries.push_back(std::string("DataForWork/Grafics/") + b);
    packs.push_back(bg);
    packs.push_back({"TOOLS.dat", {Sheet("Tools")}});
    packs.push_back({"CharacterNamePanel.dat", {Sheet("CharacterNamePanel")}});
    packs.push_back({"AttackEffect.dat", {Sheet("AttackEffect")}});
    for (int f = 0; f < FighterCount(); ++f) {
        std::string stem = FighterEntryName(f);
        if (FighterHasTwoSheets(f)) {
            packs.push_back({std::string(FighterPackName(f)) + ".dat", {Sheet(stem + "1")}});
            packs.push_back({std::string(FighterPackName(f)) + "2.dat", {Sheet(stem + "2")}});
        } else {
            packs.push_back({std::string(FighterPackName(f)) + ".dat", {Sheet(stem)}});
        }
    }
    PackPlan sound{"SOUND.dat", {}};
    for (const SoundInfo& s : Sounds()) sound.entries.push_back(s.path);
    packs.push_back(sound);
    return packs;
}

// Chooses what to draw or synthesise from the pack name. For fighter packs the entry name is not
// consulted: only ".dat" versus "2.dat" picks sheet 1 or 2. An empty result means nothing matched,
// which main reports.
std::vector<uint8_t> BuildEntry(const std::string& pack, const std::string& entry, bool frameLabels) {
    if (pack == "SOUND.dat") {
        for (const SoundInfo& s : Sounds())
            if (s.path == entry) return SynthesiseSound(s.id);
        return {};
    }
    if (pack == "BG.dat") {
        // The character just before the four-character extension is the picture number:
        // "BackGround_03.jpg" gives 3. This relies on every name ending in one digit and a
        // three-letter extension.
        int picture = entry[entry.size() - 5] - '0';
        return EncodePng(DrawBackground(picture, frameLabels), true);
    }
    if (pack == "TOOLS.dat") return EncodePng(DrawToolsSheet(), false);
    if (pack == "CharacterNamePanel.dat") return EncodePng(DrawNamePanels(), false);
    if (pack == "AttackEffect.dat") return EncodePng(DrawAttackEffects(), false);
    for (int f = 0; f < FighterCount(); ++f) {
        std::string base = FighterPackName(f);
        if (pack == base + ".dat") return EncodePng(DrawFighterSheet(f, 1, frameLabels), false);
        if (pack == base + "2.dat") return EncodePng(DrawFighterSheet(f, 2, frameLabels), false);
    }
    return {};
}

}  // namespace standin

int main(int argc, char** argv) {
    using namespace standin;
    // --icon is recognised only with exactly three arguments after it. atoi gives 0 for text that
    // is not a number, which the range check then rejects.
    if (argc == 4 && std::string(argv[1]) == "--icon") {
        const int size = std::atoi(argv[2]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "standin_data: an icon is 16 to 1024 pixels square\n");
            return 2;
        }
        const std::vector<uint8_t> png = EncodePng(DrawIcon(size), false);
        FILE* out = std::fopen(argv[3], "wb");
        bool written = out && std::fwrite(png.data(), 1, png.size(), out) == png.size();
        // A failing fclose also counts, since buffered bytes may not have reached the file.
        if (out && std::fclose(out) != 0) written = false;
        if (!written) std::fprintf(stderr, "standin_data: cannot write %s\n", argv[3]);
        return written ? 0 : 1;
    }
    // Labels need exactly three arguments with the flag first. "--frame-labels --list" is refused,
    // so --list works only on its own with argc 2.
    const bool frameLabels = argc == 3 && std::string(argv[1]) == "--frame-labels";
    if ((argc != 2 && !frameLabels) || (frameLabels && std::string(argv[2]) == "--list")) {
        std::fprintf(stderr,
                     "usage: standin_data [--frame-labels] <output folder> | --list | --icon <size> <file>\n"
                     "  --frame-labels  also write each fighter cell's frame id and move, and each\n"
                     "                  stage backdrop's title plate, for checking by eye\n");
        return 2;
    }
    // This is either "--list" or the output folder.
    const std::string arg = argv[argc - 1];
    const std::vector<PackPlan> packs = PlanPacks();
    if (arg == "--list") {
        for (const PackPlan& p : packs) {
            std::printf("%s\n", p.file.c_str());
            for (const std::string& e : p.entries) std::printf("  %s\n", e.c_str());
        }
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    std::filesystem::path dir(arg);
    std::error_code ec;
    // An error here is ignored; an unusable folder shows up later as WritePack failing to create
    // its ".part" file.
    std::filesystem::create_directories(dir, ec);

    // Entries are built in parallel (each is independent); packs are written in order.
    std::vector<std::vector<std::future<std::vector<uint8_t>>>> jobs(packs.size());
    // One thread is started per entry, all at once; the futures stay in plan order so that data
    // lines up with entries.
    for (size_t i = 0; i < packs.size(); ++i)
        for (const std::string& e : packs[i].entries)
            jobs[i].push_back(std::async(std::launch::async, [p = packs[i].file, e, frameLabels] {
                return BuildEntry(p, e, frameLabels);
            }));
    bool ok = true;
    uintmax_t total = 0;
    for (size_t i = 0; i < packs.size(); ++i) {
        std::vector<std::vector<uint8_t>> data;
        // get() waits pack by pack, so pack i is written while later entries are still building.
        for (auto& j : jobs[i]) data.push_back(j.get());
        for (size_t k = 0; k < data.size(); ++k)
            if (data[k].empty()) {
                std::fprintf(stderr, "standin_data: nothing built for %s\n", packs[i].entries[k].c_str());
                ok = false;
            }
        std::filesystem::path file = dir / packs[i].file;
        if (!WritePack(file, packs[i].entries, data)) {
            ok = false;
            // A pack that failed to write adds nothing to the size total.
            continue;
        }
        total += std::filesystem::file_size(file, ec);
    }
    // The timing starts after planning, so it covers only the building and writing.
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("standin_data: %zu packs, %.1f MB, %.1f s\n", packs.size(), static_cast<double>(total) / 1e6,
                secs);
    return ok ? 0 : 1;
}
