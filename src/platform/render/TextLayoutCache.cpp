/*
 * Reuses a label's glyph quads while everything they were laid out from stays equal. Draw compares
 * the inputs with the label's entry, lays the text out in _scratch on a difference, and stores the
 * vertices under a new stamp. DropUnused closes the frame by clearing the `used` marks that Draw
 * sets.
 */
#include "platform/render/TextLayoutCache.h"

// Counted up before use, so stamps start at 1 and 0 is left to entries without a layout.
std::atomic<std::uint64_t> TextLayoutCache::_lastStamp{0};

namespace {

// A field added to TextDraw that changes the layout must be compared here too, or old quads would
// be reused.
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
  const bool matches = Matches(entry.key, text, draw, texture, fontRegion);
  if (entry.used && !matches) {
    // Drawn again in the same frame, otherwise: the kept quads stay as the frame holds them.
    _scratch.Begin();
    DrawText(_scratch, texture, fontRegion, font, text, draw);
    batcher.AddQuads(texture, _scratch.vertices(), EShading::Text);
    ++_layoutsMade;
    return;
  }
  entry.used = true;
  if (!matches) {
    _scratch.Begin();
    DrawText(_scratch, texture, fontRegion, font, text, draw);
    entry.key = {std::string(text), draw, texture, fontRegion};
    entry.quads.assign(_scratch.vertices().begin(), _scratch.vertices().end());
    entry.stamp = ++_lastStamp;
    ++_layoutsMade;
  }
  batcher.AddKeptQuads(texture, entry.quads, entry.stamp, EShading::Text);
}

// A label last drawn in frame 1 survives that frame's call, which clears its mark, and is erased
// by the call in frame 2.
void TextLayoutCache::DropUnused() {
  std::erase_if(_entries, [](const auto& item) { return !item.second.used; });
  for (auto& [label, entry] : _entries) entry.used = false;
}
