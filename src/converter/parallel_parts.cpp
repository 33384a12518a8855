#include "converter/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace converter {
namespace {

// The count set for tests; 0 for one per processor.
std::atomic<std::size_t> forcedParts{0};

std::size_t processorParts() {
    const std::size_t processors = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(processors, 1, PART_LIMIT);
}

// Threads started once, at the first pass that splits, and kept for the
// process's life (never destroyed: they may still wait when it ends). A pass
// is a round: the calling thread and the workers claim its parts one by one
// until none is left, so a part runs wherever a thread is free, and a pass
// whose workers could not be started runs whole in the calling thread.
struct WorkerPool {
    std::mutex mutex;
    std::condition_variable roundBegins;
    std::condition_variable roundEnds;
    // Under mutex: the round's number, job and parts; the parts done and the
    // workers still claiming.
    std::uint64_t round = 0;
    const std::function<void(std::size_t part)>* job = nullptr;
    std::size_t parts = 0;
    std::size_t partsDone = 0;
    std::size_t claiming = 0;
    // A pass holds the pool; a pass started meanwhile (from another thread)
    // runs in its own thread.
    bool active = false;
    // The next part to claim in the current round.
    std::atomic<std::size_t> nextPart{0};
};

// Set while this thread runs a part: a pass started inside a part runs its
// parts in that thread (the pool is busy with the pass around it).
thread_local bool runningPart = false;

// Runs parts of the round as long as there are any; returns how many.
std::size_t runClaimedParts(WorkerPool& pool, const std::function<void(std::size_t part)>* job,
                            std::size_t parts) {
    std::size_t done = 0;
    for (std::size_t part = pool.nextPart.fetch_add(1); part < parts;
         part = pool.nextPart.fetch_add(1)) {
        runningPart = true;
        (*job)(part);
        runningPart = false;
        ++done;
    }
    return done;
}

void workForRounds(WorkerPool& pool) {
    std::uint64_t seen = 0;
    std::unique_lock lock(pool.mutex);
    for (;;) {
        pool.roundBegins.wait(lock, [&] { return pool.round != seen; });
        seen = pool.round;
        // The job of a round that ended before this worker woke is gone: it
        // is only called for a part claimed, which such a round has none of.
        const std::function<void(std::size_t part)>* const job = pool.job;
        const std::size_t parts = pool.parts;
        ++pool.claiming;
        lock.unlock();
        const std::size_t done = runClaimedParts(pool, job, parts);
        lock.lock();
        pool.partsDone += done;
        --pool.claiming;
        pool.roundEnds.notify_all();
    }
}

extern "C" void* runWorker(void* pool) {
    workForRounds(*static_cast<WorkerPool*>(pool));
    return nullptr;
}

// The pool, its workers started on first use: one fewer than the parts a
// pass may have (the calling thread takes parts too), as many as start.
WorkerPool& workerPool() {
    static WorkerPool* const pool = [] {
        auto* made = new WorkerPool;
        for (std::size_t worker = 1; worker < processorParts(); ++worker) {
            pthread_t thread{};
            if (pthread_create(&thread, nullptr, runWorker, made) != 0) {
                break;
            }
            pthread_detach(thread);
        }
        return made;
    }();
    return *pool;
}

} // namespace

std::size_t partCountFor(std::size_t items, std::size_t minimumPerPart) {
    const std::size_t forced = forcedParts.load();
    if (forced > 0) {
        return std::clamp<std::size_t>(std::min(forced, items), 1, forced);
    }
    const std::size_t allowed = items / std::max<std::size_t>(minimumPerPart, 1);
    return std::clamp<std::size_t>(std::min(processorParts(), allowed), 1, PART_LIMIT);
}

void setPartCount(std::size_t count) {
    forcedParts.store(count);
}

std::size_t partStart(std::size_t items, std::size_t parts, std::size_t part) {
    return items / parts * part + std::min(part, items % parts);
}

void runParts(std::size_t parts, const std::function<void(std::size_t part)>& job) {
    if (parts < 2 || runningPart) {
        for (std::size_t part = 0; part < parts; ++part) {
            job(part);
        }
        return;
    }
    WorkerPool& pool = workerPool();
    std::unique_lock lock(pool.mutex);
    if (pool.active) {
        lock.unlock();
        for (std::size_t part = 0; part < parts; ++part) {
            job(part);
        }
        return;
    }
    pool.active = true;
    // A worker that woke late for the last round may still be claiming.
    pool.roundEnds.wait(lock, [&] { return pool.claiming == 0; });
    pool.job = &job;
    pool.parts = parts;
    pool.partsDone = 0;
    pool.nextPart.store(0);
    ++pool.round;
    pool.roundBegins.notify_all();
    lock.unlock();
    const std::size_t done = runClaimedParts(pool, &job, parts);
    lock.lock();
    pool.partsDone += done;
    pool.roundEnds.wait(lock, [&] { return pool.partsDone == parts && pool.claiming == 0; });
    pool.active = false;
}

} // namespace converter
