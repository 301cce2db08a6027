// Outside JSON text is parsed with limits on depth and size, before any deep tree exists.

#include <gtest/gtest.h>

#include <string>

#include "platform/services/JsonText.h"

namespace {

// Feeds the JSON reader texts on both sides of its depth and size limits and compares the exact
// error wording. This helper builds the nested texts, and the table below pairs each text with its
// expected error, where an empty error means the text must be read.
std::string Nested(int depth, char open, char close, const std::string& inner = "1") {
  std::string text;
  // An object level needs a key as well as its brace: depth 2 gives {"k":{"k":1}}.
  for (int i = 0; i < depth; ++i) text += open == '{' ? "{\"k\":" : std::string(1, open);
  text += inner;
  text.append(static_cast<size_t>(depth), close);
  return text;
}

TEST(JsonTextTest, ReadsOrRefusesEachKindOfText) {
  // Depth 64 is read and 65 refused. The two quotes count towards the size, hence kMaxJsonBytes +
  // 2 in the last message.
  const struct {
    const char* name;
    std::string text;
    std::string error;  // empty: read
  } cases[] = {
      {"an object", R"({"no": 7, "map": []})", ""},
      {"arrays at the limit", Nested(kMaxJsonDepth, '[', ']'), ""},
      {"objects at the limit", Nested(kMaxJsonDepth, '{', '}'), ""},
      {"one array too deep", Nested(kMaxJsonDepth + 1, '[', ']'), "the text nests deeper than 64 levels"},
      {"one object too deep", Nested(kMaxJsonDepth + 1, '{', '}'), "the text nests deeper than 64 levels"},
      {"a hostile level", R"({"no":)" + Nested(100000, '[', ']') + "}", "the text nests deeper than 64 levels"},
      {"deep and unclosed", std::string(300000, '['), "the text nests deeper than 64 levels"},
      {"not JSON", "{\"no\": ", "the text is not valid JSON"},
      {"empty", "", "the text is not valid JSON"},
      {"too long", "\"" + std::string(kMaxJsonBytes, 'x') + "\"",
       "the text is " + std::to_string(kMaxJsonBytes + 2) + " bytes, more than " + std::to_string(kMaxJsonBytes)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonText read = ReadJsonText(c.text);
    EXPECT_EQ(read.error, c.error);
    if (c.error.empty()) {
      EXPECT_EQ(read.value, nlohmann::json::parse(c.text));
    } else {
      // A refused text leaves a null value, not a partly built one.
      EXPECT_TRUE(read.value.is_null());
    }
  }
}

}  // namespace
