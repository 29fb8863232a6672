// Named mutexes, process-local. Every create or open gives a handle of its own; the object
// lives while a handle to it is open.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "compat/win32.h"

namespace {

// State of one mutex, shared by every handle opened on it. Its own lock guards owner and
// recursion, and released is notified when recursion falls to zero; handles is changed only under
// the registry lock.
struct MutexObject {
    std::string name;  // empty for an unnamed mutex
    int handles = 0;
    std::mutex lock;
    std::condition_variable released;
    std::thread::id owner;
    // Zero means unowned, and owner is meaningful only while this is above zero. A thread that
    // waits twice on the same mutex holds it at 2 and must release twice before another thread can
    // take it.
    int recursion = 0;
};

// Each create or open allocates one of these and its address is the HANDLE, so two handles on one
// name are distinct pointers to the same object.
struct MutexHandle {
    MutexObject* object;
};

struct Registry {
    std::mutex lock;
    std::map<std::string, MutexObject*> byName;
    std::set<MutexHandle*> handles;
};

Registry& Reg() {
    // Allocated once and never destroyed, so calls made while other statics are being torn down
    // still find it.
    static Registry* registry = new Registry;
    return *registry;
}

// Must be called with the registry locked.
HANDLE NewHandleLocked(Registry& r, MutexObject* object) {
    auto* h = new MutexHandle{object};
    ++object->handles;
    r.handles.insert(h);
    return h;
}

MutexObject* ObjectOf(HANDLE handle) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.handles.find(static_cast<MutexHandle*>(handle));
    return it == r.handles.end() ? nullptr : (*it)->object;
}

// Called with m.lock held, as the condition-variable predicate, so it takes ownership as a side
// effect exactly when it returns true.
bool TryAcquire(MutexObject& m, std::thread::id self) {
    if (m.recursion == 0) {
        m.owner = self;
        m.recursion = 1;
        return true;
    }
    if (m.owner == self) {
        ++m.recursion;
        return true;
    }
    return false;
}

}  // namespace

extern "C" {

HANDLE CreateMutexA(void* attributes, BOOL initialOwner, const char* name) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> guard(r.lock);
    std::string key = name ? name : "";
    if (!key.empty()) {
        // An existing mutex is opened; the initial ownership is then ignored.
        auto it = r.byName.find(key);
        if (it != r.byName.end()) return NewHandleLocked(r, it->second);
    }
    auto* object = new MutexObject;
    object->name = key;
    if (initialOwner) {
        object->owner = std::this_thread::get_id();
        object->recursion = 1;
    }
    // Unnamed objects stay out of byName and are reachable only through their handles.
    if (!key.empty()) r.byName[key] = object;
    return NewHandleLocked(r, object);
}

HANDLE OpenMutexA(DWORD access, BOOL inherit, const char* name) {
    if (!name || !*name) return nullptr;
    Registry& r = Reg();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return nullptr;
    return NewHandleLocked(r, it->second);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    MutexObject* m = ObjectOf(handle);
    if (!m) return WAIT_FAILED;
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(m->lock);
    // The predicate is checked before any wait, so a timeout of 0 acts as a try-lock: WAIT_TIMEOUT
    // at once if another thread owns the mutex.
    if (milliseconds == INFINITE) {
        m->released.wait(lock, [&] { return TryAcquire(*m, self); });
        return WAIT_OBJECT_0;
    }
    bool got = m->released.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                    [&] { return TryAcquire(*m, self); });
    return got ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL ReleaseMutex(HANDLE handle) {
    MutexObject* m = ObjectOf(handle);
    if (!m) return FALSE;
    std::lock_guard<std::mutex> lock(m->lock);
    if (m->recursion == 0 || m->owner != std::this_thread::get_id()) return FALSE;
    if (--m->recursion == 0) {
        m->owner = std::thread::id();
        // Each woken waiter rechecks through TryAcquire, and only one of them can take ownership,
        // so a single wake is enough.
        m->released.notify_one();
    }
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.handles.find(static_cast<MutexHandle*>(handle));
    if (it == r.handles.end()) return FALSE;
    MutexHandle* h = *it;
    r.handles.erase(it);
    MutexObject* object = h->object;
    delete h;
    if (--object->handles == 0) {
        // Dropping the name means a later CreateMutexA with it builds a fresh object instead of
        // reopening this one.
        if (!object->name.empty()) r.byName.erase(object->name);
        delete object;
    }
    return TRUE;
}

}  // extern "C"
