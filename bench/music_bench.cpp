// Cost of the music as it is made: the share of one core the stream's producer spends
// making it in the device's format, round after round (core_pct, goal: at most 0.3 %),
// the size of one piece; the heap the playing music holds (its stream's pieces and its
// maker's state, heap_KB, goal: under 1 MB); the start of the music's maker (its pass to
// find the loudest sample) and a restart (the loop's first piece again).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/sound/AudioBuffer.h"
#include "app/sound/GameAudio.h"
#include "platform/audio/LoopStream.h"

namespace {

double ThreadCpu_s() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_MusicMadeAsItPlays(benchmark::State& state) {
  LoopStream::PieceMaker pieces = MusicPieces();
  std::vector<short> piece;
  pieces(true, piece);
  double cpu_s = 0, music_s = 0;
  std::size_t largest = 0;
  for (auto _ : state) {
    const double before = ThreadCpu_s();
    pieces(false, piece);
    cpu_s += ThreadCpu_s() - before;
    music_s += static_cast<double>(piece.size() / 2) / kSampleRate;
    largest = std::max(largest, piece.size());
    benchmark::DoNotOptimize(piece.data());
  }
  state.counters["core_pct"] = music_s > 0 ? 100.0 * cpu_s / music_s : 0.0;
  state.counters["piece_KB"] = static_cast<double>(largest * sizeof(short)) / 1024.0;
  state.counters["music_s"] = music_s;
}
BENCHMARK(BM_MusicMadeAsItPlays)->MinTime(3.0)->Unit(benchmark::kMillisecond);

std::size_t HeapBytes() {
  const struct mallinfo2 info = mallinfo2();  // every arena, and the blocks mapped apart
  return info.uordblks + info.hblkhd;
}

void BM_MusicHeldWhilePlaying(benchmark::State& state) {
  double held_KB = 0;
  for (auto _ : state) {
    const std::size_t before = HeapBytes();
    {
      LoopStream stream(MusicPieces());
      // Played a while, then the producer fills its slots again: the first piece and two ahead.
      std::vector<short> block(2048);
      for (int i = 0; i < 200; ++i) {
        stream.Read(block.data(), block.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      held_KB = static_cast<double>(HeapBytes() - before) / 1024.0;
    }
  }
  state.counters["heap_KB"] = held_KB;
}
BENCHMARK(BM_MusicHeldWhilePlaying)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MusicMakerStart(benchmark::State& state) {
  for (auto _ : state) {
    LoopStream::PieceMaker pieces = MusicPieces();
    benchmark::DoNotOptimize(pieces);
  }
}
BENCHMARK(BM_MusicMakerStart)->Unit(benchmark::kMillisecond);

void BM_MusicRestart(benchmark::State& state) {
  LoopStream::PieceMaker pieces = MusicPieces();
  std::vector<short> first;
  for (auto _ : state) {
    pieces(true, first);
    benchmark::DoNotOptimize(first.data());
  }
}
BENCHMARK(BM_MusicRestart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
