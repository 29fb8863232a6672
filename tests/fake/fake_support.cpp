// Test support: scratch folders holding Data/Velmaron.so, and the fixture that runs the
// game's static initializer and finalizer around a test.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "fake_engine.h"
#include "framework/AnimationBase.h"
#include "framework/InputManager.h"
#include "framework/Random.h"
#include "platform/Application.h"

namespace fs = std::filesystem;

namespace fake {

// Delegates with the engine path from TOLVAN_FAKE_ENGINE_PATH, so Data/Velmaron.so points at the
// fake engine.
ScratchDir::ScratchDir() : ScratchDir(std::string(TOLVAN_FAKE_ENGINE_PATH)) {}

// mkdtemp needs a writable, null-terminated copy of the XXXXXX pattern. The working directory
// changes last, so a failure earlier leaves it unchanged; an empty engine path creates no symlink.
ScratchDir::ScratchDir(const std::string& engine) {
    m_previous = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "tolvan-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    m_path = buffer.data();
    fs::create_directories(fs::path(m_path) / "Data");
    if (!engine.empty()) fs::create_symlink(engine, fs::path(m_path) / "Data" / "Velmaron.so");
    fs::current_path(m_path);
}

// Restores the previous working directory before deleting the folder; errors go into error codes
// so the destructor never throws.
ScratchDir::~ScratchDir() {
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
    fs::remove_all(m_path, ignored);
}

// Creates missing parent folders and truncates any existing file.
void ScratchDir::WriteFile(const std::string& relative, const std::string& bytes) const {
    const fs::path path = fs::path(m_path) / relative;
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as an empty string.
std::string ScratchDir::ReadFile(const std::string& relative) const {
    std::ifstream in(fs::path(m_path) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Uses symlink_status, so a dangling symlink still counts as existing.
bool ScratchDir::Exists(const std::string& relative) const {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(fs::path(m_path) / relative, ignored));
}

void ScratchDir::Remove(const std::string& relative) const {
    std::error_code ignored;
    fs::remove(fs::path(m_path) / relative, ignored);
}

// Deletes each texture slot, then the manager, and nulls both, so a second call does nothing.
void FreeTextureTable() {
    if (!g_pTextureManager) return;
    for (CDoubleTexture*& slot : g_pTextureManager->m_pTextures) {
        delete slot;
        slot = nullptr;
    }
    delete g_pTextureManager;
    g_pTextureManager = nullptr;
}

// Recorder, random seed, latches, message queue and virtual clock are all reset, and the message
// box recorder installed, before the game's static initializer runs.
GameFixture::GameFixture() {
    Reset();
    RandomSeed();
    ResetMenuLatches();
    ResetButtonConfigNote();
    CompatResetMessageQueue();
    CompatSetVirtualClock(TRUE, 0);
    InstallMessageBoxRecorder();
    WinMainStaticInit();
}

// Runs the finalizer first, then frees the input manager and undoes the setup steps.
GameFixture::~GameFixture() {
    WinMainStaticExit();
    delete g_pInputManager;
    g_pInputManager = nullptr;
    RemoveMessageBoxRecorder();
    CompatSetVirtualClock(FALSE, 0);
    CompatResetMessageQueue();
}

}  // namespace fake
