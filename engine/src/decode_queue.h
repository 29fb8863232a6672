// The loads' heavy work on worker threads: a texture read queues its decode, a sound read the
// conversion of its samples to the mixer's format, and the game goes on reading the rest of
// its packs meanwhile. The next frame starts only once every queued job is done and handed
// over (Finish, on the main thread), so that no frame of play ever decodes an image or waits
// for one; whatever needs a result sooner waits for that job alone (Wait).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmaron {

class DecodeQueue {
public:
    // Runs on a worker thread, or on the main thread when it gets there first; it touches
    // nothing but what it was given.
    using Work = std::function<void()>;
    // Runs on the main thread once the work is done: takes over its result.
    using Done = std::function<void()>;

    // The process's one queue.
    static DecodeQueue& Main();

    explicit DecodeQueue(unsigned workers = DefaultWorkers());
    ~DecodeQueue();  // finishes what is queued
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Queues a job; a worker starts on it at once. Returns its ticket (never 0).
    uint64_t Add(Work work, Done done);
    // Does the work no worker has taken yet, waits for the workers, and hands every job over
    // in the order of Add (but those Wait has handed over already). Nothing to do when
    // nothing is queued.
    void Finish();
    // Hands over the one job now, doing its work here if no worker has taken it; the others
    // go on.
    void Wait(uint64_t ticket);
    // Whether the job of `ticket` is still to be handed over.
    bool Pending(uint64_t ticket) const;
    bool Empty() const { return m_Jobs.empty(); }

    // One worker per core, at most eight.
    static unsigned DefaultWorkers();

private:
    enum class State { Queued, Running, Done };
    struct Job {
        Work work;
        Done done;
        State state = State::Queued;  // guarded by m_Mutex
        bool handed = false;          // main thread only
    };

    // Takes the next queued job for the caller to run; null when none is left, and then a
    // worker stops.
    Job* Take(bool worker);
    void Run(Job* job);
    void Serve();  // a worker thread
    Job* Find(uint64_t ticket) const;

    const unsigned m_MaxWorkers;
    mutable std::mutex m_Mutex;  // guards the jobs' states, m_Next and m_Running
    std::condition_variable m_Finished;
    // The jobs since the last Finish: a job's address never changes while it is queued. The
    // list itself changes on the main thread only, under the mutex.
    std::vector<std::unique_ptr<Job>> m_Jobs;
    size_t m_Next = 0;  // no job before it is still queued
    unsigned m_Running = 0;
    std::vector<std::thread> m_Threads;  // started since the last Finish; main thread only
    uint64_t m_First = 1;                // the ticket of m_Jobs[0]
    bool m_Handing = false;              // Finish is handing jobs over
};

}  // namespace velmaron
