// The pending-writes journal is read back only as far as it is whole and ours: damaged or
// foreign bytes end the reading, and nothing after them is taken.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/StoreJournal.h"
#include "store_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Tests build numbered batches of changes, append them to a journal in a temporary directory and
// compare what ReadAll returns. Most comparisons need just the sequence numbers, so helpers make
// one-change batches and reduce a reading to its numbers. Damage is made in two ways: by appending
// batches that reading must reject, and by adding raw bytes while the journal is closed. A journal
// must be closed before its file is opened again, since a second open is refused.
StoreBatch Batch(uint32_t sequence, std::string table, std::string key, int32_t number) {
  StoreBatch batch;
  batch.sequence = sequence;
  batch.changes.push_back({StoreChange::EKind::Int, std::move(table), std::move(key), number, {}});
  return batch;
}

std::vector<uint32_t> Sequences(const StoreJournal& journal) {
  std::vector<uint32_t> sequences;
  for (const StoreBatch& batch : journal.ReadAll()) sequences.push_back(batch.sequence);
  return sequences;
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// journal is reopened. An empty string adds nothing.
void AppendBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

TEST(StoreJournalTest, ReadsBackWhatWasAppendedWithEveryKindOfChange) {
  StoreTempDir dir;
  std::unique_ptr<StoreJournal> journal = StoreJournal::Open(dir.Path() / "j");
  ASSERT_NE(journal, nullptr);
  // The first record may carry any number, here 7; the one after it must follow on, here 8.
  StoreBatch batch = Batch(7, "store2", "Coin", -5);
  // The explicit length 3 keeps the zero byte, which a plain literal would end at.
  batch.changes.push_back({StoreChange::EKind::Text, "prefs", "PlayerData", 0, std::string("a\0b", 3)});
  batch.changes.push_back({StoreChange::EKind::Clear, "prefs", "", 0, ""});
  ASSERT_TRUE(journal->Append(batch));
  ASSERT_TRUE(journal->Append(Batch(8, "store2", "Hint", 3)));
  const std::vector<StoreBatch> read = journal->ReadAll();
  ASSERT_EQ(read.size(), 2u);
  ASSERT_EQ(read[0].changes.size(), 3u);
  EXPECT_EQ(read[0].changes[0].number, -5);
  EXPECT_EQ(read[0].changes[1].text, std::string("a\0b", 3));
  EXPECT_EQ(read[0].changes[2].kind, StoreChange::EKind::Clear);
  EXPECT_EQ(read[1].changes[0].key, "Hint");
}

TEST(StoreJournalTest, DamagedOrForeignRecordsEndTheReading) {
  const struct {
    const char* name;
    std::vector<StoreBatch> batches;  // appended in this order
    std::string tail;                 // raw bytes after them
    // Numbers that must still be read. In the first case batch 3 is sound but stands behind the
    // rejected batch 2, so only 1 remains.
    std::vector<uint32_t> expected;
  } cases[] = {
      {"a table name that would change the SQL",
       {Batch(1, "store2", "Coin", 1), Batch(2, "store2; DROP TABLE prefs", "Coin", 2), Batch(3, "store2", "Coin", 3)},
       "",
       {1}},
      {"a number out of sequence", {Batch(1, "store2", "Coin", 1), Batch(5, "store2", "Coin", 2)}, "", {1}},
      {"a header claiming 63 MB the file does not hold", {Batch(1, "store2", "Coin", 1)},
       std::string("DCPJ\x00\x00\xf0\x03\x02\0\0\0\0\0\0\0", 16), {1}},
      {"bytes of another file", {}, "SQLite format 3\0 and more text", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreTempDir dir;
    const fs::path file = dir.Path() / "j";
    {
      // This scope ends the first journal's life before the tail is added and the file reopened.
      LogCapture quiet;
      std::unique_ptr<StoreJournal> journal = StoreJournal::Open(file);
      ASSERT_NE(journal, nullptr);
      // Append accepts even the bad batches; the checks under test happen on reading.
      for (const StoreBatch& batch : c.batches) ASSERT_TRUE(journal->Append(batch));
    }
    AppendBytes(file, c.tail);
    std::unique_ptr<StoreJournal> journal = StoreJournal::Open(file);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(Sequences(*journal), c.expected);
  }
}

TEST(StoreJournalTest, ASecondOpenOfTheSameFileIsRefused) {
  StoreTempDir dir;
  std::unique_ptr<StoreJournal> first = StoreJournal::Open(dir.Path() / "j");
  ASSERT_NE(first, nullptr);
  // Started after the first open, so the single line counted below belongs to the refusal.
  LogCapture log;
  // Refused within one process too, although the message speaks of another.
  EXPECT_EQ(StoreJournal::Open(dir.Path() / "j"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("in use by another process"), std::string::npos);
}

TEST(StoreJournalTest, AfterStartingOverNewRecordsReplaceTheOldOnes) {
  StoreTempDir dir;
  std::unique_ptr<StoreJournal> journal = StoreJournal::Open(dir.Path() / "j");
  for (uint32_t s = 1; s <= 4; ++s) ASSERT_TRUE(journal->Append(Batch(s, "store2", "Coin", static_cast<int32_t>(s))));
  journal->StartOver(3);  // 4 was appended after 3: not caught up
  ASSERT_TRUE(journal->Append(Batch(5, "store2", "Coin", 5)));
  // StartOver(3) had no effect because 3 was not the last number appended, so batch 4 was not
  // lost.
  EXPECT_EQ(Sequences(*journal), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
  // Now the number matches the last append, so the next record begins the journal afresh and 1 to
  // 5 are no longer read.
  journal->StartOver(5);
  ASSERT_TRUE(journal->Append(Batch(6, "store2", "Coin", 6)));
  EXPECT_EQ(Sequences(*journal), (std::vector<uint32_t>{6}));
}

}  // namespace
