// A looping clip played as it is made: the reader gets the pieces in loop order, round and
// round, in blocks of any size; a restart begins at the loop's start again, at once from
// the kept first piece; a producer that falls behind leaves the reader silence, never a
// wait; and the music hook's fill holds the stream while paused or stopped and scales it
// by the volume.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio/LoopStream.h"
#include "platform/audio/StreamedMusic.h"

namespace {

constexpr short kPieceSamples = 1000;
constexpr short kPieces = 3;

// Sample i of the loop is i: three pieces of 1000 samples, then 0 again.
LoopStream::PieceMaker Counting(std::atomic<int>* made = nullptr) {
  auto next = std::make_shared<short>(0);
  return [next, made](bool fromStart, std::vector<short>& piece) {
    if (fromStart) *next = 0;
    piece.resize(kPieceSamples);
    for (short i = 0; i < kPieceSamples; ++i) piece[i] = static_cast<short>(*next * kPieceSamples + i);
    *next = static_cast<short>((*next + 1) % kPieces);
    if (made != nullptr) ++*made;
  };
}

// Reads `count` samples in blocks of `block`, waiting while the producer is behind.
std::vector<short> ReadAll(LoopStream& stream, std::size_t count, std::size_t block) {
  std::vector<short> read(count);
  std::size_t at = 0;
  for (int tries = 0; at < count && tries < 20000; ++tries) {
    const std::size_t got = stream.Read(read.data() + at, std::min(block, count - at));
    if (got == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    at += got;
  }
  read.resize(at);
  return read;
}

std::vector<short> Expected(std::size_t from, std::size_t count) {
  std::vector<short> samples;
  for (std::size_t i = from; i < from + count; ++i) samples.push_back(static_cast<short>(i % (kPieces * kPieceSamples)));
  return samples;
}

TEST(LoopStreamTest, ReadsThePiecesRoundAndRoundInBlocksOfAnySize) {
  for (std::size_t block : {1u, 333u, 1000u, 4096u}) {
    LoopStream stream(Counting());
    EXPECT_EQ(ReadAll(stream, 7500, block), Expected(0, 7500)) << "blocks of " << block;
  }
}

TEST(LoopStreamTest, RestartBeginsAtTheLoopsStartAgain) {
  LoopStream stream(Counting());
  ASSERT_EQ(ReadAll(stream, 1500, 500), Expected(0, 1500));  // halfway through the second piece
  stream.Restart();
  EXPECT_EQ(ReadAll(stream, 2500, 700), Expected(0, 2500)) << "queued pieces are dropped";
}

TEST(LoopStreamTest, ARestartPlaysTheKeptFirstPieceAtOnce) {
  // The producer makes the first piece and fills its two slots, then hangs in its maker.
  std::atomic<int> made{0};
  std::atomic<bool> release{false};
  auto counting = Counting();
  LoopStream stream([&](bool fromStart, std::vector<short>& piece) {
    while (made.load() == 3 && !release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    counting(fromStart, piece);
    ++made;
  });
  ASSERT_EQ(ReadAll(stream, 1500, 500), Expected(0, 1500));
  stream.Restart();
  std::vector<short> first(1000);
  EXPECT_EQ(stream.Read(first.data(), first.size()), first.size()) << "without waiting for the producer";
  EXPECT_EQ(first, Expected(0, 1000));
  release = true;
  EXPECT_EQ(ReadAll(stream, 1500, 400), Expected(1000, 1500)) << "then the pieces after it";
}

TEST(LoopStreamTest, AfterARestartThePiecesAfterTheFirstAreMadeWhileItPlays) {
  std::atomic<int> made{0};
  LoopStream stream(Counting(&made));
  ASSERT_EQ(ReadAll(stream, 1500, 500), Expected(0, 1500));  // both slots full of older pieces
  stream.Restart();
  std::vector<short> block(100);
  ASSERT_EQ(stream.Read(block.data(), block.size()), block.size());  // in the kept first piece
  // The producer remakes the first piece (not kept) and makes the second into a freed slot.
  for (int i = 0; i < 5000 && made.load() < 5; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_GE(made.load(), 5) << "the older pieces still hold the slots";
  std::vector<short> rest(1900);
  EXPECT_EQ(stream.Read(rest.data(), rest.size()), rest.size()) << "the second piece is there when the first ends";
  EXPECT_EQ(rest, Expected(100, 1900));
}

TEST(LoopStreamTest, AProducerBehindLeavesSilenceWithoutAWait) {
  std::atomic<bool> release{false};
  auto counting = Counting();
  LoopStream stream([&release, counting](bool fromStart, std::vector<short>& piece) {
    while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    counting(fromStart, piece);
  });
  std::vector<short> block(512, 7);
  EXPECT_EQ(stream.Read(block.data(), block.size()), 0u) << "nothing made yet";
  StreamedMusic music;
  music.stream = &stream;
  music.Fill(block.data(), block.size());
  EXPECT_EQ(block, std::vector<short>(512, 0)) << "the hook plays silence meanwhile";
  release = true;
  EXPECT_EQ(ReadAll(stream, 2000, 512), Expected(0, 2000)) << "and the music once it is made";
}

TEST(LoopStreamTest, ThePausedOrStoppedHookHoldsTheStreamAndTheVolumeScalesIt) {
  std::atomic<int> made{0};
  LoopStream stream(Counting(&made));
  // The first piece is there (the second is being made), so a fill that read would get it.
  for (int i = 0; i < 2000 && made.load() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  StreamedMusic music;
  std::vector<short> block(100, 7);
  music.Fill(block.data(), block.size());
  EXPECT_EQ(block, std::vector<short>(100, 0)) << "stopped: silence";
  music.stream = &stream;
  music.paused = true;
  music.Fill(block.data(), block.size());
  EXPECT_EQ(block, std::vector<short>(100, 0)) << "paused: silence";
  music.paused = false;
  music.Fill(block.data(), block.size());
  EXPECT_EQ(block, Expected(0, 100)) << "paused and stopped read nothing";
  music.volume = StreamedMusic::kFullVolume / 2;
  music.Fill(block.data(), block.size());
  std::vector<short> half = Expected(100, 100);
  for (short& s : half) s = static_cast<short>(s / 2);
  EXPECT_EQ(block, half);
  music.volume = 0;  // muted: the stream goes on, silently
  music.Fill(block.data(), block.size());
  EXPECT_EQ(block, std::vector<short>(100, 0));
  music.volume = StreamedMusic::kFullVolume;
  music.Fill(block.data(), block.size());
  EXPECT_EQ(block, Expected(300, 100));
}

TEST(LoopStreamTest, TheProducerKeepsOnlyAFewPiecesAhead) {
  std::atomic<int> made{0};
  LoopStream stream(Counting(&made));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LE(made.load(), 3) << "the first piece kept and two slots, full until read";
  ASSERT_EQ(ReadAll(stream, 2000, 500), Expected(0, 2000));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LE(made.load(), 4);
}

}  // namespace
