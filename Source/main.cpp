// Process entry: the command line, the game's folders, then the static initializer, the main
// entry and the static finalizer, in order.
#include <cstdio>
#include <cstring>
#include <string>

#include "compat/folders.h"
#include "platform/Application.h"

namespace {

// The program's instance handle: only its identity matters to the engine.
char g_InstanceTag;

const char kName[] = "TOLVAN -THE IRON LANTERN ROAD-";

// WinMain's answer when the engine finds the lock held: the exit code of a second start.
constexpr int kAlreadyRunning = -2;
// WinMain's answer when a set-up step failed, and the exit code of any error that ended the
// game: whatever the last message taken held, a game stopped on an error never leaves as a quit.
constexpr int kStoppedOnError = -1;

// Whether the engine's error object holds a message: a report ended the game.
bool StoppedOnError() {
    return g_pError && VELMARON(ErrorIsString)(g_pError->m_Handle);
}

void PrintHelp() {
    std::fputs("Usage: tolvan [--help | --version]\n", stdout);
    std::fputs(kName, stdout);
    std::fputs(
        ": a side-view action fighting game.\n"
        "\n"
        "Options:\n"
        "  --help     print this help and exit\n"
        "  --version  print the name and the version and exit\n"
        "\n",
        stdout);
    std::fputs(CompatFoldersHelp().c_str(), stdout);
}

// 0: play; otherwise the exit code, with the answer printed: 0 for --help and --version, 2 for
// anything else.
int ReadCommandLine(int argc, char** argv, bool* play) {
    *play = argc <= 1;
    if (argc <= 1) return 0;
    const std::string first = argv[1];
    if (argc == 2 && first == "--version") {
        std::fputs(kName, stdout);
        std::fputs(" " TOLVAN_VERSION "\n", stdout);
        return 0;
    }
    if (argc == 2 && first == "--help") {
        PrintHelp();
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0) continue;
        std::fputs("tolvan: unknown argument '", stderr);
        std::fputs(arg, stderr);
        std::fputs("'\nTry 'tolvan --help'.\n", stderr);
        return 2;
    }
    std::fputs("tolvan: --help and --version are given alone\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool play = false;
    const int answered = ReadCommandLine(argc, argv, &play);
    if (!play) return answered;

    std::string problem;
    if (!CompatChooseFolders(&problem)) {
        CompatStartupError("エラー", problem);
        return 1;
    }
    // The lock before anything else: a second start leaves the running game's files alone, and
    // a folder that cannot be written stops the game before it plays without saving.
    switch (CompatHoldPlayerLock(&problem)) {
        case CompatLock::Held:
            break;
        case CompatLock::Refused:
            CompatStartupError("エラー", "すでに同じプログラムが実行されています。\n" + problem);
            return kAlreadyRunning;
        case CompatLock::Failed:
            CompatStartupError("エラー", problem);
            return 1;
    }

    WinMainStaticInit();
    int result = WinMain(reinterpret_cast<HINSTANCE>(&g_InstanceTag), nullptr, "", 1);
    if (StoppedOnError()) result = kStoppedOnError;
    WinMainStaticExit();
    return result;
}
