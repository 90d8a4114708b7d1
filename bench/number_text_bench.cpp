// NumberText against the standard library's shortest and classic formatters,
// on the same doubles. NumberText does more (15-digit rounding, two forms, the
// separator, a std::string), so the figure to watch is its ratio to to_chars.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>

#include "bench_doubles.h"
#include "zv71/number_text.h"

namespace {

using zv71::bench::BenchDoubles;

void BM_NumberText(benchmark::State& state) {
    const auto& values = BenchDoubles();
    for (auto _ : state) {
        for (double v : values) {
            std::string text = zv71::NumberText(v, ",");
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void BM_ToChars17(benchmark::State& state) {
    const auto& values = BenchDoubles();
    char buf[32];
    for (auto _ : state) {
        for (double v : values) {
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
            benchmark::DoNotOptimize(r.ptr);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void BM_Snprintf17(benchmark::State& state) {
    const auto& values = BenchDoubles();
    char buf[32];
    for (auto _ : state) {
        for (double v : values) {
            benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.17e", v));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

}  // namespace

BENCHMARK(BM_NumberText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToChars17)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snprintf17)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
