#include "platform/render/TextLayoutCache.h"

namespace {

bool SameDraw(const TextDraw& a, const TextDraw& b) {
  return a.screen == b.screen && a.size_px == b.size_px && a.color == b.color && a.alignment == b.alignment &&
         a.bold == b.bold && a.outlineWidth == b.outlineWidth && a.outlineColor == b.outlineColor;
}

bool SameRegion(const AtlasRegion& a, const AtlasRegion& b) {
  return a.page == b.page && a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1;
}

}  // namespace

bool TextLayoutCache::Matches(const Key& key, std::string_view text, const TextDraw& draw, unsigned texture,
                              const AtlasRegion& fontRegion) const {
  return key.texture == texture && key.text == text && SameDraw(key.draw, draw) &&
         SameRegion(key.fontRegion, fontRegion);
}

void TextLayoutCache::Draw(Batcher& batcher, const void* label, unsigned texture, const AtlasRegion& fontRegion,
                           const FontAtlas& font, std::string_view text, const TextDraw& draw) {
  Entry& entry = _entries[label];  // a new entry's empty key matches only an empty text, which draws nothing
  entry.used = true;
  if (!Matches(entry.key, text, draw, texture, fontRegion)) {
    _scratch.Begin();
    DrawText(_scratch, texture, fontRegion, font, text, draw);
    entry.key = {std::string(text), draw, texture, fontRegion};
    entry.quads = _scratch.vertices();
    ++_layoutsMade;
  }
  batcher.AddQuads(texture, entry.quads, EShading::Text);
}

void TextLayoutCache::DropUnused() {
  std::erase_if(_entries, [](const auto& item) { return !item.second.used; });
  for (auto& [label, entry] : _entries) entry.used = false;
}
