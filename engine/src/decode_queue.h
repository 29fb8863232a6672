// The loads' heavy work on worker threads: a texture read queues its decode, a sound read the
// conversion of its samples to the mixer's format, and the game goes on reading the rest of
// its packs meanwhile. The next frame starts only once every queued job is done and handed
// over (Finish, on the main thread), so that no frame of play ever decodes an image or waits
// for one; whatever needs a result sooner waits for that job alone (Wait).
//
// The workers are a fixed set, started with the first job and joined when the queue goes
// (the process's queue: when the engine is unloaded); an idle one waits for work. They are
// SDL's threads, so that the per-thread state SDL and its libraries keep for a thread that
// touched them (the error message, at least) is freed when the thread ends.
//
// Every job ends, whatever its work throws: the work then counts as failed and its hand-over
// is told why; a hand-over that throws does not stop the others.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Thread;

namespace velmaron {

class DecodeQueue {
public:
    // Runs on a worker thread, or on the main thread when it gets there first; it touches
    // nothing but what it was given.
    using Work = std::function<void()>;
    // Runs on the main thread once the work is done: takes over its result. `failure` is null
    // when the work ran to its end, otherwise why it did not (what it threw).
    using HandOver = std::function<void(const char* failure)>;

    // The process's one queue.
    static DecodeQueue& Main();

    explicit DecodeQueue(unsigned workers = DefaultWorkers());
    ~DecodeQueue();  // finishes what is queued, then stops and joins the workers
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Queues a job for the next idle worker (the main thread does it in Wait or Finish when
    // no worker could be started). Returns its ticket (never 0). Throws only before anything
    // is queued.
    uint64_t Add(Work work, HandOver handOver);
    // Does the work no worker has taken yet, waits for the workers' jobs, and hands every job
    // over in the order of Add (but those Wait has handed over already). Nothing to do when
    // nothing is queued.
    void Finish();
    // Hands over the one job now, doing its work here if no worker has taken it; the others
    // go on.
    void Wait(uint64_t ticket);
    // Whether the job of `ticket` is still to be handed over.
    bool Pending(uint64_t ticket) const;
    bool Empty() const { return m_Jobs.empty(); }
    // The worker threads running now.
    unsigned Workers() const { return static_cast<unsigned>(m_Workers.size()); }

    // One worker per core, at most eight.
    static unsigned DefaultWorkers();

private:
    enum class State { Queued, Running, Ran };
    struct Job {
        Work work;
        HandOver handOver;
        State state = State::Queued;  // guarded by m_Mutex
        // Why the work failed: null when it ran to its end. Points at `thrown` or at a fixed
        // text. Written by the thread that ran it, read after it ran.
        const char* failure = nullptr;
        std::string thrown;
        bool handed = false;  // main thread only
    };
    // Who takes a job: a worker waits for one; the main thread takes what is there.
    enum class Taker { Worker, MainThread };

    // Starts the workers still missing; those that cannot be started leave their jobs to the
    // main thread.
    void StartWorkers();
    // The next queued job for the caller to run; null when none is left (a worker: when the
    // queue stops).
    Job* Take(Taker taker);
    void Run(Job* job);
    void HandOverJob(Job* job);
    static int Serve(void* queue);  // a worker thread
    Job* Find(uint64_t ticket) const;

    const unsigned m_MaxWorkers;
    mutable std::mutex m_Mutex;        // guards the jobs' states, m_Next, m_Unran and m_Stopping
    std::condition_variable m_Queued;  // a job was queued, or the queue stops
    std::condition_variable m_Ran;     // a job's work ran
    // The jobs since the last Finish: a job's address never changes while it is queued. The
    // list itself changes on the main thread only, under the mutex.
    std::vector<std::unique_ptr<Job>> m_Jobs;
    size_t m_Next = 0;   // no job before it is still queued
    size_t m_Unran = 0;  // jobs whose work has not run to its end yet
    bool m_Stopping = false;
    std::vector<SDL_Thread*> m_Workers;  // main thread only
    bool m_SaidNoWorker = false;         // a worker that could not be started is named once
    uint64_t m_First = 1;                // the ticket of m_Jobs[0]
    bool m_Handing = false;              // Finish is handing jobs over
};

}  // namespace velmaron
