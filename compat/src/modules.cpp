// LoadLibraryA and friends on dlopen: "Data\Name.dll" loads "Data/Name.so" from the game's
// engine folder.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "compat/folders.h"
#include "compat/win32.h"

namespace {

std::string SharedObjectPath(const char* fileName) {
    std::string path(fileName);
    constexpr size_t kSuffix = 4;  // ".dll"
    if (path.size() >= kSuffix) {
        std::string suffix = path.substr(path.size() - kSuffix);
        std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
        if (suffix == ".dll") path.replace(path.size() - kSuffix, kSuffix, ".so");
    }
    path = CompatFilePath(CompatFile::Library, path);  // '\' parts the name as '/' does
    // A relative path (no folders chosen) is made absolute: the loader remembers libraries by the name they
    // were opened under, so "Data/X.so" from another folder must not find the old one.
    if (path.find('/') != std::string::npos && path[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
    }
    return path;
}

}  // namespace

extern "C" {

HMODULE LoadLibraryA(const char* fileName) {
    if (!fileName || !*fileName) return nullptr;
    const std::string path = SharedObjectPath(fileName);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        std::fprintf(stderr, "LoadLibraryA: %s: %s\n", path.c_str(), error ? error : "not loaded");
        return nullptr;
    }
    return static_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, const char* procName) {
    if (!module || !procName) return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, procName));
}

BOOL FreeLibrary(HMODULE module) {
    if (!module) return FALSE;
    return dlclose(module) == 0 ? TRUE : FALSE;
}

}  // extern "C"
