// Loading and writing a big save file: both must grow linearly with the number of keys (a file
// of 300k keys once took minutes to load).
#include <benchmark/benchmark.h>

#include <string>

#include "data/KivPlayerPrefs.h"
#include "data/PlayerSaveData.h"

namespace {

// Makes a record with the requested number of distinct keys, then times encoding it to a string
// and decoding that string. Both benchmarks prepare their input once, before the loop, so only the
// conversion is measured.
PlayerSaveData BigRecord(int keys) {
    PlayerSaveData d;
    for (int i = 0; i < keys; ++i) {
        const std::string k = "SkinSaveKey_" + std::to_string(i);
        // Spreads the keys evenly over the three value types: key 3 stores the int 3, key 4 the
        // float 2.0, key 5 the string "value 5".
        switch (i % 3) {
            case 0:
                d.AllIntDatas.Set(k, i);
                break;
            case 1:
                d.AllFloatDatas.Set(k, i * 0.5);
                break;
            default:
                d.AllStringDatas.Set(k, "value " + std::to_string(i));
        }
    }
    return d;
}

void BM_SaveFileLoad(benchmark::State& state) {
    const std::string file = KivPlayerPrefs::EncodeFile(BigRecord(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto record = KivPlayerPrefs::DecodeFile(file);
        if (!record) state.SkipWithError("the file did not parse");
        benchmark::DoNotOptimize(record);
    }
    // Reports keys per second; with linear growth the rate stays about equal at 80000 and 300000
    // keys.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveFileLoad)->Arg(80000)->Arg(300000)->Unit(benchmark::kMillisecond);

void BM_SaveFileWrite(benchmark::State& state) {
    const PlayerSaveData record = BigRecord(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(KivPlayerPrefs::EncodeFile(record));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveFileWrite)->Arg(80000)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace
