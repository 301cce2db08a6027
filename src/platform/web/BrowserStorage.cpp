/*
 * Bridges to the page's JavaScript storage object: fetches its trouble as text and starts its
 * write-back.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

EM_JS(char*, StorageErrorText, (), {
  const storage = Module.decantStorage;
  const text = !storage ? "the page did not set up its storage" : storage.ok ? "" : (storage.error || "unknown error");
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});

EM_JS(void, PersistStorage, (), {
  if (Module.decantStorage) Module.decantStorage.persist();
});

}  // namespace

std::string BrowserStorageTrouble() {
  char* text = StorageErrorText();
  std::string trouble = text;
  // StorageErrorText allocates this buffer with _malloc and hands it over, so it is freed here,
  // after the copy.
  std::free(text);
  return trouble;
}

void PersistBrowserStorage() { PersistStorage(); }
