// The worker threads that decode images between their read and the next frame.
#include "decode_queue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "engine.h"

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
    Finish();
}

uint64_t DecodeQueue::Add(const uint8_t* data, size_t size, Done done) {
    auto job = std::make_unique<Job>();
    job->data = data;
    job->size = size;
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
            m_Threads.emplace_back(&DecodeQueue::Work, this);
        } catch (const std::system_error&) {
            // No thread to be had: Finish decodes it on the main thread.
            std::lock_guard<std::mutex> lock(m_Mutex);
            --m_Running;
        }
    }
    return ++m_Added;
}

DecodeQueue::Job* DecodeQueue::Take(bool worker) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Next < m_Jobs.size()) return m_Jobs[m_Next++].get();
    if (worker) --m_Running;  // it stops here
    return nullptr;
}

void DecodeQueue::Work() {
    while (Job* job = Take(true)) Decode(job);
}

void DecodeQueue::Decode(Job* job) {
    job->pixels = DecodeImage(job->data, job->size, &job->why);
}

void DecodeQueue::Finish() {
    if (Empty()) return;
    auto t0 = std::chrono::steady_clock::now();
    fprintf(stderr, "finish start %.1f\n", std::chrono::duration<double, std::milli>(t0.time_since_epoch()).count());
    while (Job* job = Take(false)) Decode(job);
    for (std::thread& thread : m_Threads) thread.join();
    m_Threads.clear();
    std::vector<std::unique_ptr<Job>> jobs;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        jobs.swap(m_Jobs);
        m_Next = 0;
    }
    // Handed over only now: a callee may queue again or finish the queue itself.
    m_Handed = m_Added;
    fprintf(stderr, "finish took %.1f\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    for (const std::unique_ptr<Job>& job : jobs) job->done(job->pixels, job->why);
}

}  // namespace velmaron
