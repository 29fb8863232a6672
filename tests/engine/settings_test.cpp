// Settings file, input script, frame periods, the trace's line formats, the input poll and
// the error object.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine.h"
#include "engine_test_support.h"

using namespace engine_test;

namespace {

// At 60 per second 1000/60 is not whole, so the periods run 17, 17, 16; forty 17s and twenty 16s
// make exactly 1000 ms, and the second 60 frames sum to 1000 again, so nothing drifts.
TEST(FramePeriods, SixtyPerSecondInWholeMilliseconds) {
    velmaron::FramePeriods p;
    ASSERT_TRUE(p.SetRate(60));
    std::vector<DWORD> periods;
    for (int i = 0; i < 120; ++i) {
        periods.push_back(p.Current());
        p.Advance();
    }
    EXPECT_EQ(periods[0], 17u);
    EXPECT_EQ(periods[1], 17u);
    EXPECT_EQ(periods[2], 16u);
    EXPECT_EQ(std::accumulate(periods.begin(), periods.begin() + 60, 0u), 1000u);
    EXPECT_EQ(std::accumulate(periods.begin() + 60, periods.end(), 0u), 1000u);
    for (DWORD d : periods) EXPECT_TRUE(d == 16u || d == 17u);

    // Each SetRate restarts the sequence. 50 divides 1000 exactly. At 30 the first period is 34,
    // and ten 34s with twenty 33s make 1000.
    const struct {
        int rate;
        DWORD first;
    } kRates[] = {{50, 20}, {30, 34}, {1, 1000}, {1000, 1}};
    for (const auto& r : kRates) {
        ASSERT_TRUE(p.SetRate(r.rate));
        EXPECT_EQ(p.Current(), r.first) << r.rate;
        DWORD sum = 0;
        // The comma makes Advance run after each add, so exactly `rate` periods, one second's
        // worth, are summed.
        for (int i = 0; i < r.rate; ++i, p.Advance()) sum += p.Current();
        EXPECT_EQ(sum, 1000u) << r.rate;
    }
    // A rate of zero or below is refused.
    EXPECT_FALSE(p.SetRate(0));
    EXPECT_FALSE(p.SetRate(-5));
}

// Each bad line is reported by its number, in file order, and the rest of the file is still read;
// a refused value leaves its field at the default, as scale and volume show.
TEST(Config, GoodLinesAreTakenAndEveryBadLineIsNamed) {
    const std::string text =
        "; engine settings\n"
        "[display]\n"
        "windowed=0\n"
        "scale=banana\n"  // 4: bad value
        "vsync = 1   ; comment\n"
        "this line is garbage\n"            // 6: no '='
        "[sound]  enabled=0  volume=300\n"  // 7: volume out of range
        "[font]\n"
        "path=/fonts/My Font.ttf\n"
        "colour=red\n"  // 10: unknown key
        "[nonsense]\n"  // 11: unknown section
        "x=1\n"
        "[automation]\n"
        "headless=1\n"
        "fast=yes\n"
        "input=script.txt\n"
        "trace=trace.txt\n"
        "sprites=1\n"
        "quit_after=-4\n"  // 19: bad value
        "quit_after=600\n"
        "screenshot=10, 20,30\n"
        "fault=lost@300x5 notreset@400 resetfail@400 devicereset@500 bogus@1\n"  // 22: one bad token
        "[broken\n";                                                             // 23: bad header
    std::vector<std::string> notes;
    const velmaron::Config c = velmaron::ParseConfig(text, &notes);
    EXPECT_FALSE(c.windowed);
    EXPECT_FALSE(c.scaleSet);  // the window fits the display
    EXPECT_TRUE(c.vsync);
    // Settings that follow a section header on the same line are read, so enabled=0 counts
    // although volume=300 on that line is refused.
    EXPECT_FALSE(c.soundEnabled);
    EXPECT_EQ(c.volume, 255);
    EXPECT_EQ(c.fontPath, "/fonts/My Font.ttf");
    EXPECT_TRUE(c.headless);
    EXPECT_TRUE(c.fast);
    EXPECT_EQ(c.input, "script.txt");
    EXPECT_EQ(c.trace, "trace.txt");
    EXPECT_TRUE(c.sprites);
    // The refused quit_after=-4 does not stop the later quit_after=600 from being taken.
    EXPECT_EQ(c.quitAfter, 600);
    EXPECT_EQ(c.screenshots, (std::vector<int>{10, 20, 30}));
    // In the fault line only bogus@1 is refused; lost@300x5 gives a loss at frame 300 lasting 5
    // frames, and the other tokens are kept.
    ASSERT_EQ(c.faults.lost.size(), 1u);
    EXPECT_EQ(c.faults.lost[0].frame, 300);
    EXPECT_EQ(c.faults.lost[0].frames, 5);
    EXPECT_EQ(c.faults.notReset, (std::vector<int>{400}));
    EXPECT_EQ(c.faults.resetFail, (std::vector<int>{400}));
    EXPECT_EQ(c.faults.deviceReset, (std::vector<int>{500}));
    const char* kNamedLines[] = {
        "line 4:", "line 6:", "line 7:", "line 10:", "line 11:", "line 19:", "line 22:", "line 23:"};
    ASSERT_EQ(notes.size(), std::size(kNamedLines)) << ::testing::PrintToString(notes);
    for (size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(notes[i].rfind(kNamedLines[i], 0), 0u) << notes[i];
    // The note for a line with no '=' quotes the line itself.
    EXPECT_NE(notes[1].find("this line is garbage"), std::string::npos);

    notes.clear();
    // Empty text yields the defaults and no notes.
    const velmaron::Config defaults = velmaron::ParseConfig("", &notes);
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(defaults.windowed);
    EXPECT_EQ(defaults.fontPath, "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
    EXPECT_FALSE(defaults.headless);

    EXPECT_FALSE(defaults.integerScale);

    const velmaron::Config scaled = velmaron::ParseConfig("[display]\nscale=3\ninteger_scale=1\n", &notes);
    EXPECT_TRUE(scaled.scaleSet);
    EXPECT_EQ(scaled.scale, 3);
    EXPECT_TRUE(scaled.integerScale);
    EXPECT_TRUE(notes.empty()) << ::testing::PrintToString(notes);
    // integer_scale takes only 0 or 1; 2 is refused with a note naming the key, and the flag stays
    // off. The notes were empty just above, so this note is the only one.
    EXPECT_FALSE(velmaron::ParseConfig("[display]\ninteger_scale=2\n", &notes).integerScale);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("bad value 'integer_scale'"), std::string::npos) << notes[0];
}

// A value with any byte after its digits is refused whole, a NUL as any other: read up to the
// NUL, "quit_after=1<NUL>2" would quit after the first frame. A NUL in a file's name would end
// the name short. The note shows the byte, and the line after is read.
TEST(Config, AValueWithAnyByteAfterItsDigitsOrANulInAFileNameIsRefusedAndNamed) {
    using Settings = velmaron::Config;
    // A default-constructed Config is what each refused line must leave untouched.
    const Settings defaults;
    // The line is `before`, the byte, `after`.
    const struct {
        const char* section;
        const char* before;
        char byte;
        const char* after;
        const char* shown;  // as the note shows the line
        // Compares, between the parsed and the default settings, only the fields that the case's
        // line would have set.
        bool (*kept)(const Settings& c, const Settings& d);
    } kCases[] = {
        {"automation", "quit_after=1", '\0', "2", "quit_after=1\\x002",
         [](const Settings& c, const Settings& d) { return c.quitAfter == d.quitAfter; }},
        {"automation", "quit_after=12", '\0', "", "quit_after=12\\x00",
         [](const Settings& c, const Settings& d) { return c.quitAfter == d.quitAfter; }},
        {"automation", "quit_after=12", 'x', "", "quit_after=12x",
         [](const Settings& c, const Settings& d) { return c.quitAfter == d.quitAfter; }},
        {"display", "scale=2", '\0', "0", "scale=2\\x000",
         [](const Settings& c, const Settings& d) { return c.scaleSet == d.scaleSet && c.scale == d.scale; }},
        {"sound", "volume=9", '\x01', "", "volume=9\\x01",
         [](const Settings& c, const Settings& d) { return c.volume == d.volume; }},
        {"automation", "clock_start=5", '\0', "7", "clock_start=5\\x007",
         [](const Settings& c, const Settings& d) { return c.clockStart == d.clockStart; }},
        {"automation", "screenshot=10,2", '\0', "0", "screenshot=10,2\\x000",
         [](const Settings& c, const Settings& d) { return c.screenshots == d.screenshots; }},
        {"automation", "fault=notreset@1", '\0', "00", "fault=notreset@1\\x0000",
         [](const Settings& c, const Settings& d) { return c.faults.notReset == d.faults.notReset; }},
        {"automation", "input=in", '\0', ".txt", "input=in\\x00.txt",
         [](const Settings& c, const Settings& d) { return c.input == d.input; }},
        {"automation", "trace=tr", '\0', ".txt", "trace=tr\\x00.txt",
         [](const Settings& c, const Settings& d) { return c.trace == d.trace; }},
        {"font", "path=/fonts/a", '\0', ".ttf", "path=/fonts/a\\x00.ttf",
         [](const Settings& c, const Settings& d) { return c.fontPath == d.fontPath; }},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.shown);
        // The byte is wrapped in a one-character string so that a NUL stays inside the line rather
        // than ending it.
        const std::string line = k.before + std::string(1, k.byte) + k.after;
        std::vector<std::string> notes;
        // The [display] vsync=1 after the tested line shows that parsing goes on past a refused
        // line.
        const Settings c = velmaron::ParseConfig(
            std::string("[") + k.section + "]\n" + line + "\n[display]\nvsync=1\n", &notes);
        EXPECT_TRUE(k.kept(c, defaults));
        EXPECT_TRUE(c.vsync) << "the line after it is read";
        ASSERT_EQ(notes.size(), 1u) << ::testing::PrintToString(notes);
        EXPECT_EQ(notes[0].rfind("line 2: bad ", 0), 0u) << notes[0];
        // The note writes each control byte as \xNN, so a NUL appears as the four characters \x00.
        EXPECT_NE(notes[0].find(k.shown), std::string::npos) << notes[0];
        EXPECT_EQ(notes[0].find('\0'), std::string::npos) << "a NUL would end the note in Trace.log";
    }
}

// Each script line sets the whole held state from its frame until the next accepted line. Frames
// before the first line read all zero, and an empty line such as 121 releases everything.
TEST(InputScript, HeldSetsFromEachLineOnAndBadLinesNamed) {
    velmaron::InputScript s;
    std::vector<std::string> notes;
    s.Parse(
        "# comment\n"
        "\n"
        "120: b8\n"
        "121:\n"
        "400: right b3 F1\n"
        "401: x=-250 y=700 b0 b9\n"
        "500: jump\n"    // 7: unknown token
        "nonsense\n"     // 8: no frame
        "0: b1\n"        // 9: frames count from 1
        "600: x=5000\n"  // 10: out of range
        "700: left up   # both\n",
        &notes);
    ASSERT_EQ(notes.size(), 4u) << ::testing::PrintToString(notes);
    EXPECT_EQ(notes[0].rfind("line 7:", 0), 0u);
    EXPECT_EQ(notes[1].rfind("line 8:", 0), 0u);
    EXPECT_EQ(notes[2].rfind("line 9:", 0), 0u);
    EXPECT_EQ(notes[3].rfind("line 10:", 0), 0u);
    const struct {
        int frame;
        unsigned buttons;
        int x, y;
        bool f1;
    } kFrames[] = {{1, 0, 0, 0, false},
                   {119, 0, 0, 0, false},
                   {120, 1u << 8, 0, 0, false},
                   {121, 0, 0, 0, false},
                   {399, 0, 0, 0, false},
                   {400, 1u << 3, 1000, 0, true},
                   {401, 0x201, -250, 700, false},
                   {650, 0x201, -250, 700, false},
                   {700, 0, -1000, -1000, false}};
    for (const auto& f : kFrames) {
        const velmaron::ScriptInput in = s.At(f.frame);
        EXPECT_EQ(in.buttons, f.buttons) << f.frame;
        EXPECT_EQ(in.x, f.x) << f.frame;
        EXPECT_EQ(in.y, f.y) << f.frame;
        EXPECT_EQ(in.f1, f.f1) << f.frame;
    }
}

// The script's frame numbers by the same rule: "12<NUL>: b1" is no line for frame 12.
TEST(InputScript, AFrameNumberWithAnyByteAfterItsDigitsIsRefusedAndNamed) {
    velmaron::InputScript s;
    std::vector<std::string> notes;
    s.Parse(std::string("12") + '\0' + ": b1\n20: b2\n", &notes);
    ASSERT_EQ(notes.size(), 1u) << ::testing::PrintToString(notes);
    // The note escapes the NUL as \x00, as the settings notes do.
    EXPECT_EQ(notes[0], "line 1: expected 'N: tokens': 12\\x00: b1");
    EXPECT_EQ(s.At(12).buttons, 0u);
    EXPECT_EQ(s.At(20).buttons, 1u << 2);
}

// Each line begins with the frame number and a verb. Colours are eight lowercase hex digits, a
// newline in text is written as \n, and an empty texture name becomes '-'. A sprite's rect is
// written left,top,right,bottom, followed by the matrix's _11,_12,_21,_22,_41,_42.
TEST(TraceLines, ExactFormats) {
    D3DXMATRIX m{};
    m._11 = -1.0f, m._12 = 0.0f, m._21 = 0.0f, m._22 = 1.0f, m._41 = 400.0f, m._42 = -12.5f;
    const RECT r{1, 51, 50, 100};
    const struct {
        std::string produced;
        const char* expected;
    } kLines[] = {
        {velmaron::trace_line::Play(7, 206), "7 play 206"},
        {velmaron::trace_line::Stop(0, 11), "0 stop 11"},
        {velmaron::trace_line::Text(3, 240, 180, 0xffff0000, "G A M E   O V E R"),
         "3 text 240 180 ffff0000 G A M E   O V E R"},
        {velmaron::trace_line::Text(3, -5, 9, 0x0000000a, "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88\nx"),
         "3 text -5 9 0000000a \xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88\\nx"},
        {velmaron::trace_line::Clear(12, 0xff000000), "12 clear ff000000"},
        {velmaron::trace_line::Present(12, 42), "12 present 42"},
        {velmaron::trace_line::Sprite(5, "DataForWork/Grafics/Tools.dds", r, m, 0x7fffffff),
         "5 sprite DataForWork/Grafics/Tools.dds 1,51,50,100 -1,0,0,1,400,-12.5 7fffffff"},
        {velmaron::trace_line::Sprite(5, "", r, m, 0xffffffff),
         "5 sprite - 1,51,50,100 -1,0,0,1,400,-12.5 ffffffff"},
        {velmaron::trace_line::LoadSound(0, 100, "DataForWork/Wav/Voice/100_AATA.WAV", true),
         "0 load-sound 100 DataForWork/Wav/Voice/100_AATA.WAV ok"},
        {velmaron::trace_line::LoadSound(0, 123, "x.WAV", false), "0 load-sound 123 x.WAV missing"},
        {velmaron::trace_line::LoadTexture(1, "DataForWork/Grafics/buri.dds", true),
         "1 load-texture DataForWork/Grafics/buri.dds ok"},
        {velmaron::trace_line::LoadTexture(1, "a.bmp", false), "1 load-texture a.bmp missing"},
        {velmaron::trace_line::Screenshot(30, "ScreenShot/0001.png"), "30 screenshot ScreenShot/0001.png"},
        {velmaron::trace_line::Error(31, "g_pFormat->Init FAILED"), "31 error g_pFormat->Init FAILED"},
        {velmaron::trace_line::Quit(600), "600 quit"},
    };
    for (const auto& l : kLines) EXPECT_EQ(l.produced, l.expected);
}

// ASCII passes through unchanged, a single half-width byte becomes a three-byte UTF-8 character,
// and a lead byte with no trail byte becomes '?'. DisplayText leaves text that is already UTF-8 as
// it is and converts CP932 text.
TEST(TextConversion, Cp932ToUtf8) {
    EXPECT_EQ(velmaron::Cp932ToUtf8("\x83\x65\x83\x58\x83\x67"),
              "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88");  // テスト
    EXPECT_EQ(velmaron::Cp932ToUtf8("ABC 123"), "ABC 123");
    EXPECT_EQ(velmaron::Cp932ToUtf8("\xb1"), "\xef\xbd\xb1");  // half-width katakana
    EXPECT_EQ(velmaron::Cp932ToUtf8("A\x83"), "A?");           // cut short
    EXPECT_EQ(velmaron::DisplayText("\xe3\x82\xa8\xe3\x83\xa9\xe3\x83\xbc"),
              "\xe3\x82\xa8\xe3\x83\xa9\xe3\x83\xbc");
    EXPECT_EQ(velmaron::DisplayText("\x83\x47\x83\x89\x81\x5b"),
              "\xe3\x82\xa8\xe3\x83\xa9\xe3\x83\xbc");  // エラー
}

// Puts the global engine into scripted input at frame 0. The script holds b3 for frames 1 to 3,
// releases it at 4, and at 6 holds b3, b8, right and down. TearDown restores the shared state so
// that later tests see no script.
class ScriptedInput : public ::testing::Test {
protected:
    void SetUp() override {
        velmaron::EngineState& e = velmaron::Engine();
        e.frame = 0;
        e.scripted = true;
        e.script.Parse("1: b3\n4:\n6: b3 b8 right down\n8: b8 x=-600\n", nullptr);
        VelmaronInputConstructor(&m_Input);
        // Ten buttons are mapped, so only button indices 0 to 9 are valid.
        const int keys[10] = {0x2C, 0x2D, 0x2E, 0x1E, 0x1F, 0x20, 0x12, 0x39, 0x1C, 0x10};
        const int joys[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        VelmaronInputSetConfig(m_Input, 10, keys, joys);
    }
    void TearDown() override {
        VelmaronInputDestructor(&m_Input);
        velmaron::Engine().scripted = false;
        velmaron::Engine().script = velmaron::InputScript{};
        velmaron::Engine().frame = 0;
    }
    VHANDLE m_Input = 0;
};

// Each Detect moves the engine's frame on by one. Push is true only on the poll where a button
// becomes held, so frame 6 pushes both buttons and frame 7 only holds them. Frame 8 drops b3 and
// replaces the direction with x=-600, leaving y at 0.
TEST_F(ScriptedInput, PushForExactlyOnePollHeldWhileDown) {
    const struct {
        bool push3, held3, push8, held8;
        int x, y;
    } kPolls[] = {
        {true, true, false, false, 0, 0},       {false, true, false, false, 0, 0},
        {false, true, false, false, 0, 0},      {false, false, false, false, 0, 0},
        {false, false, false, false, 0, 0},     {true, true, true, true, 1000, 1000},
        {false, true, false, true, 1000, 1000}, {false, false, false, true, -600, 0},
    };
    int frame = 0;
    for (const auto& p : kPolls) {
        ++frame;
        ASSERT_EQ(VelmaronInputDetect(m_Input), 0);
        EXPECT_EQ(velmaron::Engine().frame, frame);
        EXPECT_EQ(VelmaronInputIsKeyPush(m_Input, 3, 0) != 0, p.push3) << frame;
        EXPECT_EQ(VelmaronInputIsKeyDirect(m_Input, 3, 0) != 0, p.held3) << frame;
        EXPECT_EQ(VelmaronInputIsKeyPush(m_Input, 8, 0) != 0, p.push8) << frame;
        EXPECT_EQ(VelmaronInputIsKeyDirect(m_Input, 8, 0) != 0, p.held8) << frame;
        EXPECT_EQ(VelmaronInputGetXPosDirect(m_Input, 0), p.x) << frame;
        EXPECT_EQ(VelmaronInputGetYPosDirect(m_Input, 0), p.y) << frame;
        // Every other pad reads 0, and no other player has buttons.
        EXPECT_EQ(VelmaronInputGetXPosDirect(m_Input, 1), 0) << frame;
        EXPECT_EQ(VelmaronInputGetYPosDirect(m_Input, 1), 0) << frame;
        EXPECT_FALSE(VelmaronInputIsKeyDirect(m_Input, 3, 1));
        // Buttons 10 and -1 lie outside the ten configured buttons and read false.
        EXPECT_FALSE(VelmaronInputIsKeyPush(m_Input, 10, 0));
        EXPECT_FALSE(VelmaronInputIsKeyPush(m_Input, -1, 0));
    }
}

// The script is replaced with F1 at frame 2 and a release at 3, and the scripted F1 shows in
// GetAsyncKeyState's held bit 0x8000 only after the second poll.
TEST_F(ScriptedInput, F1GoesToTheKeyStateOfWindows) {
    velmaron::Engine().script.Parse("2: F1\n3:\n", nullptr);
    GetAsyncKeyState(VK_F1);
    VelmaronInputDetect(m_Input);
    EXPECT_EQ(GetAsyncKeyState(VK_F1) & 0x8000, 0);
    VelmaronInputDetect(m_Input);
    EXPECT_NE(GetAsyncKeyState(VK_F1) & 0x8000, 0);
    VelmaronInputDetect(m_Input);
    EXPECT_EQ(GetAsyncKeyState(VK_F1) & 0x8000, 0);
}

// SetMsgVaList writes the formatted note to Trace.log and returns 0 without leaving a pending
// message. A handle that names no object returns -1 and writes nothing, and Error.log stays empty.
TEST(ErrorObject, NoteGoesToTraceLogAloneAndLeavesNothingPending) {
    ScratchDir dir;
    VHANDLE e = 0;
    VelmaronErrorConstructor(&e, 1, "Error.log", 0, "Trace.log", 1);
    // A variadic lambda builds the va_list that the VaList entry takes.
    auto note = [](VHANDLE h, const char* format, ...) {
        va_list args;
        va_start(args, format);
        const long r = VelmaronErrorSetMsgVaList(h, format, args);
        va_end(args);
        return r;
    };
    EXPECT_EQ(note(e, "%s: %d", "Data/conf.dat", 3), 0);
    EXPECT_FALSE(VelmaronErrorIsString(e));
    EXPECT_EQ(note(e + 1000, "%s", "no such object"), -1);
    VelmaronErrorDestructor(&e);
    const std::vector<std::string> trace = ReadLines("Trace.log");
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Data/conf.dat: 3"), trace.end());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "no such object"), 0);
    EXPECT_TRUE(ReadLines("Error.log").empty());
}

// SetErrMsgVaList stores a pending message, which IsString then reports. At destruction both
// messages set are in Error.log, the first prefixed with the file(line) given to SetFileLine, and
// its text also reaches Trace.log.
TEST(ErrorObject, PendingMessageFormattedIntoABoundedBuffer) {
    ScratchDir dir;
    VHANDLE e = 0;
    VelmaronErrorConstructor(&e, 1, "Error.log", 0, "Trace.log", 1);
    EXPECT_FALSE(VelmaronErrorIsString(e));
    VelmaronErrorSetFileLine(e, "/src/Source/WinMain.cpp", 91, 0);
    auto set = [e](const char* format, ...) {
        va_list args;
        va_start(args, format);
        const long r = VelmaronErrorSetErrMsgVaList(e, format, args);
        va_end(args);
        return r;
    };
    EXPECT_EQ(set("%s", "g_pFormat->Init FAILED"), 0);
    EXPECT_TRUE(VelmaronErrorIsString(e));
    const std::string huge(10000, 'w');
    // A 10000-character argument is still accepted with 0, and its line in Error.log is cut to
    // fewer than 1100 characters.
    EXPECT_EQ(set("%s and %d", huge.c_str(), 5), 0);
    VelmaronErrorDestructor(&e);
    const std::vector<std::string> log = ReadLines("Error.log");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "/src/Source/WinMain.cpp(91): g_pFormat->Init FAILED");
    EXPECT_LT(log[1].size(), 1100u);
    EXPECT_NE(ReadText("Trace.log").find("g_pFormat->Init FAILED"), std::string::npos);
}

}  // namespace
