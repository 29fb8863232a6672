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

DecodeQueue::StartThread DecodeQueue::SdlThreads() {
    return [](int (*serve)(void*), void* queue) { return SDL_CreateThread(serve, "decode", queue); };
}

DecodeQueue::DecodeQueue(unsigned workers, StartThread start)
    : m_MaxWorkers(std::max(workers, 1u)), m_Start(std::move(start)) {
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
        m_Queued.notify_one();
    }
    StartWorkers();
    return m_First + m_Jobs.size() - 1;
}

void DecodeQueue::StartWorkers() {
    while (m_Workers.size() < m_MaxWorkers) {
        SDL_Thread* worker = m_Start ? m_Start(&DecodeQueue::Serve, this) : nullptr;
        if (!worker) {
            // Tried again with the next Add or Finish; until then the main thread does the work.
            if (!m_SaidNoWorker)
                LogNote("loads: %u of %u worker threads (%s)", Workers(), m_MaxWorkers, SDL_GetError());
            m_SaidNoWorker = true;
            return;
        }
        m_Workers.push_back(worker);
    }
}

DecodeQueue::Job* DecodeQueue::Take() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        while (m_Next < m_Jobs.size() && m_Jobs[m_Next]->state != State::Queued) ++m_Next;
        if (m_Stopping) return nullptr;
        if (m_Next < m_Jobs.size() && m_Next < m_Ahead) {
            Job* job = m_Jobs[m_Next++].get();
            job->state = State::Running;
            return job;
        }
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
    m_Ran.notify_all();
}

void DecodeQueue::HandOverJob(Job* job) {
    job->handed = true;
    ++m_Keeping;
    try {
        if (job->handOver) job->handOver(job->failure);
    } catch (const std::exception& e) {
        LogNote("loads: a result could not be taken over: %s", e.what());
    } catch (...) {
        LogNote("loads: a result could not be taken over");
    }
    --m_Keeping;
}

void DecodeQueue::Prune() {
    // A hand-over further up the stack may still be running its own job, or a Finish looping
    // over the jobs by ticket: the outermost call lets go of them.
    if (m_Keeping > 0) return;
    size_t handed = 0;
    while (handed < m_Jobs.size() && m_Jobs[handed]->handed) ++handed;
    if (handed == 0) return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Jobs.erase(m_Jobs.begin(), m_Jobs.begin() + static_cast<std::ptrdiff_t>(handed));
    m_Next = m_Next > handed ? m_Next - handed : 0;
    m_First += handed;
}

int DecodeQueue::Serve(void* queue) {
    auto* self = static_cast<DecodeQueue*>(queue);
    while (Job* job = self->Take()) self->Run(job);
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
    Prune();
}

void DecodeQueue::Finish() {
    if (m_Jobs.empty()) return;
    // The jobs queued so far. None is let go of before the loop ends, so m_First stays.
    const uint64_t end = m_First + m_Jobs.size();
    size_t outer = SIZE_MAX;  // the limit of a Finish whose hand-over this runs in
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        outer = m_Ahead;
    }
    for (uint64_t ticket = m_First; ticket < end; ++ticket) {
        {
            // The workers keep to one job each ahead of this one.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Ahead = static_cast<size_t>(ticket - m_First) + 1 + m_MaxWorkers;
            m_Queued.notify_all();
        }
        if (ticket == m_First) StartWorkers();  // those that could not be started before
        ++m_Keeping;
        Wait(ticket);
        --m_Keeping;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Ahead = outer;
        m_Queued.notify_all();
    }
    Prune();
}

}  // namespace velmaron
