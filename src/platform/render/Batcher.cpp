#include "platform/render/Batcher.h"

#include <GLES2/gl2.h>

#include <cstdint>

bool Batcher::Create() {
  std::vector<std::uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    const auto base = static_cast<std::uint16_t>(q * 4);
    for (int i : {0, 1, 2, 2, 1, 3}) {
      indices.push_back(static_cast<std::uint16_t>(base + i));
    }
  }
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  _vertices.reserve(kMaxQuads * 4);
  return glGetError() == GL_NO_ERROR;
}

void Batcher::Destroy() {
  glDeleteBuffers(1, &_vertexBuffer);
  glDeleteBuffers(1, &_indexBuffer);
  _vertexBuffer = _indexBuffer = 0;
}

void Batcher::Begin(const SpriteProgram& program) {
  _program = &program;
  _vertices.clear();
  _texture = 0;
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  program.Bind();
  program.SetProjection(_projection.scaleX, _projection.scaleY, _projection.offsetX, _projection.offsetY);
}

void Batcher::SetProjection(const Projection& projection) {
  if (projection == _projection) {
    return;
  }
  Flush();
  _projection = projection;
  _program->SetProjection(projection.scaleX, projection.scaleY, projection.offsetX, projection.offsetY);
}

Vertex* Batcher::AddQuad(unsigned texture) {
  if (texture != _texture || _vertices.size() >= static_cast<std::size_t>(kMaxQuads) * 4) {
    Flush();
    _texture = texture;
  }
  _vertices.resize(_vertices.size() + 4);
  return &_vertices[_vertices.size() - 4];
}

void Batcher::Flush() {
  if (_vertices.empty()) {
    return;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data());
  const auto quadCount = static_cast<int>(_vertices.size() / 4);
  glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
  ++_drawCalls;
  _quads += quadCount;
  _vertices.clear();
}
