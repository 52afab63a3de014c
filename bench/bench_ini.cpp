// Profile-string access: opening an analysis reads hundreds of keys from one file of ~30 KB.

#include <benchmark/benchmark.h>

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
            text += "ParameterKey" + QByteArray::number(k) + "=" + QByteArray::number(k * 1234.5678) + "\r\n";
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
                IniWriteDouble(section, QStringLiteral("ParameterKey%1").arg(k), k * 1234.5678, 2, path);
        }
        benchmark::DoNotOptimize(batch.commit());
    }
}
BENCHMARK(BM_IniBatchSave)->Unit(benchmark::kMillisecond);

}  // namespace
