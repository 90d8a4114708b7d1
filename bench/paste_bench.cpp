// The paste conversion against strtold on the same accepted texts: the
// calculator's own texts of the shared doubles, written with the comma for the
// conversion and with the point for the C library (in the C locale).

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_doubles.h"
#include "zv71/number_parse.h"
#include "zv71/number_text.h"

namespace {

struct Texts {
    std::vector<std::string> comma, point;
};

const Texts& AcceptedTexts() {
    static const Texts texts = [] {
        Texts t;
        for (double v : zv71::bench::BenchDoubles()) {
            std::string text = zv71::NumberText(v, ",");
            if (!zv71::ParseNumberText(text, ",")) continue;  // the largest doubles round beyond the range
            std::string c = text;
            if (const auto at = c.find(','); at != std::string::npos) c[at] = '.';
            t.comma.push_back(std::move(text));
            t.point.push_back(std::move(c));
        }
        return t;
    }();
    return texts;
}

void BM_ParseNumberText(benchmark::State& state) {
    const auto& texts = AcceptedTexts().comma;
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(zv71::ParseNumberText(text, ","));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void BM_Strtold(benchmark::State& state) {
    std::setlocale(LC_ALL, "C");
    const auto& texts = AcceptedTexts().point;
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(static_cast<double>(std::strtold(text.c_str(), nullptr)));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

}  // namespace

BENCHMARK(BM_ParseNumberText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Strtold)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
