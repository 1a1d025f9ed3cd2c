// A tool set of 33 tools is read key by key: every read without a batch parses the whole
// file again, a batch parses it once. These show what grouping the reads saves.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/INIFile.h"

namespace {

// 33 tool sections of 40 keys each, about the largest set the program allows.
QString WriteToolSet(const QTemporaryDir& dir) {
  INIFile ini;
  ini.setPath(dir.path() + QStringLiteral("/set.KV"));
  INIFile::Batch batch(ini);
  for (int tool = 1; tool <= 33; ++tool) {
    ini.setCurrentSection(QStringLiteral("Tool %1").arg(tool));
    for (int key = 0; key < 40; ++key)
      ini.setDoubleValue(QStringLiteral("Key%1").arg(key), 0, key * 1.5);
  }
  batch.Commit();
  return ini.Path();
}

void ReadAll(INIFile& ini, double& sink) {
  for (int tool = 1; tool <= 33; ++tool) {
    ini.setCurrentSection(QStringLiteral("Tool %1").arg(tool));
    for (int key = 0; key < 40; ++key) sink += ini.DoubleValue(QStringLiteral("Key%1").arg(key), 0);
  }
}

void BM_ReadToolSetKeyByKey(benchmark::State& state) {
  QTemporaryDir dir;
  INIFile ini;
  ini.setPath(WriteToolSet(dir));
  double sink = 0;
  for (auto _ : state) ReadAll(ini, sink);
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ReadToolSetKeyByKey)->Unit(benchmark::kMillisecond);

void BM_ReadToolSetInOneBatch(benchmark::State& state) {
  QTemporaryDir dir;
  INIFile ini;
  ini.setPath(WriteToolSet(dir));
  double sink = 0;
  for (auto _ : state) {
    INIFile::Batch batch(ini);
    ReadAll(ini, sink);
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ReadToolSetInOneBatch)->Unit(benchmark::kMillisecond);

void BM_SaveToolSetInOneBatch(benchmark::State& state) {
  QTemporaryDir dir;
  for (auto _ : state) WriteToolSet(dir);
}
BENCHMARK(BM_SaveToolSetInOneBatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
