// Images decoded on worker threads. A texture read queues its file and goes on; the workers
// decode while the game reads the rest of its packs, and the next frame starts only once
// every queued image is decoded (Finish, on the main thread), so that no frame of play ever
// decodes an image or waits for one.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmaron {

class DecodeQueue {
public:
    // Called on the main thread with the decoded pixels (the callee's to keep and free), or
    // with null and the reason.
    using Done = std::function<void(SDL_Surface* pixels, const std::string& why)>;

    // The process's one queue.
    static DecodeQueue& Main();

    explicit DecodeQueue(unsigned workers = DefaultWorkers());
    ~DecodeQueue();  // finishes what is queued
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Queues the decode of the image file at `data`, which stays valid and unchanged until
    // the next Finish; a worker starts on it at once. Returns its ticket.
    uint64_t Add(const uint8_t* data, size_t size, Done done);
    // Decodes what no worker has taken yet, waits for the workers, and hands every result
    // over in the order of Add. Nothing to do when nothing is queued.
    void Finish();
    // Whether the decode of `ticket` is still to be handed over.
    bool Pending(uint64_t ticket) const { return ticket > m_Handed; }
    bool Empty() const { return m_Handed == m_Added; }

    // One worker per core, at most eight.
    static unsigned DefaultWorkers();

private:
    struct Job {
        const uint8_t* data;
        size_t size;
        Done done;
        SDL_Surface* pixels = nullptr;
        std::string why;
    };

    // Takes the next job nobody has taken; null when none is left, and then a worker stops.
    Job* Take(bool worker);
    void Work();
    static void Decode(Job* job);

    const unsigned m_MaxWorkers;
    std::mutex m_Mutex;  // guards m_Jobs, m_Next and m_Running
    std::vector<std::unique_ptr<Job>> m_Jobs;
    size_t m_Next = 0;
    unsigned m_Running = 0;
    std::vector<std::thread> m_Threads;  // started since the last Finish; main thread only
    uint64_t m_Added = 0;                // main thread only
    uint64_t m_Handed = 0;               // main thread only
};

}  // namespace velmaron
