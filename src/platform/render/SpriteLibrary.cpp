/*
 * Keeps a process-wide table of named sprite makers and paints each picture only when it is
 * needed. Get paints on the calling thread, while PaintAhead runs the maker on a worker and
 * TakePainted stores the result later. The table has no lock, so only the main thread may touch
 * it; the worker's job uses its own copies of name and maker. Register and Clear raise the
 * revision, but painting or dropping pixels does not.
 */
#include "platform/render/SpriteLibrary.h"

#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/services/BackgroundWorker.h"

namespace {

// With a null `made` nothing has been painted yet; with `dropped` set the art still holds its size
// but no pixels.
struct Entry {
  SpriteMaker maker;
  std::unique_ptr<SpriteArt> made;  // stable address once made
  bool dropped = false;             // made, but its pixels were freed
  unsigned painting = 0;            // the PaintAhead under way on the worker; 0 for none
};

struct Library {
  std::map<std::string, Entry, std::less<>> entries;
  unsigned revision = 1;
  unsigned paintings = 0;  // PaintAhead calls that posted a painting
};

Library& TheLibrary() {
  static Library library;
  return library;
}

// Main thread: the picture painted ahead arrives, unless its maker was registered again
// or it was painted here meanwhile.
void TakePainted(const std::string& name, unsigned painting, SpriteArt& art) {
  const auto found = TheLibrary().entries.find(name);
  // The numbers come from one counter for the whole library, so a picture from a replaced or
  // cleared entry cannot match a newer painting under the same name.
  if (found == TheLibrary().entries.end() || found->second.painting != painting) return;
  Entry& entry = found->second;
  entry.painting = 0;
  if (!entry.made) entry.made = std::make_unique<SpriteArt>(std::move(art));
}

}  // namespace

void SpriteLibrary::Register(std::string name, SpriteMaker maker) {
  Library& library = TheLibrary();
  // Replaces the whole entry, which destroys any art made before; pointers from Get for this name
  // are invalid afterwards and must be fetched again.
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
  // First use creates the art, while a dropped picture is repainted into the same object, so
  // pointers handed out earlier stay valid. An entry without a maker yields empty art, not null.
  if (!entry.made) {
    entry.made = std::make_unique<SpriteArt>(entry.maker ? entry.maker() : SpriteArt{});
  } else if (entry.dropped) {
    *entry.made = entry.maker ? entry.maker() : SpriteArt{};
  }
  entry.dropped = false;
  return entry.made.get();
}

bool SpriteLibrary::IsMade(std::string_view name) {
  const Library& library = TheLibrary();
  const auto found = library.entries.find(name);
  return found != library.entries.end() && found->second.made != nullptr;
}

void SpriteLibrary::PaintAhead(std::string_view name, BackgroundWorker& worker) {
  Library& library = TheLibrary();
  const auto found = library.entries.find(name);
  // A dropped picture still counts as made, so it is not painted ahead; the next Get repaints it.
  if (found == library.entries.end() || found->second.made || found->second.painting != 0 || !found->second.maker) {
    return;
  }
  // Counting up before use starts the numbers at 1, which leaves 0 free to mean none.
  const unsigned painting = found->second.painting = ++library.paintings;
  worker.Post([name = std::string(name), maker = found->second.maker, painting](
                  BackgroundWorker::Clock::time_point) -> std::optional<BackgroundWorker::Delivery> {
    auto art = std::make_shared<SpriteArt>(maker());
    return [name, painting, art] { TakePainted(name, painting, *art); };
  });
}

void SpriteLibrary::DropPixels(std::string_view name) {
  Library& library = TheLibrary();
  const auto found = library.entries.find(name);
  if (found == library.entries.end() || !found->second.made) {
    return;
  }
  // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(found->second.made->bitmap.rgba);
  found->second.dropped = true;
}

Vector2 SpriteLibrary::WorldSize(std::string_view name) {
  // A dropped picture still knows its size: no need to paint it again.
  const Library& library = TheLibrary();
  const auto found = library.entries.find(name);
  // Only a picture never made goes through Get, which paints it on the spot.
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
