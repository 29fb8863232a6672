// Fighter sheets, drawn from the game's own frame tables: every cell a frame shows (frame id,
// sheet, cell, body pose class) is drawn as a figure in the pose that its frames imply,
// standing on the bottom of the body box of that pose class.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "fighters/AlphaFrames.h"
#include "fighters/TolvanboyFrames.h"
#include "fighters/roster/Contac.h"
#include "fighters/roster/Godburi.h"
#include "fighters/roster/Honekawa.h"
#include "fighters/roster/Kuribo.h"
#include "fighters/roster/Kurofuku.h"
#include "fighters/roster/Nangief.h"
#include "fighters/roster/Nokonoko.h"
#include "framework/FrameTable.h"
#include "standin.h"

namespace standin {

namespace {

// One row per fighter: where its sheets are written, how big they are, and which of the game's
// frame tables supplies the cells to draw. The row index is the fighter index used throughout this
// file.
struct FighterInfo {
    const char* pack;   // pack file stem
    const char* entry;  // sheet entry stem
    // Only reported through FighterHasTwoSheets; DrawFighterSheet takes the sheet number from its
    // caller and does not read this flag.
    bool twoSheets;
    // Side of one square cell in pixels; cell (row, col) starts at sheet pixel (col * cell, row *
    // cell), so NANGIEF's 300-pixel cells at row 2, col 1 start at (300, 600).
    int cell;
    // Width and height of the square sheet image that DrawFighterSheet allocates.
    int sheetSize;
    // Called once per DrawFighterSheet; the returned table's entries are copied before sorting, so
    // the game's table is left untouched.
    const FrameTable& (*frames)();  // the game's own frame table of the fighter
};

// Order: the fighter types 0, 2, 3, 6, 8, 9, 10, 11, 12.
const FighterInfo kFighters[] = {
    {"TOLVANBOY", "TOLVANBOY", true, 200, 2048, TolvanboyFrameTable},
    {"NANGIEF", "NANGIEF", true, 300, 2048, NangiefFrameTable},
    {"HONEKAWA", "HONEKAWA", true, 200, 2048, HonekawaWholeFrameTable},
    {"BURI", "buri", false, 48, 256, GodburiFrameTable},
    {"KURIBO", "KURIBO", false, 200, 2048, KuriboFrameTable},
    {"ALPHA", "ALPHA", true, 200, 2048, AlphaFrameTable},
    {"KUROFUKU", "KUROFUKU", false, 200, 2048, KurofukuFrameTable},
    {"NOKONOKO", "NOKONOKO", false, 200, 2048, NokonokoFrameTable},
    {"CONTAC", "CONTAC", false, 200, 2048, ContacFrameTable},
};
// Enumerator values must follow the row order of kFighters, because the same int indexes both;
// kGodburi is 3 and so selects the BURI row.
enum FighterIndex {
    kTolvanboy,
    kNangief,
    kHonekawa,
    kGodburi,
    kKuribo,
    kAlpha,
    kKurofuku,
    kNokonoko,
    kContac
};

// Body boxes (left, top, right, bottom) by pose class, in cell pixels.
struct Box {
    // Edges in cell pixels with y growing downward, so b is the floor line a figure stands on and
    // b - t is the box height.
    float l, t, r, b;
};

// NANGIEF has its own six-entry table; every other fighter shares one switch in which KUROFUKU and
// NOKONOKO differ only in the top edge of pose classes 0 and 1. A pose class outside 1..4 falls to
// the default (class 0) box.
Box BodyBox(int fighter, int pose) {
    if (fighter == kNangief) {
        static const Box k[] = {{100, 95, 200, 250}, {100, 125, 200, 250}, {100, 95, 200, 215},
                                {50, 170, 250, 250}, {50, 170, 250, 250},  {100, 125, 200, 205}};
        // Clamping keeps any pose class inside the six entries: class 7 uses entry 5 and class -1
        // uses entry 0.
        return k[std::clamp(pose, 0, 5)];
    }
    // These two fighters get a higher top edge (50 instead of 60 standing, 100 instead of 110 for
    // class 1), which makes their unit height U in DrawFigure 140 rather than 130.
    bool tableB = fighter == kKurofuku || fighter == kNokonoko;
    switch (pose) {
        case 1:
            return {70, tableB ? 100.0f : 110.0f, 130, 190};
        case 2:
            return {70, 60, 130, 170};
        case 3:
            return {50, 160, 150, 190};
        case 4:
            return {70, 120, 130, 190};
        default:
            return {70, tableB ? 50.0f : 60.0f, 130, 190};
    }
}

// What a cell shows.
enum class Act {
    // The order is load-bearing: IsAttack treats every value from Punch onward as an attack, so
    // new movement or reaction acts must go before Punch and new moves after it.
    Stand,
    Walk,
    Dash,
    Crouch,
    JumpPrep,
    Jump,
    Fall,
    Land,
    Guard,
    CrouchGuard,
    Roll,
    Hit,
    HeavyHit,
    CrouchHit,
    Launched,
    Down,
    GetUp,
    Dizzy,
    Dying,
    Death2,
    Punch,
    Kick,
    LowKick,
    Uppercut,
    AirPunch,
    AirKick,
    Fireball,
    SuperPunch,
    SuperKick,
    Rush,
    Headbutt,
    Dive,
    Elbow,
};

// Returns the short word printed after the frame id in labels. Several acts share a word (JumpPrep
// and Jump both give JUMP), so a label does not tell every act apart. The trailing empty string is
// reached only for a value outside the enumerators.
const char* ActTag(Act a) {
    switch (a) {
        case Act::Stand:
            return "STAND";
        case Act::Walk:
            return "WALK";
        case Act::Dash:
            return "DASH";
        case Act::Crouch:
            return "CROUCH";
        case Act::JumpPrep:
            return "JUMP";
        case Act::Jump:
            return "JUMP";
        case Act::Fall:
            return "FALL";
        case Act::Land:
            return "LAND";
        case Act::Guard:
            return "GUARD";
        case Act::CrouchGuard:
            return "GUARD";
        case Act::Roll:
            return "ROLL";
        case Act::Hit:
            return "HIT";
        case Act::HeavyHit:
            return "HIT";
        case Act::CrouchHit:
            return "HIT";
        case Act::Launched:
            return "LAUNCH";
        case Act::Down:
            return "DOWN";
        case Act::GetUp:
            return "GETUP";
        case Act::Dizzy:
            return "DIZZY";
        case Act::Dying:
            return "KO";
        case Act::Death2:
            return "KO";
        case Act::Punch:
            return "PUNCH";
        case Act::Kick:
            return "KICK";
        case Act::LowKick:
            return "LOWKICK";
        case Act::Uppercut:
            return "UPPER";
        case Act::AirPunch:
            return "AIRPUNCH";
        case Act::AirKick:
            return "AIRKICK";
        case Act::Fireball:
            return "SPECIAL";
        case Act::SuperPunch:
            return "SUPER";
        case Act::SuperKick:
            return "SUPER";
        case Act::Rush:
            return "RUSH";
        case Act::Headbutt:
            return "HEADBUTT";
        case Act::Dive:
            return "DIVE";
        case Act::Elbow:
            return "CHARGE";
    }
    return "";
}

// Works only because every attack act is declared at or after Punch in Act.
bool IsAttack(Act a) {
    return a >= Act::Punch;
}

// Meaning of a frame id: the shared numbering below 1000, the move ranges above.
// strength: 1..3 within a move family; phase: position in a looping sequence.
struct Meaning {
    // Chosen by MeaningOf from the frame id; PoseFor switches on it.
    Act act;
    // Move strength, mostly 1..3; it scales reach, foot height and burst size. MeaningOf can
    // return more than 3 for some ranges, for example AirKick near 1580.
    int strength = 1;
    // Step within a looping or multi-step sequence. PoseFor reads it modulo 2 or 4, or clamps it,
    // depending on the act.
    int phase = 0;
};

// Below 1000 the tests run in ascending order, so each "<=" covers every id above the previous
// bound. For example, 30 falls through to "<= 63" and becomes Jump, and 650 reaches "<= 723" and
// becomes Down. From 1000 up, the fighter-specific rules run first; whatever they leave falls to
// the shared 20-id blocks, where strength is the block number within the range.
Meaning MeaningOf(int fighter, int id) {
    if (id < 1000) {
        if (id <= 3) return {Act::Stand, 1, id};
        // Ids 4 through 21.
        if (id <= 21) return {Act::Land};
        if (id == 40 || id == 60) return {Act::JumpPrep};
        // Ids 22 through 63, apart from 40 and 60 caught just above.
        if (id <= 63) return {Act::Jump};
        if (id == 80) return {Act::Fall};
        if (id == 100) return {Act::Guard};
        if (id == 120) return {Act::Crouch};
        // Phase counts from 140, so 141 is walk step 1 and 143 is step 3.
        if (id <= 143) return {Act::Walk, 1, id - 140};
        if (id <= 163) return {Act::Dash, 1, id - 160};
        if (id <= 183) return {Act::Roll, 1, id - 180};
        if (id == 200) return {Act::CrouchGuard};
        if (id == 220) return {Act::Guard};
        if (id == 240) return {Act::CrouchGuard};
        if (id <= 263) return {Act::Roll, 1, id - 260};
        if (id == 500) return {Act::Hit};
        // Ids 501..522; only 521 is the heavy variant. The next line does the same for 523..542
        // with 541.
        if (id <= 522) return {id == 521 ? Act::HeavyHit : Act::Hit};
        if (id <= 542) return {id == 541 ? Act::HeavyHit : Act::Hit};
        // The two launch runs share one phase scale: 560..562 give phases 0..2 and 580..582
        // continue at 3..5, so 581 is phase 4 and takes the fifth tilt in PoseFor.
        if (id <= 562) return {Act::Launched, 1, id - 560};
        if (id <= 582) return {Act::Launched, 1, 3 + id - 580};
        if (id <= 601) return {Act::Down};
        if (id <= 603) return {Act::GetUp, 1, id - 602};
        // 620 and 621 are Down; 622..624 are GetUp with phases 2..4, which PoseFor draws as the
        // upright get-up since only phase 0 is tilted.
        if (id <= 624) return {id >= 622 ? Act::GetUp : Act::Down, 1, id - 620};
        if (id <= 644) return {Act::HeavyHit};
        if (id == 700) return {Act::Dying};
        if (id <= 723) return {Act::Down};
        if (id <= 743) return {Act::Dizzy, 1, id - 740};
        // Phase is capped at 3, so 763 through 766 all give the same face-down end pose.
        if (id <= 766) return {Act::Death2, 1, std::min(id - 760, 3)};
        // Reached only by ids 767..999.
        return {Act::CrouchHit};
    }
    // The simple fighters' own moves.
    if (fighter == kKurofuku) return id < 1060 ? Meaning{Act::Punch, 3} : Meaning{Act::LowKick, 1};
    if (fighter == kNokonoko) return id < 1060 ? Meaning{Act::Punch, 3} : Meaning{Act::Kick, 2};
    if (fighter == kKuribo) return id < 1060 ? Meaning{Act::Headbutt} : Meaning{Act::LowKick, 1};
    if (fighter == kContac) return {Act::Punch, 2};
    if (fighter == kNangief) {
        // Strength is the 20-id block counted from 1040: 1060 gives 1, 1080 gives 2, 1100 gives 3.
        // NANGIEF ids outside these three ranges fall through to the shared table.
        if (id >= 1060 && id < 1120) return {Act::LowKick, (id - 1040) / 20};
        if (id >= 1480 && id < 1500) return {Act::AirKick, 2};
        if (id >= 1500 && id < 1520) return {Act::Dive};
    }
    // HONEKAWA's overrides; other HONEKAWA ids use the shared table.
    if (fighter == kHonekawa) {
        if (id >= 1700 && id < 1720) return {Act::SuperPunch};
        if (id >= 1800 && id < 1900) return {Act::Rush};
        if (id >= 1900 && id < 2000) return {Act::Elbow};
    }
    // 1000..1019 give strength 1, 1020..1039 give 2 and 1040..1059 give 3.
    if (id < 1060) return {Act::Punch, 1 + (id - 1000) / 20};
    if (id < 1120) return {Act::Kick, 1 + (id - 1060) / 20};
    if (id < 1140) return {Act::Punch, 2};
    if (id < 1160) return {Act::Uppercut, 2};
    // Strength is capped at 3, so 1160 gives 1 and every id from 1200 to 1359 gives 3.
    if (id < 1360) return {Act::LowKick, 1 + std::min(2, (id - 1160) / 20)};
    if (id < 1400) return {Act::AirKick, 3};
    if (id < 1460) return {Act::AirPunch, 1 + (id - 1400) / 20};
    // Not capped: 1480 gives strength 2 and 1580 gives 7.
    if (id < 1600) return {Act::AirKick, 1 + (id - 1460) / 20};
    if (id < 1640) return {Act::Punch, 3};
    if (id < 1700) return {Act::AirKick, 3};
    if (id < 1720) return {Act::SuperPunch};
    if (id < 1800) return {Act::SuperKick};
    // Strength 1..5 across 1800..1899; it only affects the burst radius in DrawFigure.
    if (id < 1900) return {Act::Fireball, 1 + (id - 1800) / 20};
    if (id < 2100) return {Act::Uppercut, 3};
    if (id < 2200) return {Act::Rush};
    // Every id from 2200 up.
    return {Act::Uppercut, 3};
}

// A figure as joint points, in units of the standing height; x forward, y up from the feet.
struct P {
    // Units are the standing height, so 1.0 is the top of the standing body box; the feet of
    // StandPose sit at y 0.02.
    float x, y;
};
// Eleven joints. The f* limbs are drawn last in full colour and the b* limbs first in darker
// shades, which gives the near and far sides.
struct Pose {
    P head, neck, hip;
    P fElbow, fHand, bElbow, bHand;
    P fKnee, fFoot, bKnee, bFoot;
};

// Moves all eleven joints by the same offset; Ground uses it to put a figure back on the floor.
void Transform(Pose& p, float dx, float dy) {
    for (P* q : {&p.head, &p.neck, &p.hip, &p.fElbow, &p.fHand, &p.bElbow, &p.bHand, &p.fKnee, &p.fFoot,
                 &p.bKnee, &p.bFoot}) {
        q->x += dx;
        q->y += dy;
    }
}

// Rotates the figure about a pivot (degrees, counter-clockwise with y up).
void Rotate(Pose& p, P pivot, float degrees) {
    // A standard rotation matrix about the pivot: with y up, a positive angle turns
    // counter-clockwise, so (1, 0) about the origin by 90 becomes (0, 1). A negative angle tips a
    // forward-facing figure forward.
    float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    for (P* q : {&p.head, &p.neck, &p.hip, &p.fElbow, &p.fHand, &p.bElbow, &p.bHand, &p.fKnee, &p.fFoot,
                 &p.bKnee, &p.bFoot}) {
        float x = q->x - pivot.x, y = q->y - pivot.y;
        q->x = pivot.x + x * c - y * s;
        q->y = pivot.y + x * s + y * c;
    }
}

// Starts at head.y - 0.1 so the bottom of the head circle, about one default head radius below the
// head point, counts as well as the joints.
float Lowest(const Pose& p) {
    float m = p.head.y - 0.1f;
    for (const P* q :
         {&p.neck, &p.hip, &p.fElbow, &p.fHand, &p.bElbow, &p.bHand, &p.fKnee, &p.fFoot, &p.bKnee, &p.bFoot})
        m = std::min(m, q->y);
    return m;
}

// Keeps the figure resting on the floor line after a rotation.
void Ground(Pose& p, float floor = 0.02f) {
    // Example: if the lowest point is -0.3 after a rotation, every joint moves up by 0.32.
    Transform(p, 0, floor - Lowest(p));
}

// Base pose for every act in PoseFor: head at 0.9, feet at 0.02, front hand raised to 0.74.
Pose StandPose() {
    return Pose{{0.02f, 0.9f}, {0.0f, 0.78f}, {-0.02f, 0.46f}, {0.14f, 0.64f},  {0.22f, 0.74f}, {0.02f, 0.6f},
                {0.12f, 0.7f}, {0.1f, 0.24f}, {0.15f, 0.02f},  {-0.07f, 0.24f}, {-0.14f, 0.02f}};
}

// Knees bent, with the head lowered to 0.56; both feet stay on the floor at 0.02.
Pose CrouchPose() {
    return Pose{{0.07f, 0.56f}, {0.05f, 0.45f},  {-0.04f, 0.22f}, {0.16f, 0.36f},
                {0.24f, 0.46f}, {0.06f, 0.32f},  {0.16f, 0.42f},  {0.17f, 0.28f},
                {0.2f, 0.02f},  {-0.12f, 0.07f}, {-0.26f, 0.02f}};
}

// Knees drawn up with both feet off the floor (0.12 and 0.08). Nothing grounds it, so jump and
// air-attack figures float above the floor line.
Pose TuckPose() {
    return Pose{{0.04f, 0.86f}, {0.02f, 0.74f}, {0.0f, 0.44f},  {0.12f, 0.64f}, {0.18f, 0.8f}, {-0.06f, 0.6f},
                {0.04f, 0.74f}, {0.18f, 0.34f}, {0.06f, 0.12f}, {0.1f, 0.26f},  {-0.1f, 0.08f}};
}

// Starts from StandPose and either edits single joints or replaces the whole pose. Acts that
// rotate the figure call Ground afterwards so it rests on the floor again; Launched is grounded at
// 0.12 instead so it hangs above it. strike only changes attack acts, picking between the hit pose
// and a wind-up or recovery pose.
Pose PoseFor(const Meaning& m, bool strike) {
    Pose p = StandPose();
    const int ph = m.phase;
    switch (m.act) {
        case Act::Stand:
            Transform(p, 0, 0);
            // Odd phases dip head and hands slightly for a breathing loop: phases 1 and 3 drop the
            // head by 0.01 and the hands by 0.015.
            p.head.y -= 0.01f * (ph % 2);
            p.neck.y -= 0.01f * (ph % 2);
            p.fHand.y -= 0.015f * (ph % 2);
            p.bHand.y -= 0.015f * (ph % 2);
            break;
        case Act::Walk:
        case Act::Dash: {
            // Phase & 3 walks through four steps, and Dash widens the swing by 1.5. Example: walk
            // phase 2 gives s = -0.16, so the front foot lands at x -0.14 and the back foot at
            // 0.14.
            static const float kSwing[4] = {0.16f, 0.0f, -0.16f, 0.0f};
            float k = m.act == Act::Dash ? 1.5f : 1.0f;
            float s = kSwing[ph & 3] * k;
            p.fFoot = {0.02f + s, 0.02f};
            p.bFoot = {-0.02f - s, 0.02f};
            // Odd phases push the front knee 0.06 further forward, marking the passing step.
            p.fKnee = {0.06f + s * 0.6f + (ph % 2 ? 0.06f : 0.0f), 0.26f};
            p.bKnee = {-0.04f - s * 0.4f, 0.24f};
            if (m.act == Act::Dash) {
                // Leans the body 14 degrees forward about hip height. The arms set right after are
                // written in unrotated coordinates, so they swing level instead of following the
                // lean.
                Rotate(p, {0, 0.46f}, -14);
                p.fHand = {0.14f - s, 0.62f};
                p.bHand = {-0.1f + s, 0.58f};
                p.fElbow = {0.04f - s * 0.5f, 0.6f};
                p.bElbow = {-0.12f + s * 0.5f, 0.62f};
            }
            // Needed after the dash rotation, which moves the feet off the floor line.
            Ground(p);
            break;
        }
        case Act::Crouch:
        case Act::Land:
            p = CrouchPose();
            break;
        case Act::JumpPrep:
            p = CrouchPose();
            // Raises the upper body over the crouch for a take-off wind-up; the feet stay put.
            Transform(p, 0, 0);
            p.head.y += 0.14f;
            p.neck.y += 0.14f;
            p.hip.y += 0.12f;
            p.fHand = {0.1f, 0.4f};
            p.bHand = {-0.1f, 0.4f};
            p.fElbow = {0.06f, 0.52f};
            p.bElbow = {-0.06f, 0.5f};
            break;
        case Act::Jump:
            p = TuckPose();
            break;
        case Act::Fall:
            p = TuckPose();
            p.fHand = {0.26f, 0.84f};
            p.bHand = {-0.22f, 0.82f};
            p.fElbow = {0.16f, 0.74f};
            p.bElbow = {-0.12f, 0.72f};
            p.fKnee = {0.08f, 0.24f};
            p.fFoot = {0.12f, 0.02f};
            break;
        case Act::Guard:
            p.fElbow = {0.18f, 0.7f};
            p.fHand = {0.14f, 0.9f};
            p.bElbow = {0.16f, 0.62f};
            p.bHand = {0.2f, 0.82f};
            p.head.x -= 0.02f;
            break;
        case Act::CrouchGuard:
            p = CrouchPose();
            p.fElbow = {0.18f, 0.42f};
            p.fHand = {0.16f, 0.6f};
            p.bElbow = {0.16f, 0.36f};
            p.bHand = {0.22f, 0.54f};
            break;
        case Act::Roll: {
            p = TuckPose();
            // Moves the tuck down and packs head, neck and hip into a ball around y 0.25, so each
            // phase turns it a quarter turn about that centre (phase 2 is upside down). Ground
            // then sets it back on the floor.
            Transform(p, 0, -0.34f);
            p.head = {0.12f, 0.44f};
            p.neck = {0.06f, 0.36f};
            p.hip = {-0.12f, 0.2f};
            Rotate(p, {0, 0.25f}, -90.0f * ph);
            Ground(p);
            break;
        }
        case Act::Hit:
        case Act::HeavyHit: {
            // A heavy hit throws head and neck back 1.8 times as far: head x goes from -0.08 to
            // -0.144.
            float k = m.act == Act::HeavyHit ? 1.8f : 1.0f;
            p.head = {-0.08f * k, 0.87f};
            p.neck = {-0.05f * k, 0.76f};
            p.fElbow = {0.06f, 0.58f};
            p.fHand = {0.16f, 0.5f};
            p.bElbow = {-0.16f, 0.66f};
            p.bHand = {-0.24f, 0.58f};
            p.fKnee = {0.12f, 0.24f};
            p.fFoot = {0.2f, 0.02f};
            break;
        }
        case Act::CrouchHit:
            p = CrouchPose();
            p.head = {-0.06f, 0.54f};
            p.neck = {-0.04f, 0.44f};
            p.fHand = {0.1f, 0.26f};
            p.bHand = {-0.2f, 0.38f};
            break;
        case Act::Launched: {
            p.head = {-0.12f, 0.86f};
            p.neck = {-0.08f, 0.75f};
            p.fHand = {0.24f, 0.86f};
            p.bHand = {-0.26f, 0.9f};
            p.fElbow = {0.14f, 0.74f};
            p.bElbow = {-0.18f, 0.76f};
            p.fFoot = {0.24f, 0.08f};
            p.fKnee = {0.14f, 0.26f};
            // Tilt by phase, clamped to 0..5, turning counter-clockwise so the figure falls
            // backward. Phase 4 (id 581) tilts 40 degrees.
            static const float kTilt[6] = {25, 45, 65, 70, 40, 80};
            Rotate(p, {0, 0.46f}, kTilt[std::clamp(ph, 0, 5)]);
            Ground(p, 0.12f);
            break;
        }
        case Act::Down:
            p.fHand = {0.1f, 0.5f};
            p.bHand = {-0.14f, 0.56f};
            p.fElbow = {0.04f, 0.62f};
            // 90 degrees counter-clockwise about hip height lays the figure on its back with the
            // head behind the hips.
            Rotate(p, {0, 0.46f}, 90);
            Ground(p);
            break;
        case Act::GetUp:
            p = CrouchPose();
            // The comma operator makes both calls part of the if: only phase 0 leans the crouch
            // back 35 degrees and re-grounds it.
            if (ph == 0) Rotate(p, {0, 0.2f}, 35), Ground(p);
            p.fHand = {0.22f, 0.1f};
            break;
        case Act::Dizzy:
            p.head = {0.06f, 0.88f};
            p.fElbow = {0.08f, 0.6f};
            p.fHand = {0.1f, 0.44f};
            p.bElbow = {-0.06f, 0.6f};
            p.bHand = {-0.06f, 0.44f};
            p.fKnee = {0.12f, 0.22f};
            // Even and odd phases sway 5 degrees either way about the feet, so the feet stay near
            // the floor before Ground.
            Rotate(p, {0, 0}, (ph % 2) ? -5.0f : 5.0f);
            Ground(p);
            break;
        case Act::Dying:
            p.head = {-0.16f, 0.8f};
            p.neck = {-0.1f, 0.7f};
            p.hip = {-0.04f, 0.4f};
            p.fHand = {0.06f, 0.36f};
            p.bHand = {-0.26f, 0.44f};
            p.fElbow = {0.04f, 0.52f};
            p.bElbow = {-0.2f, 0.56f};
            break;
        case Act::Death2:
            // Phase 0 slumps, phase 1 kneels with hands on the floor, phases 2 and 3 fall forward
            // by 55 and 90 degrees.
            if (ph == 0) {
                p.head = {0.1f, 0.8f};
                p.neck = {0.06f, 0.7f};
                p.fHand = {0.12f, 0.44f};
                p.bHand = {-0.02f, 0.42f};
            } else if (ph == 1) {
                p = CrouchPose();
                p.fHand = {0.22f, 0.06f};
                p.bHand = {0.08f, 0.1f};
            } else {
                p.fHand = {0.3f, 0.8f};
                p.bHand = {0.26f, 0.78f};
                Rotate(p, {0, 0.46f}, ph == 2 ? -55.0f : -90.0f);
                Ground(p);
            }
            break;
        case Act::Punch: {
            // Wind-up or recovery: the fist is pulled back near the chest and no lean is applied.
            if (!strike) {
                p.fElbow = {-0.04f, 0.62f};
                p.fHand = {0.06f, 0.7f};
                break;
            }
            // Reach grows 0.06 per strength step: strength 2 gives a hand at x 0.50 and an elbow
            // at 0.275.
            float reach = 0.38f + 0.06f * m.strength;
            float lean = 0.02f * m.strength;
            p.head.x += lean;
            p.neck.x += lean;
            p.fElbow = {reach * 0.55f, 0.75f};
            p.fHand = {reach, 0.76f};
            p.bElbow = {-0.08f, 0.62f};
            p.bHand = {0.02f, 0.68f};
            // Only the strongest punch lunges, with a wider stance and the hip shifted forward.
            if (m.strength == 3) {
                p.fFoot = {0.26f, 0.02f};
                p.fKnee = {0.2f, 0.24f};
                p.bFoot = {-0.24f, 0.02f};
                p.bKnee = {-0.12f, 0.22f};
                p.hip.x += 0.03f;
            }
            break;
        }
        case Act::Kick: {
            p.head.x -= 0.05f;
            p.neck.x -= 0.03f;
            p.bKnee = {-0.04f, 0.24f};
            p.bFoot = {-0.06f, 0.02f};
            // Wind-up or recovery: the front knee is chambered and the foot tucked under it.
            if (!strike) {
                p.fKnee = {0.16f, 0.42f};
                p.fFoot = {0.06f, 0.2f};
                break;
            }
            // Indexed by strength clamped to 1..3, so entry 0 is never read. Strength 3 raises the
            // foot to 0.84 and the knee to 0.3 + 0.84 * 0.35 = 0.594.
            static const float kFootY[4] = {0.3f, 0.3f, 0.52f, 0.84f};
            float fy = kFootY[std::clamp(m.strength, 1, 3)];
            p.fKnee = {0.2f, 0.3f + fy * 0.35f};
            p.fFoot = {0.46f, fy};
            p.fHand = {0.1f, 0.72f};
            break;
        }
        case Act::LowKick:
            p = CrouchPose();
            if (strike) {
                p.fKnee = {0.26f, 0.12f};
                // Strength pushes the foot further out: 0.52, 0.56 and 0.60 for strengths 1..3.
                p.fFoot = {0.48f + 0.04f * m.strength, 0.05f};
                p.head.x -= 0.04f;
            }
            break;
        case Act::Uppercut:
            // The strike raises the fist above head height to 1.08; otherwise the figure crouches
            // as for a rising attack.
            if (strike) {
                p.fElbow = {0.18f, 0.9f};
                p.fHand = {0.2f, 1.08f};
                p.fKnee = {0.2f, 0.4f};
                p.fFoot = {0.16f, 0.18f};
                p.head.x += 0.04f;
            } else {
                p = CrouchPose();
                p.fHand = {0.12f, 0.3f};
            }
            break;
        case Act::AirPunch:
            p = TuckPose();
            if (strike) {
                p.fElbow = {0.24f, 0.62f};
                p.fHand = {0.44f, 0.52f};
            }
            break;
        case Act::AirKick:
            p = TuckPose();
            if (strike) {
                p.fKnee = {0.22f, 0.3f};
                // Strength 3 aims the foot down to 0.06; every other strength kicks out level at
                // 0.2.
                p.fFoot = {0.46f, m.strength == 3 ? 0.06f : 0.2f};
            }
            break;
        case Act::Fireball:
            // Strike pushes both hands forward together; otherwise both hands are drawn back
            // behind the hips.
            if (strike) {
                p.fElbow = {0.2f, 0.68f};
                p.fHand = {0.36f, 0.68f};
                p.bElbow = {0.18f, 0.62f};
                p.bHand = {0.34f, 0.62f};
                p.fFoot = {0.24f, 0.02f};
                p.fKnee = {0.18f, 0.24f};
            } else {
                p.fElbow = {-0.06f, 0.56f};
                p.fHand = {-0.12f, 0.5f};
                p.bElbow = {-0.08f, 0.58f};
                p.bHand = {-0.14f, 0.54f};
            }
            break;
        case Act::SuperPunch:
        case Act::Rush:
            p.fElbow = {0.26f, 0.74f};
            p.fHand = {0.5f, 0.76f};
            p.bElbow = {-0.1f, 0.62f};
            p.bHand = {0.0f, 0.68f};
            p.fFoot = {0.28f, 0.02f};
            p.fKnee = {0.22f, 0.24f};
            p.bFoot = {-0.26f, 0.02f};
            // Leans the whole figure 8 degrees forward about the feet and re-grounds it. The
            // non-strike arm is written after the rotation, so it stays unrotated.
            Rotate(p, {0, 0}, -8);
            Ground(p);
            if (!strike) {
                p.fElbow = {0.1f, 0.6f};
                p.fHand = {0.0f, 0.7f};
            }
            break;
        case Act::SuperKick:
            p.head.x -= 0.06f;
            p.fKnee = {0.22f, 0.6f};
            // The strike raises the foot to head height; otherwise the knee is chambered.
            p.fFoot = strike ? P{0.46f, 0.84f} : P{0.1f, 0.4f};
            p.bFoot = {-0.06f, 0.02f};
            p.bKnee = {-0.04f, 0.24f};
            break;
        case Act::Headbutt:
            // The strike throws the head forward and down; otherwise it is pulled back.
            p.head = strike ? P{0.3f, 0.72f} : P{-0.06f, 0.88f};
            p.neck = strike ? P{0.16f, 0.66f} : P{-0.03f, 0.77f};
            p.fHand = {-0.1f, 0.5f};
            p.bHand = {-0.16f, 0.52f};
            p.fElbow = {-0.02f, 0.56f};
            p.bElbow = {-0.08f, 0.58f};
            break;
        case Act::Dive:
            p.fHand = {0.4f, 0.9f};
            p.fElbow = {0.22f, 0.86f};
            p.bHand = {0.36f, 0.82f};
            p.bElbow = {0.18f, 0.8f};
            // Nearly horizontal, head first, with the arms reaching ahead of the head before the
            // turn.
            Rotate(p, {0, 0.46f}, -80);
            Ground(p);
            break;
        case Act::Elbow:
            p.fElbow = {0.3f, 0.68f};
            p.fHand = {0.16f, 0.74f};
            // Leans further in the strike (16 degrees) than in the wind-up (6 degrees).
            Rotate(p, {0, 0}, strike ? -16.0f : -6.0f);
            Ground(p);
            break;
    }
    return p;
}

// The look of each fighter: colours and proportions.
struct Style {
    // The three floats are fractions of the unit height U in DrawFigure: head radius, limb width
    // and torso width. Aggregate initialisation fills them in declaration order after the four
    // colours.
    Rgba body, legs, skin, accent;
    float headR = 0.1f, limb = 0.075f, torso = 0.17f;
};

// Fighters without a case, GODBURI among them, get the default purple look. DrawFighterSheet never
// draws GODBURI through DrawFigure.
Style StyleOf(int fighter) {
    switch (fighter) {
        case kTolvanboy:
            return {RGB(40, 90, 200), RGB(235, 235, 240), RGB(240, 190, 150), RGB(220, 30, 30)};
        case kNangief:
            return {
                RGB(150, 80, 40), RGB(90, 50, 30), RGB(220, 160, 120), RGB(240, 200, 40), 0.09f, 0.11f, 0.3f};
        case kHonekawa:
            return {RGB(110, 40, 150),
                    RGB(230, 225, 205),
                    RGB(235, 230, 210),
                    RGB(250, 240, 90),
                    0.095f,
                    0.05f,
                    0.12f};
        case kKuribo:
            return {RGB(150, 95, 45),
                    RGB(110, 70, 35),
                    RGB(230, 180, 130),
                    RGB(255, 240, 220),
                    0.19f,
                    0.08f,
                    0.2f};
        case kAlpha:
            return {RGB(200, 40, 50), RGB(60, 40, 40), RGB(245, 200, 165), RGB(250, 210, 60)};
        case kKurofuku:
            return {RGB(35, 35, 45), RGB(25, 25, 30), RGB(230, 190, 160), RGB(240, 240, 240)};
        case kNokonoko:
            return {RGB(40, 150, 60),
                    RGB(230, 200, 60),
                    RGB(200, 230, 120),
                    RGB(250, 250, 250),
                    0.1f,
                    0.085f,
                    0.22f};
        case kContac:
            return {RGB(220, 50, 110),
                    RGB(90, 90, 110),
                    RGB(240, 240, 250),
                    RGB(60, 200, 230),
                    0.08f,
                    0.055f,
                    0.26f};
        default:
            return {RGB(140, 60, 200), RGB(90, 40, 130), RGB(200, 160, 240), RGB(255, 255, 255)};
    }
}

// Draws one fighter figure in a cell; (ox, oy) is the cell's top-left corner on the sheet.
void DrawFigure(Canvas& cv, int fighter, const Pose& pose, const Meaning& m, bool strike, const Box& box,
                float cellSize) {
    // Poses are in height units; everything below converts them to cell pixels through X and Y and
    // draws back to front: shell, back limbs, torso and its marks, head and face, front limbs,
    // then move effects. Canvas coordinates are local to the cell, as the caller sets the origin.
    const Style st = StyleOf(fighter);
    // Unit: the height of the standing body box.
    const Box stand = BodyBox(fighter, 0);
    // Always the pose-0 box, so a figure keeps one size across pose classes: TOLVANBOY gives 190 -
    // 60 = 130 and NANGIEF 250 - 95 = 155.
    const float U = stand.b - stand.t;
    const float cx = (box.l + box.r) * 0.5f, fy = box.b;
    // x is centred on the given box and y is flipped because canvas y grows downward. For
    // TOLVANBOY's standing box, cx is 100 and fy is 190, so the front foot (0.15, 0.02) lands at
    // (119.5, 187.4).
    auto X = [&](P p) { return cx + p.x * U; };
    auto Y = [&](P p) { return fy - p.y * U; };
    // Widths scale with U: TOLVANBOY's default limb fraction 0.075 gives 9.75-pixel limbs.
    const float limbW = st.limb * U, torsoW = st.torso * U, headR = st.headR * U;
    const Rgba outline = RGB(20, 20, 25);
    const Rgba backBody = Shade(st.body, 0.7f), backLegs = Shade(st.legs, 0.7f),
               backSkin = Shade(st.skin, 0.75f);

    // Each segment is drawn twice: 3 pixels wider in the outline colour, then in its own colour on
    // top, leaving a border of about 1.5 pixels.
    auto limb = [&](P a, P b, P c, float w, Rgba col) {
        cv.Line(X(a), Y(a), X(b), Y(b), w + 3, outline);
        cv.Line(X(b), Y(b), X(c), Y(c), w + 3, outline);
        cv.Line(X(a), Y(a), X(b), Y(b), w, col);
        cv.Line(X(b), Y(b), X(c), Y(c), w, col);
    };
    auto fist = [&](P h, Rgba col) {
        cv.FillCircle(X(h), Y(h), limbW * 0.75f + 1.5f, outline);
        cv.FillCircle(X(h), Y(h), limbW * 0.75f, col);
    };
    auto foot = [&](P k, P f, Rgba col) {
        // A short foot pointing forward, perpendicular-ish to the shin.
        float dx = X(f) - X(k), dy = Y(f) - Y(k);
        // The floor of 1 avoids dividing by zero when knee and foot coincide.
        float len = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
        // Perpendicular to the shin, then flipped toward +x so every foot points forward whatever
        // way the leg is turned.
        float fx = -dy / len, fyy = dx / len;
        if (fx < 0) fx = -fx, fyy = -fyy;
        float L = limbW * 1.2f;
        cv.Line(X(f), Y(f), X(f) + fx * L, Y(f) + fyy * L, limbW + 3, outline);
        cv.Line(X(f), Y(f), X(f) + fx * L, Y(f) + fyy * L, limbW, col);
    };
    const P shoulder = pose.neck;
    // The shoulder is placed a little below the neck, toward the hip, so arms start on the torso
    // and not at the head.
    P sh = {shoulder.x * 0.7f + pose.hip.x * 0.3f, shoulder.y * 0.85f + pose.hip.y * 0.15f};

    // Shell or hump behind the body (NOKONOKO).
    if (fighter == kNokonoko) {
        // Centred behind the torso midpoint (0.09 toward -x), so the torso drawn next covers its
        // front.
        P c = {(pose.neck.x + pose.hip.x) * 0.5f - 0.09f, (pose.neck.y + pose.hip.y) * 0.5f};
        cv.FillCircle(X(c), Y(c), 0.2f * U + 2, outline);
        cv.FillCircle(X(c), Y(c), 0.2f * U, RGB(190, 120, 40));
        cv.Ring(X(c), Y(c), 0.12f * U, 3, RGB(120, 70, 20));
    }
    // Back limbs first.
    limb(pose.hip, pose.bKnee, pose.bFoot, limbW, backLegs);
    // The back foot uses a shade of the outline colour instead of the legs colour.
    foot(pose.bKnee, pose.bFoot, Shade(outline, 2.0f));
    limb(sh, pose.bElbow, pose.bHand, limbW * 0.85f, backBody);
    fist(pose.bHand, backSkin);

    // Torso.
    if (fighter == kContac) {
        // A capsule body: two halves of different colours.
        P mid = {(pose.neck.x + pose.hip.x) * 0.5f, (pose.neck.y + pose.hip.y) * 0.5f};
        // The outline stroke is 4 pixels wider than the body stroke, which then fills the neck
        // half in the body colour and the hip half in white.
        cv.Line(X(pose.neck), Y(pose.neck), X(pose.hip), Y(pose.hip), torsoW + 4, outline);
        cv.Line(X(pose.neck), Y(pose.neck), X(mid), Y(mid), torsoW, st.body);
        cv.Line(X(mid), Y(mid), X(pose.hip), Y(pose.hip), torsoW, RGB(245, 245, 245));
    } else {
        cv.Line(X(pose.neck), Y(pose.neck), X(pose.hip), Y(pose.hip), torsoW + 4, outline);
        cv.Line(X(pose.neck), Y(pose.neck), X(pose.hip), Y(pose.hip), torsoW, st.body);
    }
    if (fighter == kTolvanboy || fighter == kAlpha || fighter == kNangief) {
        // Belt.
        P b = {pose.hip.x * 0.8f + pose.neck.x * 0.2f, pose.hip.y * 0.8f + pose.neck.y * 0.2f};
        cv.FillCircle(X(b), Y(b), torsoW * 0.45f, st.accent);
    }
    if (fighter == kKurofuku) {
        P c = {pose.neck.x * 0.8f + pose.hip.x * 0.2f, pose.neck.y * 0.8f + pose.hip.y * 0.2f};
        cv.FillCircle(X(c), Y(c), torsoW * 0.28f, st.accent);
    }
    if (fighter == kHonekawa) {
        // Ribs.
        for (int i = 1; i <= 3; ++i) {
            // Three rib dots at 20%, 40% and 60% of the way from neck to hip, drawn in the legs
            // colour.
            float t = 0.2f * i;
            P c = {pose.neck.x + (pose.hip.x - pose.neck.x) * t,
                   pose.neck.y + (pose.hip.y - pose.neck.y) * t};
            cv.FillCircle(X(c), Y(c), torsoW * 0.3f, st.legs);
        }
    }

    // Head.
    P headC = pose.head;
    float hx = X(headC), hy = Y(headC);
    cv.FillCircle(hx, hy, headR + 2, outline);
    cv.FillCircle(hx, hy, headR, st.skin);
    // Facing right: the eye sits toward +x.
    const float dirx = pose.head.x - pose.neck.x, diry = pose.head.y - pose.neck.y;
    const float dl = std::max(0.001f, std::sqrt(dirx * dirx + diry * diry));
    // Forward direction in picture coordinates: perpendicular to the neck line, toward +x.
    float fwx = diry / dl, fwy = dirx / dl;
    if (fwx < 0) fwx = -fwx, fwy = -fwy;
    // Up in picture coordinates: an upright head gives (0, -1), so adding upy * r moves a mark up
    // the screen by r.
    const float upx = dirx / dl, upy = -diry / dl;
    // Eye point: half a head radius forward and a fifth of a radius up from the head centre.
    float ex = hx + fwx * headR * 0.5f + upx * headR * 0.2f,
          ey = hy + fwy * headR * 0.5f + upy * headR * 0.2f;
    // Per-fighter head marks. Most are placed with the forward and up vectors, but some, such as
    // KUROFUKU's and CONTAC's rectangles, use fixed screen offsets and do not tilt with the head.
    switch (fighter) {
        case kTolvanboy:
            cv.Line(hx - upx * 0 - fwx * headR, hy + upy * headR * 0.45f, hx + fwx * headR,
                    hy + upy * headR * 0.45f, headR * 0.35f, st.accent);
            cv.Line(hx - fwx * headR, hy + upy * headR * 0.45f, hx - fwx * headR * 2.0f,
                    hy + upy * headR * 0.1f + 6, headR * 0.25f, st.accent);
            break;
        case kAlpha:
            cv.FillEllipse(hx - fwx * headR * 0.2f, hy + upy * headR * 0.55f, headR * 1.05f, headR * 0.6f,
                           st.accent);
            cv.Line(hx - fwx * headR, hy, hx - fwx * headR * 2.1f, hy + headR * 1.2f, headR * 0.45f,
                    st.accent);
            break;
        case kNangief:
            cv.FillEllipse(hx + fwx * headR * 0.2f, hy - upy * headR * 0.6f, headR * 0.9f, headR * 0.55f,
                           RGB(120, 50, 20));
            break;
        case kHonekawa:
            cv.FillCircle(ex, ey, headR * 0.3f, outline);
            cv.FillCircle(hx - fwx * headR * 0.05f, ey, headR * 0.25f, outline);
            cv.Line(hx - fwx * headR * 0.8f, hy - upy * headR * 0.3f, hx - fwx * headR * 1.8f,
                    hy - upy * headR * 0.1f + 8, headR * 0.35f, st.body);
            break;
        case kKuribo:
            cv.FillEllipse(hx, hy + upy * headR * 0.4f, headR * 1.15f, headR * 0.55f, st.body);
            cv.FillCircle(ex, ey, headR * 0.2f, RGB(255, 255, 255));
            cv.FillCircle(ex + fwx * 2, ey, headR * 0.1f, outline);
            break;
        case kKurofuku:
            cv.FillRect(hx - headR * 1.1f, hy + upy * headR * 0.55f - headR * 0.18f, hx + headR * 1.2f,
                        hy + upy * headR * 0.55f + headR * 0.18f, st.legs);
            cv.FillRect(hx - headR * 0.7f, hy - headR * 1.35f, hx + headR * 0.7f, hy - headR * 0.4f, st.legs);
            break;
        case kNokonoko:
            cv.FillCircle(ex, ey, headR * 0.22f, RGB(255, 255, 255));
            cv.FillCircle(ex + fwx * 2, ey, headR * 0.11f, outline);
            break;
        case kContac:
            cv.FillRect(hx - headR * 0.2f, hy - headR * 1.6f, hx + headR * 0.2f, hy - headR * 0.8f, outline);
            cv.FillCircle(hx, hy - headR * 1.6f, headR * 0.3f, st.accent);
            break;
        default:
            break;
    }
    // Shared eye dot, at least 1.5 pixels across, for fighters whose head case above did not draw
    // its own eye.
    if (fighter != kHonekawa && fighter != kKuribo && fighter != kNokonoko)
        cv.FillCircle(ex, ey, std::max(1.5f, headR * 0.14f), outline);

    // Front limbs last.
    limb(pose.hip, pose.fKnee, pose.fFoot, limbW, st.legs);
    foot(pose.fKnee, pose.fFoot, outline);
    limb(sh, pose.fElbow, pose.fHand, limbW * 0.9f, st.body);
    fist(pose.fHand, st.skin);

    // Move marks: the striking limb gets a burst, specials an energy ball or aura.
    if (strike && IsAttack(m.act)) {
        P tip = pose.fHand;
        if (m.act == Act::Kick || m.act == Act::LowKick || m.act == Act::AirKick || m.act == Act::SuperKick)
            tip = pose.fFoot;
        if (m.act == Act::Headbutt) tip = pose.head;
        // Eight rays 45 degrees apart, from r out to 1.8r. With TOLVANBOY's U of 130 and strength
        // 2, r is 10.4 pixels and the rays end at about 18.7.
        float r = (0.05f + 0.015f * m.strength) * U;
        for (int i = 0; i < 8; ++i) {
            float a = i * 3.14159265f / 4.0f;
            cv.Line(X(tip) + std::cos(a) * r, Y(tip) + std::sin(a) * r, X(tip) + std::cos(a) * r * 1.8f,
                    Y(tip) + std::sin(a) * r * 1.8f, 3, RGB(255, 250, 180));
        }
        if (m.act == Act::Fireball) {
            // The ball sits 0.2U ahead of the tip: a half-transparent accent disc (alpha 160) with
            // a white core.
            float bx = X(tip) + 0.2f * U, by = Y(tip) - 0.02f * U;
            cv.FillCircle(bx, by, 0.12f * U, Rgba{st.accent.r, st.accent.g, st.accent.b, 160});
            cv.FillCircle(bx, by, 0.07f * U, RGB(255, 255, 255, 220));
        }
        if (m.act == Act::SuperPunch || m.act == Act::SuperKick || m.act == Act::Rush) {
            // Four speed lines behind the body, 0.12U apart starting at neck height, spanning cx -
            // 0.6U to cx - 0.3U.
            for (int i = 0; i < 4; ++i) {
                float y = Y(pose.neck) + i * 0.12f * U;
                cv.Line(cx - 0.6f * U, y, cx - 0.3f * U, y, 3,
                        Rgba{st.accent.r, st.accent.g, st.accent.b, 200});
            }
        }
    }
    // Three stars 120 degrees apart on a flattened ring above the head; each phase turns the ring
    // by another 40 degrees.
    if (m.act == Act::Dizzy) {
        for (int i = 0; i < 3; ++i) {
            float a = (i * 120.0f + m.phase * 40.0f) * 3.14159265f / 180.0f;
            cv.FillCircle(hx + std::cos(a) * headR * 1.4f, hy - headR * 1.3f + std::sin(a) * headR * 0.4f,
                          headR * 0.22f, RGB(255, 230, 40));
        }
    }
    (void)cellSize;
}

// GODBURI: a small round creature on 48 x 48 cells, bobbing through its idle loop.
void DrawGodburi(Canvas& cv, int phase) {
    // Fixed pixel coordinates for a 48-pixel cell. The caller passes the column as the phase, and
    // & 3 keeps the bob index inside kBob.
    static const float kBob[4] = {0, -2, -3, -1};
    // Example: phase 2 lifts the body centre from 30 to 27.
    float cx = 25, cy = 30 + kBob[phase & 3];
    cv.FillEllipse(cx, cy, 17, 15, RGB(20, 20, 25));
    cv.FillEllipse(cx, cy, 15, 13, RGB(140, 60, 200));
    cv.FillEllipse(cx - 3, cy - 5, 6, 4, RGB(190, 130, 240));
    cv.FillCircle(cx + 5, cy - 2, 3.5f, RGB(255, 255, 255));
    cv.FillCircle(cx + 6, cy - 2, 1.8f, RGB(20, 20, 25));
    cv.FillCircle(cx + 12, cy - 1, 3.0f, RGB(255, 255, 255));
    cv.FillCircle(cx + 13, cy - 1, 1.5f, RGB(20, 20, 25));
    cv.Line(cx + 6, cy + 6, cx + 12, cy + 5, 2, RGB(20, 20, 25));
    cv.FillEllipse(cx - 8, cy + 13, 5, 2.5f, RGB(20, 20, 25));
    cv.FillEllipse(cx + 8, cy + 13, 5, 2.5f, RGB(20, 20, 25));
}

}  // namespace

// Counts the rows of kFighters; valid fighter indices for the accessors below are 0 up to this
// count minus one, in FighterIndex order.
int FighterCount() {
    return static_cast<int>(std::size(kFighters));
}
const char* FighterPackName(int f) {
    return kFighters[f].pack;
}
const char* FighterEntryName(int f) {
    return kFighters[f].entry;
}
bool FighterHasTwoSheets(int f) {
    return kFighters[f].twoSheets;
}
int FighterSheetSize(int f) {
    return kFighters[f].sheetSize;
}
int FighterCellSize(int f) {
    return kFighters[f].cell;
}

// Gathers every frame of the fighter that lands on the requested sheet and groups the frames by
// (row, col) cell. For each cell it picks one frame, turns its id into a Meaning and a Pose, and
// draws the figure on the frame's pose-class body box, with an optional id label. GODBURI ignores
// the sheet and draws its bobbing creature in every used cell instead.
Image DrawFighterSheet(int fighter, int sheet, bool frameLabels) {
    const FighterInfo& info = kFighters[fighter];
    Image img(info.sheetSize, info.sheetSize);
    Canvas cv(img);

    // Which frames show each cell of this sheet; a frame's place in its run of consecutive ids
    // tells a wind-up or recovery (first or last) from the strike (any other).
    struct Use {
        int id, pose;
        bool strike;
    };
    std::map<std::pair<int, int>, std::vector<Use>> cells;
    const FrameTable& table = info.frames();
    // Copied so it can be sorted without touching the game's table.
    std::vector<FrameEntry> f(table.entries, table.entries + table.count);
    // After sorting by id, frames with consecutive ids are neighbours, which the run test below
    // depends on.
    std::sort(f.begin(), f.end(), [](const FrameEntry& a, const FrameEntry& b) { return a.id < b.id; });
    const size_t n = f.size();
    for (size_t i = 0; i < n; ++i) {
        // The sheet filter skips a frame but leaves it in f, so runs are judged across all sheets:
        // a frame whose neighbour id lives on another sheet still counts as mid-run.
        if (f[i].sheet != sheet && fighter != kGodburi) continue;
        // A frame is first when the id just below it is absent and last when the id just above it
        // is absent. A repeated id also breaks a run, since its copy differs by zero and not by
        // one.
        bool first = i == 0 || f[i - 1].id != f[i].id - 1;
        bool last = i + 1 == n || f[i + 1].id != f[i].id + 1;
        // The interior of a run, or a lone frame, is the strike. For ids 1000, 1001, 1002, only
        // 1001 strikes; in a run of two, both frames count as wind-up or recovery.
        bool strike = (!first && !last) || (first && last);
        // The map key orders cells by row, then column, and collects every frame reusing a cell,
        // in ascending id order, so each cell is drawn once.
        cells[{f[i].row, f[i].col}].push_back({f[i].id, f[i].pose, strike});
    }
    const int cs = info.cell;
    for (const auto& [rc, uses] : cells) {
        const int row = rc.first, col = rc.second;
        // Cells leave their first pixel row and column empty.
        cv.SetClip(cs * col + 1, cs * row + 1, cs * col + cs, cs * row + cs);
        // Makes drawing coordinates local to the cell, which DrawFigure, DrawGodburi and the label
        // all assume.
        cv.SetOrigin(static_cast<float>(cs * col), static_cast<float>(cs * row));
        if (fighter == kGodburi) {
            // The column serves as the bob phase, so the cells across a row form the idle loop.
            DrawGodburi(cv, col);
            continue;
        }
        // The shared movement frames speak for a cell before any attack reusing it; among
        // attack frames a strike speaks before a wind-up.
        const Use* pick = &uses.front();
        for (const Use& u : uses) {
            if (u.id < 1000) {
                pick = &u;
                break;
            }
        }
        if (pick->id >= 1000) {
            for (const Use& u : uses)
                if (u.strike) {
                    pick = &u;
                    break;
                }
        }
        Meaning m = MeaningOf(fighter, pick->id);
        // Non-attack acts are always drawn as strike; PoseFor ignores the flag for them and
        // DrawFigure adds effects only to attacks.
        bool strike = pick->strike || !IsAttack(m.act);
        Pose pose = PoseFor(m, strike);
        // The box of the chosen frame's pose class places the figure, while its size still comes
        // from the pose-0 box inside DrawFigure.
        DrawFigure(cv, fighter, pose, m, strike, BodyBox(fighter, pick->pose), static_cast<float>(cs));
        if (frameLabels) {
            // For example, "1021 PUNCH" for the middle frame of a medium punch run.
            std::string label = std::to_string(pick->id) + " " + ActTag(m.act);
            // Written at cell-local (4, 4), inside the clip and on top of the figure.
            cv.OutlinedText(4, 4, label, 2, RGB(255, 255, 255), RGB(0, 0, 0));
        }
    }
    return img;
}

}  // namespace standin
