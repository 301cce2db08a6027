/*
 * Finds the rectangle of pixels that differ between two recorded frames. Update first tests for an
 * identical frame against the saved vertices, batches and kept runs, and answers an empty
 * rectangle at once if it finds one. Otherwise it saves the new frame, Collect turns its quads
 * into keys sorted by hash, and Compare merges them with the previous frame's keys. The two key
 * lists then swap places, so each drawn frame becomes the base for the next.
 */
#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kMargin_px = 2;  // around a quad's box: filtering and rounding at its edges

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h * 0xff51afd7ed558ccdULL;
}

// Works on the raw bits, eight bytes at a time and then the tail. Floats that are equal but stored
// differently, such as 0 and -0, count as a change, which costs only a redraw.
std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t h) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    h = Mix(h, word);
  }
  for (; i < size; ++i) h = Mix(h, bytes[i]);
  return h;
}

// Shading and blend share one word: shading 2 with blend gives 5, without it 4. The projection is
// included, so a camera move changes the hash of every quad drawn through it.
std::uint64_t HashState(const DrawState& s) {
  std::uint64_t h = Mix(s.texture, static_cast<std::uint64_t>(s.shading) * 2 + (s.blend ? 1 : 0));
  return HashBytes(&s.projection, sizeof s.projection, h);
}

// Maps clip space -1..1 to 0..width and 0..height. At width 800, clip x from -0.5 to 0.5 gives
// pixels 200 to 600, and 198 to 602 with the margin. A quad well outside the view clamps to an
// empty box and adds no damage.
PixelRect BoundsOf(const Vertex* quad, const Projection& p, int width, int height) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 4; ++i) {
    const float x = (quad[i].x * p.scaleX + p.offsetX + 1.0f) * 0.5f * static_cast<float>(width);
    const float y = (quad[i].y * p.scaleY + p.offsetY + 1.0f) * 0.5f * static_cast<float>(height);
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  const auto clampX = [&](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(width))); };
  const auto clampY = [&](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(height))); };
  // A hundredth of a pixel of rounding is not a pixel more: the margin covers it.
  return {clampX(std::floor(x0 + 0.01f) - kMargin_px), clampY(std::floor(y0 + 0.01f) - kMargin_px),
          clampX(std::ceil(x1 - 0.01f) + kMargin_px), clampY(std::ceil(y1 - 0.01f) + kMargin_px)};
}

// Whether a frame equals the last one drawn. Kept runs are compared by their stamps (one
// stamp is always the same quads); the rest vertex for vertex.
bool SameFrame(const Batcher& frame, const std::vector<Vertex>& vertices, const std::vector<Batch>& batches,
               const std::vector<KeptRun>& kept) {
  const std::span<const Vertex> now = frame.verticesBesideKept();
  if (now.size() != vertices.size() || frame.batches().size() != batches.size() || frame.keptRuns() != kept) {
    return false;
  }
  for (std::size_t b = 0; b < batches.size(); ++b) {
    const Batch& x = frame.batches()[b];
    const Batch& y = batches[b];
    if (!(x.state == y.state) || x.firstQuad != y.firstQuad || x.quadCount != y.quadCount) return false;
  }
  const auto sameSpan = [&](std::size_t from, std::size_t to) {
    return to <= from || std::memcmp(now.data() + from, vertices.data() + from, (to - from) * sizeof(Vertex)) == 0;
  };
  // Compares only the gaps between kept runs, which relies on the runs ascending by firstQuad. A
  // run of 5 quads at quad 10 means vertices 0 to 39 are compared, then the walk resumes at 60.
  std::size_t from = 0;
  for (const KeptRun& run : kept) {
    const auto first = static_cast<std::size_t>(run.firstQuad) * 4;
    if (!sameSpan(from, first)) return false;
    from = first + static_cast<std::size_t>(run.quadCount) * 4;
  }
  return sameSpan(from, now.size());
}

}  // namespace

void PixelRect::Include(const PixelRect& other) {
  // An empty rectangle still has corners, and merging them would stretch the union, for instance
  // to the origin.
  if (other.empty()) return;
  if (empty()) {
    *this = other;
    return;
  }
  x0 = std::min(x0, other.x0);
  y0 = std::min(y0, other.y0);
  x1 = std::max(x1, other.x1);
  y1 = std::max(y1, other.y1);
}

FrameDamage::FrameDamage() {
  _previous.reserve(Batcher::kMaxQuads);
  _current.reserve(Batcher::kMaxQuads);
  _byIndex.reserve(Batcher::kMaxQuads);
  _lastVertices.reserve(static_cast<std::size_t>(Batcher::kMaxQuads) * 4);
  _lastBatches.reserve(1024);
  _lastKept.reserve(1024);
}

PixelRect FrameDamage::Update(const Batcher& frame, int width, int height, bool redrawAll) {
  // Returning early leaves _previous untouched, which still describes this same frame. Stored
  // bounds are in pixels of the size they were collected at, so a new size must come with
  // redrawAll.
  if (!redrawAll && SameFrame(frame, _lastVertices, _lastBatches, _lastKept)) return {};
  _lastVertices.assign(frame.vertices().begin(), frame.vertices().end());
  _lastBatches.assign(frame.batches().begin(), frame.batches().end());
  _lastKept.assign(frame.keptRuns().begin(), frame.keptRuns().end());
  // Runs even when everything is redrawn, since the next frame needs these keys to compare with.
  Collect(frame, width, height);
  const PixelRect damage = redrawAll ? PixelRect{0, 0, width, height} : Compare();
  std::swap(_previous, _current);
  return damage;
}

void FrameDamage::Collect(const Batcher& frame, int width, int height) {
  _current.clear();
  const std::span<const Vertex> vertices = frame.vertices();
  for (const Batch& batch : frame.batches()) {
    const std::uint64_t state = HashState(batch.state);
    for (int q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
      const Vertex* quad = &vertices[static_cast<std::size_t>(q) * 4];
      _current.push_back(
          {HashBytes(quad, 4 * sizeof(Vertex), state), q, -1, BoundsOf(quad, batch.state.projection, width, height)});
    }
  }
  // Ties go by index, so identical quads pair up in drawing order and don't appear to have changed
  // places.
  std::sort(_current.begin(), _current.end(),
            [](const QuadKey& a, const QuadKey& b) { return a.hash != b.hash ? a.hash < b.hash : a.index < b.index; });
}

PixelRect FrameDamage::Compare() {
  PixelRect damage;
  // Pair equal quads: the k-th of a hash in one frame with the k-th in the other.
  std::size_t i = 0, j = 0;
  // With previous hashes 3, 5, 5 and current 5, 7: 3 is gone, the first 5s pair up, the second 5
  // is gone and 7 is new.
  while (i < _previous.size() || j < _current.size()) {
    if (j == _current.size() || (i < _previous.size() && _previous[i].hash < _current[j].hash)) {
      damage.Include(_previous[i++].bounds);  // gone
    } else if (i == _previous.size() || _current[j].hash < _previous[i].hash) {
      damage.Include(_current[j++].bounds);  // new
    } else {
      _current[j++].partner = _previous[i++].index;
    }
  }
  // Quads kept whose order among the others changed: where they overlap others, the
  // order shows, so their pixels are redrawn.
  _byIndex.resize(_current.size());
  // Needs the batches to number the quads from 0 without gaps, so that every slot is filled.
  for (const QuadKey& key : _current) _byIndex[static_cast<std::size_t>(key.index)] = &key;
  int latest = -1;
  for (const QuadKey* key : _byIndex) {
    if (key->partner < 0) continue;
    // Partners 0, 3, 1, 2 add the quads with 1 and 2. The one with 3 can stay out: each swapped
    // pair has its later quad added, and that covers their overlap.
    if (key->partner < latest) damage.Include(key->bounds);
    latest = std::max(latest, key->partner);
  }
  return damage;
}
