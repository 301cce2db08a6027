#include "platform/render/SpriteLibrary.h"

#include <map>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct Entry {
  SpriteMaker maker;
  std::unique_ptr<SpriteArt> made;  // stable address once made
  bool dropped = false;             // made, but its pixels were freed
};

struct Library {
  std::map<std::string, Entry, std::less<>> entries;
  unsigned revision = 1;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

}  // namespace

void SpriteLibrary::Register(std::string name, SpriteMaker maker) {
  Library& library = TheLibrary();
  library.entries[std::move(name)] = Entry{std::move(maker), nullptr};
  ++library.revision;
}

bool SpriteLibrary::Has(std::string_view name) {
  const Library& library = TheLibrary();
  return library.entries.find(name) != library.entries.end();
}

const SpriteArt* SpriteLibrary::Get(std::string_view name) {
  Library& library = TheLibrary();
  const auto found = library.entries.find(name);
  if (found == library.entries.end()) {
    return nullptr;
  }
  Entry& entry = found->second;
  if (!entry.made) {
    entry.made = std::make_unique<SpriteArt>(entry.maker ? entry.maker() : SpriteArt{});
  } else if (entry.dropped) {
    *entry.made = entry.maker ? entry.maker() : SpriteArt{};
  }
  entry.dropped = false;
  return entry.made.get();
}

void SpriteLibrary::DropPixels(std::string_view name) {
  Library& library = TheLibrary();
  const auto found = library.entries.find(name);
  if (found == library.entries.end() || !found->second.made) {
    return;
  }
  std::vector<std::uint8_t>().swap(found->second.made->bitmap.rgba);
  found->second.dropped = true;
}

Vector2 SpriteLibrary::WorldSize(std::string_view name) {
  // A dropped picture still knows its size: no need to paint it again.
  const Library& library = TheLibrary();
  const auto found = library.entries.find(name);
  const SpriteArt* art = found != library.entries.end() && found->second.made ? found->second.made.get() : Get(name);
  if (art == nullptr || art->pixelsPerUnit <= 0) {
    return {};
  }
  return {art->bitmap.width / art->pixelsPerUnit, art->bitmap.height / art->pixelsPerUnit};
}

unsigned SpriteLibrary::Revision() { return TheLibrary().revision; }

void SpriteLibrary::Clear() {
  Library& library = TheLibrary();
  library.entries.clear();
  ++library.revision;
}
