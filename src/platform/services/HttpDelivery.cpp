// Hands a finished request's answer to whoever waits for it, on the game's thread: the
// same for the curl client and the browser's fetch.
#include <algorithm>
#include <utility>

#include "platform/services/Http.h"

void HttpClient::Deliver(Finished& finished) {
  const auto found = std::find_if(_waiting.begin(), _waiting.end(),
                                  [&](const Waiting& waiting) { return waiting.id == finished.id; });
  if (found == _waiting.end()) return;
  Waiting waiting = std::move(*found);
  _waiting.erase(found);
  *waiting.response = std::move(finished.response);
  waiting.response->done = true;
  if (waiting.onDone) waiting.onDone(*waiting.response);
}
