// Keys per second through the core: the fixed mixed stream of key_stream.txt
// (entry, arithmetic, functions, registers, circuit keys, a refusal, a math
// error and a processor fault each pass), with the remembered surfaces the
// driver uses and with a display that keeps only the X line; and the
// function-heavy stream of function_stream.txt, where the extended
// arithmetic's own cost shows most. The soak runs ten
// million keys and reports the resident memory after one and after ten.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "zv71/faults.h"
#include "zv71/keys.h"
#include "zv71/memory_surfaces.h"

namespace {

// The keys of a stream; "deg" and "rad" move the angle switch.
struct Step {
    const zv71::KeyInfo* key;
    int angle;  // with no key: the switch position to set
};

std::vector<Step> KeyStream(const char* path = ZV71_KEY_STREAM) {
    std::ifstream in(path);
    std::vector<Step> steps;
    for (std::string token; in >> token;) {
        if (token == "deg" || token == "rad") {
            steps.push_back({nullptr, token == "deg"});
            continue;
        }
        const zv71::KeyInfo* key = zv71::FindKey(token);
        if (!key) throw std::runtime_error("unknown key in the stream: " + token);
        steps.push_back({key, 0});
    }
    if (steps.empty()) throw std::runtime_error(std::string("no keys in ") + path);
    return steps;
}

// The core reads the X line back while a number is typed; the rest it may drop.
class XOnlyDisplay : public zv71::DisplayLines {
public:
    void SetLineText(zv71::DisplayLine line, std::string_view text) override {
        if (line == zv71::DisplayLine::LineX) x_.assign(text);
    }
    std::string LineText(zv71::DisplayLine line) const override {
        return line == zv71::DisplayLine::LineX ? x_ : std::string();
    }

private:
    std::string x_;
};

inline void Press(const zv71::KeyInfo& key, zv71::Machine& m) {
    try {
        key.press(m);
    } catch (const zv71::ProcessorFault&) {
        // shown in an error box by the window; the machine carries on
    }
}

void RunKeys(benchmark::State& state, zv71::Machine& m, zv71::MemoryAngleSwitch& angle,
             const std::vector<Step>& keys = KeyStream()) {
    std::size_t i = 0;
    for (auto _ : state) {
        if (keys[i].key) Press(*keys[i].key, m);
        else angle.position = keys[i].angle;
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CoreKeys_MemorySurfaces(benchmark::State& state) {
    zv71::MemoryMachine core;
    RunKeys(state, core.machine, core.angle);
}

void BM_CoreKeys_Functions(benchmark::State& state) {
    zv71::MemoryMachine core;
    RunKeys(state, core.machine, core.angle, KeyStream(ZV71_FUNCTION_STREAM));
}

void BM_CoreKeys_XOnlyDisplay(benchmark::State& state) {
    XOnlyDisplay display;
    zv71::MemoryMarkers markers;
    zv71::MemoryAngleSwitch angle;
    zv71::Machine m(display, markers, angle);
    zv71::StartUp(m);
    RunKeys(state, m, angle);
}

long ResidentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

void BM_Soak10MKeys(benchmark::State& state) {
    const auto keys = KeyStream();
    for (auto _ : state) {
        zv71::MemoryMachine core;
        long afterOne = 0;
        for (long n = 0; n < 10'000'000; ++n) {
            Press(*keys[static_cast<std::size_t>(n) % keys.size()].key, core.machine);
            if (n == 1'000'000) afterOne = ResidentKiB();
        }
        state.counters["rss_1M_KiB"] = static_cast<double>(afterOne);
        state.counters["rss_10M_KiB"] = static_cast<double>(ResidentKiB());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_KiB"] = static_cast<double>(usage.ru_maxrss);
    state.SetItemsProcessed(state.iterations() * 10'000'000);
}

}  // namespace

BENCHMARK(BM_CoreKeys_MemorySurfaces);
BENCHMARK(BM_CoreKeys_Functions);
BENCHMARK(BM_CoreKeys_XOnlyDisplay);
BENCHMARK(BM_Soak10MKeys)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
