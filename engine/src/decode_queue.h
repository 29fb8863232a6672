// The loads' heavy work on worker threads: a texture read queues its decode, a sound read the
// conversion of its samples to the mixer's format, and the game goes on reading the rest of
// its packs meanwhile. The next frame starts only once every queued job is done and handed
// over (Finish, on the main thread), so that no frame of play ever decodes an image or waits
// for one; whatever needs a result sooner waits for that job alone (Wait).
//
// Finish hands each job over as soon as its own work is done, in the order of Add, and while
// it runs the workers keep at most one job each ahead of the job it hands over next: what a
// job's work made (a sheet's decoded pixels) is taken over and let go of while the jobs after
// it are still being done, so that only a few results are ever waiting at once.
//
// The workers are a fixed set, started with the first job and joined when the queue goes
// (the process's queue: when the engine is unloaded); an idle one waits for work. They are
// SDL's threads, so that the per-thread state SDL and its libraries keep for a thread that
// touched them (the error message, at least) is freed when the thread ends.
//
// Every job ends, whatever its work throws: the work then counts as failed and its hand-over
// is told why; a hand-over that throws does not stop the others.
//
// A hand-over may call Add, Wait and Finish. Wait and Finish then hand over what they would
// otherwise, but for the hand-overs already under way, and a job is only let go of once no
// hand-over is running: none is ever freed while its work or its hand-over runs.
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

    // Starts one worker thread running `serve(queue)`; null when it cannot (SDL's error set).
    using StartThread = std::function<SDL_Thread*(int (*serve)(void*), void* queue)>;

    // The process's one queue.
    static DecodeQueue& Main();

    // `start` makes the worker threads: SDL's, unless a test says otherwise.
    explicit DecodeQueue(unsigned workers = DefaultWorkers(), StartThread start = SdlThreads());
    ~DecodeQueue();  // finishes what is queued, then stops and joins the workers
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Queues a job for the next idle worker (the main thread does it in Wait or Finish when
    // no worker could be started: a start is tried again with the next Add or Finish).
    // Returns its ticket (never 0). Throws only before anything is queued.
    uint64_t Add(Work work, HandOver handOver);
    // Hands over every job queued before the call, in the order of Add, each as soon as its
    // work is done (doing here the work no worker has taken): but those handed over already
    // or being handed over now. A job queued meanwhile by a hand-over waits for the next
    // Finish. Nothing to do when nothing is queued.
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
    // SDL_CreateThread.
    static StartThread SdlThreads();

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
        bool handed = false;  // main thread only: its hand-over has begun
    };
    // Starts the workers still missing; those that cannot be started leave their jobs to the
    // main thread.
    void StartWorkers();
    // The next queued job for a worker to run; null when the queue stops.
    Job* Take();
    void Run(Job* job);
    void HandOverJob(Job* job);
    // Lets go of the jobs handed over at the front, unless a hand-over or a Finish is under way.
    void Prune();
    static int Serve(void* queue);  // a worker thread
    Job* Find(uint64_t ticket) const;

    const unsigned m_MaxWorkers;
    const StartThread m_Start;
    mutable std::mutex m_Mutex;        // guards the jobs' states, m_Jobs, m_Next, m_Ahead, m_Stopping
    std::condition_variable m_Queued;  // a job was queued, the workers may take more, or the queue stops
    std::condition_variable m_Ran;     // a job's work ran
    // The jobs not yet let go of: a job's address never changes while it is kept. The list
    // itself changes on the main thread only, under the mutex.
    std::vector<std::unique_ptr<Job>> m_Jobs;
    size_t m_Next = 0;  // no job before it is still queued
    // While Finish runs: the workers take no job at or past this index (the job it hands over
    // next, plus one a worker). Otherwise no limit.
    size_t m_Ahead = SIZE_MAX;
    bool m_Stopping = false;
    std::vector<SDL_Thread*> m_Workers;  // main thread only
    bool m_SaidNoWorker = false;         // a worker that could not be started is named once
    uint64_t m_First = 1;                // the ticket of m_Jobs[0]
    // Calls under way that need every kept job to stay in its place: the hand-overs running
    // now (one may run inside another) and Finish's loop over the tickets.
    int m_Keeping = 0;
};

}  // namespace velmaron
