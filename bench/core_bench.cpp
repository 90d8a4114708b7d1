// Keys per second through the core: the fixed mixed stream of key_stream.txt
// (entry, arithmetic, functions, registers, circuit keys, a refusal, a math
// error and a processor fault each pass), with the remembered surfaces the
// driver uses and with a display that keeps only the X line. The soak runs ten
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

std::vector<const zv71::KeyInfo*> KeyStream() {
    std::ifstream in(ZV71_KEY_STREAM);
    std::vector<const zv71::KeyInfo*> keys;
    for (std::string token; in >> token;) {
        const zv71::KeyInfo* key = zv71::FindKey(token);
        if (!key) throw std::runtime_error("unknown key in the stream: " + token);
        keys.push_back(key);
    }
    if (keys.empty()) throw std::runtime_error("no keys in " ZV71_KEY_STREAM);
    return keys;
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

void RunKeys(benchmark::State& state, zv71::Machine& m) {
    const auto keys = KeyStream();
    std::size_t i = 0;
    for (auto _ : state) {
        Press(*keys[i], m);
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CoreKeys_MemorySurfaces(benchmark::State& state) {
    zv71::MemoryMachine core;
    RunKeys(state, core.machine);
}

void BM_CoreKeys_XOnlyDisplay(benchmark::State& state) {
    XOnlyDisplay display;
    zv71::MemoryMarkers markers;
    zv71::MemoryAngleSwitch angle;
    zv71::Machine m(display, markers, angle);
    zv71::StartUp(m);
    RunKeys(state, m);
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
            Press(*keys[static_cast<std::size_t>(n) % keys.size()], core.machine);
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
BENCHMARK(BM_CoreKeys_XOnlyDisplay);
BENCHMARK(BM_Soak10MKeys)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
