// The worker threads that do the loads' heavy work between a read and the next frame.
#include "decode_queue.h"

#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <exception>
#include <new>
#include <thread>

#include "engine.h"

namespace velmaron {

DecodeQueue& DecodeQueue::Main() {
    // Destroyed when the engine is unloaded: no worker outlives the library's code.
    static DecodeQueue queue;
    return queue;
}

unsigned DecodeQueue::DefaultWorkers() {
    // The cores this process may run on (taskset and the like), else all the machine has.
    cpu_set_t set;
    CPU_ZERO(&set);
    const int allowed = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    const unsigned cores = allowed > 0 ? static_cast<unsigned>(allowed) : std::thread::hardware_concurrency();
    return std::clamp(cores, 1u, 8u);
}

DecodeQueue::DecodeQueue(unsigned workers) : m_MaxWorkers(std::max(workers, 1u)) {
    m_Workers.reserve(m_MaxWorkers);  // so that starting one never throws
}

DecodeQueue::~DecodeQueue() {
    while (!Empty()) Finish();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
        m_Queued.notify_all();
    }
    for (SDL_Thread* worker : m_Workers) SDL_WaitThread(worker, nullptr);
}

uint64_t DecodeQueue::Add(Work work, HandOver handOver) {
    auto job = std::make_unique<Job>();
    job->work = std::move(work);
    job->handOver = std::move(handOver);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Jobs.push_back(std::move(job));
        ++m_Unran;
        m_Queued.notify_one();
    }
    StartWorkers();
    return m_First + m_Jobs.size() - 1;
}

void DecodeQueue::StartWorkers() {
    while (m_Workers.size() < m_MaxWorkers) {
        SDL_Thread* worker = SDL_CreateThread(&DecodeQueue::Serve, "decode", this);
        if (!worker) {
            // Tried again with the next job; until then the main thread does the work.
            if (!m_SaidNoWorker)
                LogNote("loads: %u of %u worker threads (%s)", Workers(), m_MaxWorkers, SDL_GetError());
            m_SaidNoWorker = true;
            return;
        }
        m_Workers.push_back(worker);
    }
}

DecodeQueue::Job* DecodeQueue::Take(Taker taker) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        while (m_Next < m_Jobs.size() && m_Jobs[m_Next]->state != State::Queued) ++m_Next;
        if (m_Next < m_Jobs.size()) {
            Job* job = m_Jobs[m_Next++].get();
            job->state = State::Running;
            return job;
        }
        if (taker == Taker::MainThread || m_Stopping) return nullptr;
        m_Queued.wait(lock);
    }
}

void DecodeQueue::Run(Job* job) {
    const char* failure = nullptr;
    try {
        job->work();
    } catch (const std::bad_alloc&) {
        failure = "out of memory";
    } catch (const std::exception& e) {
        failure = "failed";
        try {
            job->thrown = e.what();
            failure = job->thrown.c_str();
        } catch (...) {
        }
    } catch (...) {
        failure = "failed";
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    job->failure = failure;
    job->state = State::Ran;
    --m_Unran;
    m_Ran.notify_all();
}

void DecodeQueue::HandOverJob(Job* job) {
    job->handed = true;
    try {
        if (job->handOver) job->handOver(job->failure);
    } catch (const std::exception& e) {
        LogNote("loads: a result could not be taken over: %s", e.what());
    } catch (...) {
        LogNote("loads: a result could not be taken over");
    }
}

int DecodeQueue::Serve(void* queue) {
    auto* self = static_cast<DecodeQueue*>(queue);
    while (Job* job = self->Take(Taker::Worker)) self->Run(job);
    return 0;
}

DecodeQueue::Job* DecodeQueue::Find(uint64_t ticket) const {
    if (ticket < m_First || ticket - m_First >= m_Jobs.size()) return nullptr;
    return m_Jobs[ticket - m_First].get();
}

bool DecodeQueue::Pending(uint64_t ticket) const {
    const Job* job = Find(ticket);
    return job && !job->handed;
}

void DecodeQueue::Wait(uint64_t ticket) {
    Job* job = Find(ticket);
    if (!job || job->handed) return;
    bool mine = false;
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (job->state == State::Queued) {
            job->state = State::Running;
            mine = true;
        } else {
            m_Ran.wait(lock, [job] { return job->state == State::Ran; });
        }
    }
    if (mine) Run(job);
    HandOverJob(job);
}

void DecodeQueue::Finish() {
    if (Empty() || m_Handing) return;  // from a job's hand-over: the Finish under way hands it over
    while (Job* job = Take(Taker::MainThread)) Run(job);
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Ran.wait(lock, [this] { return m_Unran == 0; });
    }
    // Every job has run; each is handed over in turn while the others can still be found. A
    // job queued by a hand-over waits for the next Finish.
    const size_t count = m_Jobs.size();
    m_Handing = true;
    for (size_t i = 0; i < count; ++i) {
        Job* job = m_Jobs[i].get();
        if (!job->handed) HandOverJob(job);
    }
    m_Handing = false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Jobs.erase(m_Jobs.begin(), m_Jobs.begin() + static_cast<std::ptrdiff_t>(count));
    m_Next -= count;  // every job before count ran, so m_Next is past them
    m_First += count;
}

}  // namespace velmaron
