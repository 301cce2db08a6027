#include "platform/render/SpriteLibrary.h"

#include <map>
#include <memory>

namespace {

struct Entry {
  SpriteMaker maker;
  std::unique_ptr<SpriteArt> made;  // stable address once made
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
  }
  return entry.made.get();
}

Vector2 SpriteLibrary::WorldSize(std::string_view name) {
  const SpriteArt* art = Get(name);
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
