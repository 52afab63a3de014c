// Profile-string access: opening an analysis reads hundreds of keys from one file of ~30 KB.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/Ini.h"

using namespace quillon;

namespace {

constexpr int kSections = 40;
constexpr int kKeys = 30;

// A profile of kSections sections with kKeys keys each, about 30 KB.
QString MakeProfile(const QTemporaryDir& dir) {
    QByteArray text;
    for (int s = 0; s < kSections; ++s) {
        text += "[Section " + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < kKeys; ++k)
            text += "ParameterKey" + QByteArray::number(k) + "=" +
                    QByteArray::number(k * 1234.5678) + "\r\n";
        text += "\r\n";
    }
    const QString path = dir.filePath("bench.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

double ReadAll(const QString& path) {
    double sum = 0;
    for (int s = 0; s < kSections; ++s) {
        const QString section = QStringLiteral("Section %1").arg(s);
        for (int k = 0; k < kKeys; ++k)
            sum += IniGetDouble(section, QStringLiteral("ParameterKey%1").arg(k), 0, path);
    }
    return sum;
}

// Read from disk, then 1200 lookups.
void BM_IniColdReadAndLookups(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = MakeProfile(dir);
    for (auto _ : state) {
        IniClearCache();
        benchmark::DoNotOptimize(ReadAll(path));
    }
}
BENCHMARK(BM_IniColdReadAndLookups)->Unit(benchmark::kMillisecond);

// 1200 lookups in a file already cached.
void BM_IniWarmLookups(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = MakeProfile(dir);
    IniClearCache();
    ReadAll(path);
    for (auto _ : state) benchmark::DoNotOptimize(ReadAll(path));
}
BENCHMARK(BM_IniWarmLookups)->Unit(benchmark::kMillisecond);

// The same inside a check scope, as an open or a command reads: the file is checked once.
void BM_IniWarmLookupsInCheckScope(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = MakeProfile(dir);
    IniClearCache();
    ReadAll(path);
    for (auto _ : state) {
        const IniCheckScope scope;
        benchmark::DoNotOptimize(ReadAll(path));
    }
}
BENCHMARK(BM_IniWarmLookupsInCheckScope)->Unit(benchmark::kMillisecond);

// A full save: 1200 writes in one batch, one file written.
void BM_IniBatchSave(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("save.ini");
    for (auto _ : state) {
        QFile::remove(path);
        IniClearCache();
        IniBatch batch(path);
        for (int s = 0; s < kSections; ++s) {
            const QString section = QStringLiteral("Section %1").arg(s);
            for (int k = 0; k < kKeys; ++k)
                IniWriteDouble(section, QStringLiteral("ParameterKey%1").arg(k), k * 1234.5678, 2,
                               path);
        }
        benchmark::DoNotOptimize(batch.commit());
    }
}
BENCHMARK(BM_IniBatchSave)->Unit(benchmark::kMillisecond);

// A file of many tiny sections ("[S123]" and one key each), the shape that costs most per byte:
// reading it cold, and the heap the cached model keeps per byte of the file.
void BM_IniManySmallSections(benchmark::State& state) {
    const int sections = int(state.range(0));
    QTemporaryDir dir;
    QByteArray text;
    for (int s = 0; s < sections; ++s)
        text += "[S" + QByteArray::number(s) + "]\r\nK=" + QByteArray::number(s) + "\r\n";
    const QString path = dir.filePath("many.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    double heapPerByte = 0;
    for (auto _ : state) {
        IniClearCache();
        const size_t before = mallinfo2().uordblks;
        benchmark::DoNotOptimize(IniGetString(QStringLiteral("S%1").arg(sections - 1),
                                              QStringLiteral("K"), QString(), path));
        heapPerByte = double(mallinfo2().uordblks - before) / double(text.size());
    }
    IniClearCache();
    state.counters["file_MB"] = double(text.size()) / (1024.0 * 1024.0);
    state.counters["heap_per_file_byte"] = heapPerByte;
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_IniManySmallSections)->Arg(200000)->Arg(800000)->Unit(benchmark::kMillisecond);

}  // namespace
