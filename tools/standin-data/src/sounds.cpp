// Synthesised sounds: 22050 Hz, 16-bit, mono WAV. Effects are short noise swishes, thumps and
// chimes; voices are vowel-like calls sung through two formant resonators; music tracks are
// loopable tunes whose length is a whole number of bars.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "standin.h"

namespace standin {

namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

struct Noise {
    uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s & 0xffff) / 32768.0f - 1.0f;
    }
};

// Two-pole resonator (band-pass) for formants and filtered noise.
struct Resonator {
    float a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
    void Set(float freq, float bandwidth) {
        float r = std::exp(-kPi * bandwidth / kRate);
        a1 = 2 * r * std::cos(2 * kPi * freq / kRate);
        a2 = -r * r;
        gain = 1 - r;
    }
    float Run(float x) {
        float y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

std::vector<uint8_t> Wav(const std::vector<float>& samples) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char(&fourcc)[5]) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(fourcc[i]));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float s : samples) {
        int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000.0f));
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

// All sounds play at one volume, so these levels are the mix's. Effects and voices are each
// made to peak at this share of the level the WAV writes as 1 (7200 of 32767, about -13 dBFS),
// and the music is made at half the level its notes are written at (peaking near 6000): at
// their loudest 100 ms the hits stand some 6 dB over the music's level, which stays clearly
// heard under a fight, and where the recorded roads sound the most effects and voices at once
// over the music the mix still stays under full scale.
constexpr float kEffectPeak = 0.225f;
constexpr float kMusicLevel = 0.5f;

// Scales `s` so that its loudest sample is at `peak`.
void Normalise(std::vector<float>& s, float peak) {
    float loudest = 0.001f;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    for (float& v : s) v = v / loudest * peak;
}

// Shapes of effect.
enum class Fx { Click, Swish, Scratch, Hit, Thud, Chime, Fanfare, Buzz, Warble, Clank, Whoosh, Boom, Step };

struct EffectDef {
    int id;
    Fx fx;
    float f0, f1;  // main frequency, and the frequency it sweeps to
    float seconds;
};

const EffectDef kEffects[] = {
    {0, Fx::Click, 1400, 1800, 0.06f},   {1, Fx::Swish, 500, 250, 0.22f},
    {2, Fx::Scratch, 900, 400, 0.25f},   {3, Fx::Swish, 2200, 1400, 0.18f},
    {4, Fx::Swish, 1200, 700, 0.2f},     {5, Fx::Scratch, 600, 300, 0.45f},
    {6, Fx::Hit, 220, 120, 0.12f},       {7, Fx::Hit, 160, 80, 0.18f},
    {8, Fx::Hit, 110, 50, 0.28f},        {9, Fx::Hit, 300, 90, 0.16f},
    {10, Fx::Swish, 3000, 2000, 0.12f},  {11, Fx::Thud, 90, 40, 0.35f},
    {12, Fx::Whoosh, 300, 1200, 0.5f},   {13, Fx::Chime, 600, 1800, 0.6f},
    {14, Fx::Warble, 700, 500, 0.6f},    {15, Fx::Whoosh, 200, 800, 0.5f},
    {16, Fx::Whoosh, 800, 200, 0.5f},    {17, Fx::Clank, 1300, 900, 0.2f},
    {18, Fx::Step, 180, 120, 0.1f},      {19, Fx::Boom, 70, 30, 0.7f},
    {20, Fx::Fanfare, 880, 1320, 0.35f}, {21, Fx::Whoosh, 1500, 500, 0.3f},
    {22, Fx::Click, 2200, 2200, 0.04f},  {23, Fx::Fanfare, 523, 1046, 0.7f},
    {24, Fx::Buzz, 140, 110, 0.3f},      {25, Fx::Swish, 4000, 1500, 0.2f},
    {26, Fx::Boom, 120, 600, 0.6f},      {27, Fx::Scratch, 2500, 300, 0.4f},
};

std::vector<float> Effect(const EffectDef& d) {
    const int n = static_cast<int>(d.seconds * kRate);
    std::vector<float> s(n);
    Noise noise{0x9e3779b9u ^ static_cast<uint32_t>(d.id * 2654435761u)};
    Resonator res;
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;  // 0..1 through the sound
        const float f = d.f0 + (d.f1 - d.f0) * t;
        const float attack = std::min(1.0f, i / (0.004f * kRate));
        float v = 0;
        switch (d.fx) {
            case Fx::Click:
                v = std::sin(phase) * (1 - t);
                break;
            case Fx::Swish:
            case Fx::Scratch:
            case Fx::Whoosh: {
                res.Set(f, f * (d.fx == Fx::Scratch ? 0.15f : 0.5f));
                float env = d.fx == Fx::Whoosh ? std::sin(kPi * t)
                                               : std::sin(kPi * std::min(1.0f, t * 1.6f)) * (1 - t);
                float x = noise.Next();
                if (d.fx == Fx::Scratch && (i / 200) % 3 == 0) x *= 0.2f;
                v = res.Run(x) * 6.0f * env;
                break;
            }
            case Fx::Hit:
            case Fx::Thud:
            case Fx::Boom:
            case Fx::Step: {
                float env = std::exp(-t * (d.fx == Fx::Boom ? 4.0f : 7.0f));
                float body = std::sin(phase) * env;
                float crack = noise.Next() * std::exp(-t * (d.fx == Fx::Boom ? 3.0f : 30.0f));
                v = body * 0.8f + crack * (d.fx == Fx::Step ? 0.2f : 0.5f);
                break;
            }
            case Fx::Chime:
            case Fx::Fanfare: {
                // Rising steps of a major arpeggio for the fanfare, a sweep for the chime.
                float freq = f;
                if (d.fx == Fx::Fanfare) {
                    static const float kSteps[4] = {1.0f, 1.25f, 1.5f, 2.0f};
                    freq = d.f0 * kSteps[std::min(3, static_cast<int>(t * 4))];
                }
                float local = std::fmod(t * 4, 1.0f);
                float env = d.fx == Fx::Fanfare ? std::exp(-local * 3.0f) * (1 - t * 0.5f) : (1 - t);
                v = (std::sin(phase) + 0.4f * std::sin(2 * phase) + 0.2f * std::sin(3 * phase)) * 0.6f * env;
                phase += 2 * kPi * freq / kRate - 2 * kPi * f / kRate;
                break;
            }
            case Fx::Buzz:
                v = (std::fmod(phase, 2 * kPi) < kPi ? 0.5f : -0.5f) * (1 - t);
                break;
            case Fx::Warble:
                v = std::sin(phase + 3 * std::sin(2 * kPi * 9 * t)) * 0.7f * (1 - t);
                break;
            case Fx::Clank:
                v = (std::sin(phase) * 0.6f + std::sin(phase * 2.76f) * 0.4f) * std::exp(-t * 8) +
                    noise.Next() * 0.3f * std::exp(-t * 40);
                break;
        }
        phase += 2 * kPi * f / kRate;
        s[i] = v * attack;
    }
    Normalise(s, kEffectPeak);
    return s;
}

// A voice call: the vowels of its name sung in turn, consonants as short noise bursts.
std::vector<float> Voice(int id, const std::string& name) {
    struct Formant {
        float f1, f2;
    };
    auto vowel = [](char c) -> Formant {
        switch (c) {
            case 'A':
                return {750, 1200};
            case 'I':
                return {300, 2300};
            case 'U':
                return {350, 1300};
            case 'E':
                return {500, 1900};
            default:
                return {450, 850};  // O
        }
    };
    const float pitch = 110.0f + static_cast<float>((id * 37) % 120);  // each call its own pitch
    std::vector<float> s;
    Noise noise{0x51ed27u + static_cast<uint32_t>(id)};
    Resonator r1, r2;
    float phase = 0;
    int vowels = 0;
    for (char c : name)
        if (std::string("AIUEO").find(c) != std::string::npos) ++vowels;
    const float vowelSeconds = std::clamp(0.5f / std::max(1, vowels), 0.07f, 0.18f);
    size_t k = 0;
    for (char c : name) {
        ++k;
        bool isVowel = std::string("AIUEO").find(c) != std::string::npos;
        if (c == '_' || (c >= '0' && c <= '9')) continue;
        if (!isVowel) {
            // Consonant: a short burst, voiced ones softer.
            int n = static_cast<int>(0.025f * kRate);
            Resonator rc;
            rc.Set(c == 'S' || c == 'H' ? 4000.0f : 2000.0f, 1500);
            for (int i = 0; i < n; ++i)
                s.push_back(rc.Run(noise.Next()) * 1.5f * (1 - static_cast<float>(i) / n));
            continue;
        }
        Formant fm = vowel(c);
        r1.Set(fm.f1, 90);
        r2.Set(fm.f2, 120);
        bool last = k == name.size();
        int n = static_cast<int>(vowelSeconds * (last ? 1.6f : 1.0f) * kRate);
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / n;
            float p = pitch * (1.0f + 0.15f * (1 - t) - (last ? 0.2f * t : 0.0f));
            phase += p / kRate;
            if (phase >= 1) phase -= 1;
            float pulse = phase < 0.1f ? 1.0f : -0.11f;  // glottal-ish pulse train
            float env = std::min(1.0f, t * 12) * std::min(1.0f, (1 - t) * 8);
            s.push_back((r1.Run(pulse) * 2.2f + r2.Run(pulse) * 1.4f) * env);
        }
    }
    Normalise(s, kEffectPeak);
    return s;
}

// A loopable tune: bass and melody over four bars, whose pattern and key depend on the track.
std::vector<float> Music(int id) {
    const int track = id - 200;
    static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
    const bool minor = track == 3 || track == 5 || track == 8 || track == 1;
    const int* scale = minor ? kMinor : kMajor;
    const float bpm = 96.0f + static_cast<float>((track * 17) % 60);
    const int root = 45 + (track * 5) % 12;  // MIDI note of the bass root
    const int beats = 16;                    // four bars of four
    const int stepsPerBeat = 2;
    const int samplesPerStep = static_cast<int>(kRate * 60.0f / bpm / stepsPerBeat);
    const int steps = beats * stepsPerBeat;
    std::vector<float> s(static_cast<size_t>(steps) * samplesPerStep, 0.0f);
    uint32_t seed = 0xabcdu + static_cast<uint32_t>(track) * 40503u;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    static const int kChords[10][4] = {{0, 3, 4, 4}, {0, 5, 3, 4}, {0, 4, 5, 3}, {0, 6, 5, 4}, {0, 3, 0, 4},
                                       {0, 5, 6, 4}, {0, 4, 3, 0}, {0, 3, 4, 0}, {0, 5, 4, 3}, {0, 4, 5, 4}};
    auto freqOf = [](int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); };
    auto note = [&](int start, int len, float freq, float vol, int wave) {
        const int n = len * samplesPerStep;
        float ph = 0;
        for (int i = 0; i < n; ++i) {
            size_t at = static_cast<size_t>(start) * samplesPerStep + i;
            if (at >= s.size()) break;
            float t = static_cast<float>(i) / n;
            float env = std::min(1.0f, i / 60.0f) * (1 - t) * (1 - t * 0.3f);
            float v;
            if (wave == 0)
                v = ph < 0.5f ? 1.0f : -1.0f;  // square
            else if (wave == 1)
                v = 4 * std::fabs(ph - 0.5f) - 1;  // triangle
            else
                v = std::sin(2 * kPi * ph);  // sine
            s[at] += v * vol * env;
            ph += freq / kRate;
            if (ph >= 1) ph -= 1;
        }
    };
    int degree = 0;
    for (int step = 0; step < steps; ++step) {
        const int bar = step / (4 * stepsPerBeat);
        const int chord = kChords[track][bar];
        // Bass on every beat: chord root and fifth.
        if (step % stepsPerBeat == 0) {
            int deg = chord + ((step / stepsPerBeat) % 2 ? 4 : 0);
            int midi = root + scale[deg % 7] + 12 * (deg / 7);
            note(step, stepsPerBeat, freqOf(midi), 0.22f, 1);
        }
        // Melody: a walk over the scale, resting now and then, ending on the root.
        if (next() % 5 != 0) {
            int move = static_cast<int>(next() % 5) - 2;
            degree = std::clamp(degree + move, -2, 9);
            if (step == steps - 2) degree = 7;
            int d = degree + chord;
            int octave = d >= 0 ? d / 7 : -1;
            int midi = root + 24 + scale[((d % 7) + 7) % 7] + 12 * octave;
            note(step, 1, freqOf(midi), 0.12f, track % 2 == 0 ? 0 : 2);
        }
        // A soft tick for the beat.
        if (step % stepsPerBeat == 0) {
            Noise hat{static_cast<uint32_t>(step + 1) * 7919u};
            for (int i = 0; i < 400; ++i) {
                size_t at = static_cast<size_t>(step) * samplesPerStep + i;
                s[at] += hat.Next() * 0.05f * (1 - i / 400.0f);
            }
        }
    }
    for (float& v : s) v *= kMusicLevel;
    return s;
}

std::vector<SoundInfo> MakeSoundTable() {
    std::vector<SoundInfo> t;
    const char* effects[] = {
        "EFFECT_0",     "LOW_SWING",  "LOW_SCRATCH", "HIGH_SWING", "MIDDLE_SWING", "SLIDING", "JAB",
        "PUNCH_MIDDLE", "PUNCH_BIG",  "HIT_GA",      "STAB",       "KNOCKDOWN",    "HIKOU",   "SPACORN",
        "STUN",         "BOUCHOU_01", "BOUCHOU_02",  "BLOCK",      "SAMURAI_WALK", "DOGAN",   "GET_ITEM",
        "ADVANCEGARD",  "SHAKER",     "LEVELUP",     "ERROR",      "SLASHED",      "KAIHOU",  "DAIGIRI"};
    const char* voices[] = {"AATA",     "TA",    "TA2",    "ATAA",      "HADOUKEN", "SHORYUKEN", "SHORYUKEN2",
                            "UUA",      "HA",    "HOWATA", "HOWATA2",   "ABESHI",   "HIDEBU",    "DORYAA",
                            "URYAA",    "AZAME", "JINBUN", "KONOYAROU", "HAGYAA",   "URA",       "HOATYA",
                            "BUKOROSU", "TINEI", "SORYA",  "HAIYA",     "IKUZO",    "OH_NO",     "YA",
                            "SEI",      "TOU",   "RAISIN", "MAHAKEN"};
    const char* music[] = {"TRAINING", "DOWNTOWN", "DOWNTOWN2", "CRISIS", "SLAPBANG",
                           "IRONROAD", "OPENING",  "TITLE",     "PRISON", "TOLVANBOY"};
    auto path = [](const char* folder, int id, const char* name) {
        char num[8];
        num[0] = static_cast<char>('0' + id / 100);
        num[1] = static_cast<char>('0' + id / 10 % 10);
        num[2] = static_cast<char>('0' + id % 10);
        num[3] = 0;
        return std::string("DataForWork/Wav/") + folder + "/" + num + "_" + name + ".WAV";
    };
    for (int i = 0; i < 28; ++i) t.push_back({i, path("Effect", i, effects[i])});
    for (int i = 0; i < 32; ++i) t.push_back({100 + i, path("Voice", 100 + i, voices[i])});
    for (int i = 0; i < 10; ++i) t.push_back({200 + i, path("Music", 200 + i, music[i])});
    return t;
}

}  // namespace

const std::vector<SoundInfo>& Sounds() {
    static const std::vector<SoundInfo> table = MakeSoundTable();
    return table;
}

std::vector<uint8_t> SynthesiseSound(int id) {
    if (id < 100) {
        for (const EffectDef& d : kEffects)
            if (d.id == id) return Wav(Effect(d));
    } else if (id < 200) {
        for (const SoundInfo& info : Sounds())
            if (info.id == id) {
                // The name part of the entry, e.g. "AATA" of ".../100_AATA.WAV".
                std::string name = info.path.substr(info.path.rfind('/') + 5);
                name = name.substr(0, name.size() - 4);
                return Wav(Voice(id, name));
            }
    } else {
        return Wav(Music(id));
    }
    return Wav({});
}

}  // namespace standin
