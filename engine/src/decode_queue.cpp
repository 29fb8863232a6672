// The worker threads that do the loads' heavy work between a read and the next frame.
#include "decode_queue.h"

#include <algorithm>
#include <system_error>

namespace velmaron {

DecodeQueue& DecodeQueue::Main() {
    // Destroyed when the engine is unloaded: no worker outlives the library's code.
    static DecodeQueue queue;
    return queue;
}

unsigned DecodeQueue::DefaultWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores, 1u, 8u);
}

DecodeQueue::DecodeQueue(unsigned workers) : m_MaxWorkers(std::max(workers, 1u)) {}

DecodeQueue::~DecodeQueue() {
    while (!Empty()) Finish();
    for (std::thread& thread : m_Threads) thread.join();
}

uint64_t DecodeQueue::Add(Work work, Done done) {
    auto job = std::make_unique<Job>();
    job->work = std::move(work);
    job->done = std::move(done);
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Jobs.push_back(std::move(job));
        if (m_Running < m_MaxWorkers && m_Running < m_Jobs.size() - m_Next) {
            ++m_Running;
            start = true;
        }
    }
    if (start) {
        try {
            m_Threads.emplace_back(&DecodeQueue::Serve, this);
        } catch (const std::system_error&) {
            // No thread to be had: the main thread does the work in Finish.
            std::lock_guard<std::mutex> lock(m_Mutex);
            --m_Running;
        }
    }
    return m_First + m_Jobs.size() - 1;
}

DecodeQueue::Job* DecodeQueue::Take(bool worker) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    while (m_Next < m_Jobs.size() && m_Jobs[m_Next]->state != State::Queued) ++m_Next;
    if (m_Next < m_Jobs.size()) {
        Job* job = m_Jobs[m_Next++].get();
        job->state = State::Running;
        return job;
    }
    if (worker) --m_Running;  // it stops here
    return nullptr;
}

void DecodeQueue::Run(Job* job) {
    job->work();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        job->state = State::Done;
    }
    m_Finished.notify_all();
}

void DecodeQueue::Serve() {
    while (Job* job = Take(true)) Run(job);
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
            m_Finished.wait(lock, [job] { return job->state == State::Done; });
        }
    }
    if (mine) Run(job);
    job->handed = true;
    job->done();
}

void DecodeQueue::Finish() {
    if (Empty() || m_Handing) return;  // from a job's Done: the Finish under way hands it over
    while (Job* job = Take(false)) Run(job);
    for (std::thread& thread : m_Threads) thread.join();
    m_Threads.clear();
    // Every job is done; each is handed over in turn while the others can still be found. A
    // job queued by a Done waits for the next Finish.
    const size_t count = m_Jobs.size();
    m_Handing = true;
    for (size_t i = 0; i < count; ++i) {
        Job* job = m_Jobs[i].get();
        if (job->handed) continue;
        job->handed = true;
        job->done();
    }
    m_Handing = false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Jobs.erase(m_Jobs.begin(), m_Jobs.begin() + static_cast<std::ptrdiff_t>(count));
    m_Next -= count;
    m_First += count;
}

}  // namespace velmaron
