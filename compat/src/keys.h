// Key state shared by GetAsyncKeyState and the message queue.
#pragma once

namespace compat {

// True while the virtual key is down; unlike GetAsyncKeyState it leaves the press bit alone.
bool IsKeyHeld(int virtualKey);

}  // namespace compat
