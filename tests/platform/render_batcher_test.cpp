#include "platform/render/Batcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct BulkCase {
  const char* name;
  int before;             // quads recorded first, one by one
  unsigned beforeTexture;  // ... on this texture
  int added;              // then this many on texture 1
};

// Quads appended in one go record the same vertices and the same draw calls as the same
// quads added one by one, whether they join the last call, start a new one or fill a
// call up to its limit and go on in the next.
class BatcherBulkTest : public ::testing::TestWithParam<BulkCase> {};

void ExpectSameRecording(const Batcher& bulk, const Batcher& single, const char* how) {
  ASSERT_EQ(bulk.vertices().size(), single.vertices().size()) << how;
  if (!bulk.vertices().empty()) {
    EXPECT_EQ(std::memcmp(bulk.vertices().data(), single.vertices().data(), bulk.vertices().size() * sizeof(Vertex)),
              0)
        << how;
  }
  ASSERT_EQ(bulk.batches().size(), single.batches().size()) << how;
  for (std::size_t i = 0; i < bulk.batches().size(); ++i) {
    const Batch &a = bulk.batches()[i], &b = single.batches()[i];
    EXPECT_TRUE(a.state == b.state) << how << ", call " << i;
    EXPECT_EQ(a.firstQuad, b.firstQuad) << how << ", call " << i;
    EXPECT_EQ(a.quadCount, b.quadCount) << how << ", call " << i;
  }
}

// The same holds for quads added as kept quads (copied in when the vertices are read),
// and one frame's kept quads do not show in the next.
TEST_P(BatcherBulkTest, RecordsWhatOneByOneRecords) {
  const BulkCase& c = GetParam();
  std::vector<Vertex> quads(static_cast<std::size_t>(c.added) * 4);
  for (std::size_t i = 0; i < quads.size(); ++i) quads[i].x = static_cast<float>(i);
  std::vector<Vertex> earlier(8);
  for (Vertex& v : earlier) v.x = -1;
  Batcher bulk, kept, single;
  for (Batcher* b : {&kept, &bulk, &single}) {
    b->Begin();
    b->AddQuads(3, earlier);  // a frame before, left behind by Begin
    b->Begin();
    for (int q = 0; q < c.before; ++q) b->AddQuad(c.beforeTexture)->y = static_cast<float>(q);
  }
  bulk.AddQuads(1, quads);
  kept.AddKeptQuads(1, quads, 42);
  for (std::size_t q = 0; q < quads.size(); q += 4) std::memcpy(single.AddQuad(1), &quads[q], 4 * sizeof(Vertex));
  ExpectSameRecording(bulk, single, "in one append");
  ExpectSameRecording(kept, single, "kept");
  EXPECT_EQ(kept.keptRuns().size(), c.added > 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatcherBulkTest,
    ::testing::Values(BulkCase{"none_after_nothing", 0, 1, 0}, BulkCase{"first_quads", 0, 1, 5},
                      BulkCase{"joining_the_last_call", 3, 1, 5}, BulkCase{"after_another_texture", 3, 2, 5},
                      BulkCase{"over_a_calls_limit", Batcher::kMaxQuads - 3, 1, 10},
                      BulkCase{"more_than_a_call_holds", 2, 2, Batcher::kMaxQuads + 7}),
    [](const ::testing::TestParamInfo<BulkCase>& param) { return std::string(param.param.name); });

}  // namespace
