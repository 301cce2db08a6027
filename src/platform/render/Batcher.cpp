/*
 * Collects a frame's quads in one vertex array, beside a list of batches that say which quads go
 * out with which state. Begin empties both, the Add methods extend them, and Draw uploads the
 * vertices once and issues a call per batch it cannot skip. Kept quads first get only a place and
 * a source pointer; CopyKeptIn fills the place when vertices() or Draw needs it. Create must have
 * made the GL buffers before Draw.
 */
#include "platform/render/Batcher.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kFrameQuads = Batcher::kMaxQuads;  // reserved for a frame; more is allowed

}  // namespace

bool Batcher::Create() {
  std::vector<std::uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    // The highest index is 15999 * 4 + 3 = 63999, which still fits 16 bits; a larger kMaxQuads
    // must stay within 65535 too.
    const auto base = static_cast<std::uint16_t>(q * 4);
    // Two triangles that share the diagonal from bottom-right to top-left and wind the same way.
    // Quad 1 gets 4, 5, 6, 6, 5, 7.
    for (int i : {0, 1, 2, 2, 1, 3}) {
      indices.push_back(static_cast<std::uint16_t>(base + i));
    }
  }
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  _vertices.reserve(static_cast<std::size_t>(kFrameQuads) * 4);
  _batches.reserve(1024);
  return glGetError() == GL_NO_ERROR;
}

void Batcher::Destroy() {
  glDeleteBuffers(1, &_vertexBuffer);
  glDeleteBuffers(1, &_indexBuffer);
  _vertexBuffer = _indexBuffer = 0;
}

// Only the counts and lists are reset: _vertices keeps its size and old contents for reuse. The
// projection stays as well, so quads added after DropRecorded are mapped as before.
void Batcher::Begin() {
  _count = 0;
  _kept.clear();
  _keptCopied = 0;
  _batches.clear();
}

void Batcher::SetProjection(const Projection& projection) { _projection = projection; }

// Must run before Grow, because the first quad's index comes from the old _count. A run that
// overfills a batch is split: 20 quads added to a batch of 15990 in the same state put 10 there
// and 10 in a new batch. A count of 0 adds no batch.
int Batcher::Extend(const DrawState& state, int count) {
  const int first = static_cast<int>(_count / 4);
  int quad = first;
  for (int left = count; left > 0;) {
    if (_batches.empty() || !(_batches.back().state == state) || _batches.back().quadCount >= kMaxQuads) {
      _batches.push_back({state, quad, 0});
    }
    const int taken = std::min(left, kMaxQuads - _batches.back().quadCount);
    _batches.back().quadCount += taken;
    quad += taken;
    left -= taken;
  }
  return first;
}

Vertex* Batcher::Grow(std::size_t count) {
  // Resizing can move the array, which ends the life of pointers handed out earlier.
  if (_vertices.size() < _count + count) _vertices.resize(_count + count);
  Vertex* room = _vertices.data() + _count;
  _count += count;
  return room;
}

Vertex* Batcher::AddQuad(unsigned texture, EShading shading, bool blend) {
  Extend({texture, shading, blend, _projection}, 1);
  Vertex* quad = Grow(4);
  // The room may still hold vertices of an earlier frame, so they are reset before the caller
  // fills them.
  std::fill_n(quad, 4, Vertex{});
  return quad;
}

void Batcher::AddQuads(unsigned texture, std::span<const Vertex> quads, EShading shading) {
  // Rounds down to whole quads: of 10 vertices, 8 are taken.
  const std::size_t count = quads.size() / 4 * 4;
  Extend({texture, shading, true, _projection}, static_cast<int>(count / 4));
  std::copy_n(quads.data(), count, Grow(count));
}

void Batcher::AddKeptQuads(unsigned texture, std::span<const Vertex> quads, std::uint64_t stamp, EShading shading) {
  const int count = static_cast<int>(quads.size() / 4);
  if (count == 0) return;
  const int first = Extend({texture, shading, true, _projection}, count);
  Grow(static_cast<std::size_t>(count) * 4);
  // Only the pointer is stored, so the caller's vertices must stay in place until CopyKeptIn has
  // read them.
  _kept.push_back({first, count, stamp, quads.data()});
}

void Batcher::CopyKeptIn() const {
  // Goes on where the last copy stopped, so a second read copies nothing again and runs added
  // since are still picked up.
  for (; _keptCopied < _kept.size(); ++_keptCopied) {
    const KeptRun& run = _kept[_keptCopied];
    std::copy_n(run.source, static_cast<std::size_t>(run.quadCount) * 4,
                _vertices.data() + static_cast<std::size_t>(run.firstQuad) * 4);
  }
}

std::span<const Vertex> Batcher::vertices() const {
  CopyKeptIn();
  return {_vertices.data(), _count};
}

void Batcher::DropRecorded() { Begin(); }

// Compares each quad's bounding box in clip space, so a turned quad may count as touching although
// it misses: the error is an extra draw, not a lost quad. It reads _vertices directly, so kept
// runs must have been copied in.
bool Batcher::Touches(const Batch& batch, const ClipRect& within) const {
  const Projection& p = batch.state.projection;
  const auto first = _vertices.begin() + static_cast<std::ptrdiff_t>(batch.firstQuad) * 4;
  for (auto v = first; v != first + static_cast<std::ptrdiff_t>(batch.quadCount) * 4; v += 4) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto corner = v; corner != v + 4; ++corner) {
      const float x = corner->x * p.scaleX + p.offsetX, y = corner->y * p.scaleY + p.offsetY;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    if (x1 >= within.x0 && x0 <= within.x1 && y1 >= within.y0 && y0 <= within.y1) return true;
  }
  return false;
}

void Batcher::Draw(const ShadingPrograms& programs, int fromQuad, const ClipRect& within) {
  _drawCalls = 0;
  if (_count == 0) return;
  // Has to come before both the upload and Touches, which would otherwise see leftovers in the
  // places of kept quads.
  CopyKeptIn();
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_count * sizeof(Vertex)), _vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  const SpriteProgram* bound = nullptr;
  const DrawState* last = nullptr;
  for (const Batch& whole : _batches) {
    Batch batch = whole;
    if (batch.firstQuad + batch.quadCount <= fromQuad) continue;
    // Cuts off the part before fromQuad: a batch of 8 quads from 10 on, with fromQuad 15, becomes
    // 3 quads from 15 on. The cut is made in a copy, so the recorded batch stays whole.
    if (batch.firstQuad < fromQuad) {
      batch.quadCount -= fromQuad - batch.firstQuad;
      batch.firstQuad = fromQuad;
    }
    if (!Touches(batch, within)) continue;
    // Taken from the recorded batch, not the local copy, because `last` points at it after this
    // iteration ends.
    const DrawState& state = whole.state;
    const SpriteProgram& program = *programs[static_cast<std::size_t>(state.shading)];
    if (&program != bound) {
      program.Bind();
      bound = &program;
      // Forces projection, blending and texture to be set again for the newly bound program.
      last = nullptr;
    }
    if (last == nullptr || !(last->projection == state.projection)) {
      program.SetProjection(state.projection.scaleX, state.projection.scaleY, state.projection.offsetX,
                            state.projection.offsetY);
    }
    if (last == nullptr || last->blend != state.blend) {
      if (state.blend) {
        glEnable(GL_BLEND);
      } else {
        glDisable(GL_BLEND);
      }
    }
    if (last == nullptr || last->texture != state.texture) glBindTexture(GL_TEXTURE_2D, state.texture);
    // The index buffer is used from its start for every batch, so the vertex pointers move to the
    // batch's first vertex instead.
    program.PointAt(static_cast<std::size_t>(batch.firstQuad) * 4);
    glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    last = &state;
  }
  // The last batch drawn may have been opaque and left blending off.
  glEnable(GL_BLEND);
}
