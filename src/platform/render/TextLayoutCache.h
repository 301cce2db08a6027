#pragma once
// The glyph quads of each label, kept from one frame to the next: a label whose string,
// rectangle, size, colours, face or font page did not change is copied, not laid out
// again (measuring and finding every glyph is most of a still screen's cost). The key
// holds everything the layout reads, so a changed label can never show its old quads.
// The quads go into the frame as kept quads, under a stamp taken for each layout made: a
// label that did not change costs a still frame neither a copy nor a comparison.

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/UiGeometry.h"

class TextLayoutCache {
 public:
  // Adds `text`'s quads to `batcher`, laid out by DrawText only when one of its inputs
  // changed since `label` was drawn last. `label` names the entry; the font is the one
  // the cache was made for.
  void Draw(Batcher& batcher, const void* label, unsigned texture, const AtlasRegion& fontRegion,
            const FontAtlas& font, std::string_view text, const TextDraw& draw);
  // Forgets the labels not drawn since the last call (destroyed or hidden ones): called
  // once a frame, when its labels are drawn. A label drawn twice in one frame keeps the
  // layout of its first draw (the frame holds it until drawn).
  void DropUnused();

  // Layouts made since the cache was made (a test reads it: a cache hit makes none).
  int layoutsMade() const { return _layoutsMade; }

 private:
  struct Key {
    std::string text;
    TextDraw draw;
    unsigned texture = 0;
    AtlasRegion fontRegion;
  };
  struct Entry {
    Key key;
    std::vector<Vertex> quads;  // four vertices each, all on `key.texture`
    std::uint64_t stamp = 0;    // of this layout; no other layout has it
    bool used = false;          // drawn since the last DropUnused
  };
  bool Matches(const Key& key, std::string_view text, const TextDraw& draw, unsigned texture,
               const AtlasRegion& fontRegion) const;

  std::unordered_map<const void*, Entry> _entries;
  Batcher _scratch;  // lays a label out; only its vertices are used, never drawn
  int _layoutsMade = 0;
  static std::atomic<std::uint64_t> _lastStamp;  // one count for every cache: no two layouts share a stamp
};
