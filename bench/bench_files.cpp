// Opening and saving the example analysis: common file + data file + defaults file, read from disk
// each time (profile cache cleared), and a save that writes both files once each.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/DocState.h"
#include "document/Document.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"

using namespace quillon;

namespace {

// A program directory with the shipped defaults and a work directory with the example analysis.
struct ExampleSetup {
    QTemporaryDir tmp;
    QString common;
    bool ok = false;

    ExampleSetup() {
        const QString prog = tmp.path() + QStringLiteral("/prog");
        const QString work = tmp.path() + QStringLiteral("/work");
        QDir().mkpath(prog);
        QDir().mkpath(work);
        const QString data = QStringLiteral(QUILLON_PROGRAM_DIR);
        ok = QFile::copy(data + QStringLiteral("/DEFAULTS.HX4"),
                         prog + QStringLiteral("/DEFAULTS.HX4")) &&
             QFile::copy(data + QStringLiteral("/EXAMPLE.KVT"),
                         work + QStringLiteral("/EXAMPLE.KVT")) &&
             QFile::copy(data + QStringLiteral("/EXAMPLE.HX4"),
                         work + QStringLiteral("/EXAMPLE.HX4")) &&
             StringLibraryLoad(data + QStringLiteral("/QUILLONX.so"));
        SetProgramDirectory(prog);
        SetDefaultsFile(prog + QStringLiteral("/DEFAULTS.HX4"));
        IntlInit();
        common = work + QStringLiteral("/EXAMPLE.KVT");
    }
};

void BM_OpenExampleAnalysis(benchmark::State& state) {
    ScriptedResponder quiet;
    ExampleSetup setup;
    if (!setup.ok) {
        state.SkipWithError("example files or string library missing");
        return;
    }
    for (auto _ : state) {
        IniClearCache();
        const OpenResult r = OpenAnalysisFiles(setup.common);
        if (r.outcome != OpenOutcome::Loaded) {
            state.SkipWithError("the example did not open");
            break;
        }
        benchmark::DoNotOptimize(Parms().CommonParms.NetworkUsrs);
    }
}
BENCHMARK(BM_OpenExampleAnalysis)->Unit(benchmark::kMillisecond);

// Opening followed by the model run, as File Open does.
void BM_OpenExampleAnalysisAndRunModels(benchmark::State& state) {
    ScriptedResponder quiet;
    ExampleSetup setup;
    if (!setup.ok) {
        state.SkipWithError("example files or string library missing");
        return;
    }
    for (auto _ : state) {
        IniClearCache();
        OpenAnalysisFiles(setup.common);
        RunAllModels();
    }
}
BENCHMARK(BM_OpenExampleAnalysisAndRunModels)->Unit(benchmark::kMillisecond);

void BM_SaveExampleAnalysis(benchmark::State& state) {
    ScriptedResponder quiet;
    ExampleSetup setup;
    if (!setup.ok || OpenAnalysisFiles(setup.common).outcome != OpenOutcome::Loaded) {
        state.SkipWithError("the example did not open");
        return;
    }
    double users = Parms().CommonParms.NetworkUsrs;
    for (auto _ : state) {
        Parms().CommonParms.NetworkUsrs = ++users;  // a change, so every save rewrites the files
        MarkChanged();
        if (!SaveDocument(false).ok()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveExampleAnalysis)->Unit(benchmark::kMillisecond);

}  // namespace
