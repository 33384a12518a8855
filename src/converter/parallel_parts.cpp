#include "converter/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <pthread.h>
#include <thread>
#include <vector>

namespace converter {
namespace {

// The count set for tests; 0 for one per processor.
std::atomic<std::size_t> forcedParts{0};

std::size_t processorParts() {
    const std::size_t processors = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(processors, 1, PART_LIMIT);
}

struct PartCall {
    const std::function<void(std::size_t part)>* job = nullptr;
    std::size_t part = 0;
};

extern "C" void* runPartCall(void* argument) {
    const PartCall& call = *static_cast<const PartCall*>(argument);
    (*call.job)(call.part);
    return nullptr;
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
    std::vector<PartCall> calls(parts);
    std::vector<pthread_t> threads;
    std::vector<std::size_t> leftOver;
    threads.reserve(parts);
    for (std::size_t part = 1; part < parts; ++part) {
        calls[part] = PartCall{&job, part};
        pthread_t thread{};
        if (pthread_create(&thread, nullptr, runPartCall, &calls[part]) == 0) {
            threads.push_back(thread);
        } else {
            leftOver.push_back(part);
        }
    }
    if (parts > 0) {
        job(0);
    }
    for (const std::size_t part : leftOver) {
        job(part);
    }
    for (const pthread_t thread : threads) {
        pthread_join(thread, nullptr);
    }
}

} // namespace converter
