// Process entry: the static initializer, the main entry and the static finalizer, in order.
#include "platform/Application.h"

namespace {
// The program's instance handle: only its identity matters to the engine.
char g_InstanceTag;
}  // namespace

int main() {
    WinMainStaticInit();
    const int result = WinMain(reinterpret_cast<HINSTANCE>(&g_InstanceTag), nullptr, "", 1);
    WinMainStaticExit();
    return result;
}
