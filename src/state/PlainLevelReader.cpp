#include "state/PlainLevelReader.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/services/JsonText.h"

namespace {

// Follows the events of a text through the plain shape; any event the shape has no place
// for answers false and ends the reading.
class PlainLevelEvents {
 public:
  PlainLevelEvents(int colourCount, Level& level) : _colourCount(colourCount), _level(level) {}

  bool Finished() const { return _at == EAt::End; }

  bool StartObject() {
    if (_at == EAt::Start) {
      _level.map.reserve(kMaxLevelTubes);
      return Go(EAt::Root);
    }
    if (_at != EAt::Columns || _level.map.size() == kMaxLevelTubes) return false;
    _level.map.emplace_back().values.reserve(kMaxColumnValues);
    _sawValues = false;
    return Go(EAt::Column);
  }

  bool Key(std::string_view name) {
    if (_at == EAt::Root && name == "no" && !_sawNo) return _sawNo = true, Go(EAt::No);
    if (_at == EAt::Root && name == "map" && !_sawMap) return _sawMap = true, Go(EAt::Map);
    if (_at == EAt::Root && name == "par" && !_sawPar) return _sawPar = true, Go(EAt::Par);
    if (_at == EAt::Column && name == "values" && !_sawValues) return _sawValues = true, Go(EAt::Values);
    return false;
  }

  bool EndObject() {
    if (_at == EAt::Column) return Go(EAt::Columns);
    if (_at != EAt::Root || _level.map.empty()) return false;
    _level.map.shrink_to_fit();  // the table keeps some two thousand levels
    return Go(EAt::End);
  }

  bool StartArray() {
    if (_at == EAt::Map) return Go(EAt::Columns);
    return _at == EAt::Values && Go(EAt::Layers);
  }

  bool EndArray() {
    if (_at == EAt::Layers) return Go(EAt::Column);
    return _at == EAt::Columns && Go(EAt::Root);
  }

  bool Integer(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return false;
    if (_at == EAt::No) {
      _level.no = static_cast<int32_t>(value);
      return Go(EAt::Root);
    }
    if (_at == EAt::Par) {
      _level.par = value >= 1 && value <= kMostPar ? static_cast<int32_t>(value) : 0;
      return Go(EAt::Root);
    }
    if (_at != EAt::Layers) return false;
    std::vector<int32_t>& values = _level.map.back().values;
    if (values.size() == kMaxColumnValues || value < 0 || value >= _colourCount) return false;
    values.push_back(static_cast<int32_t>(value));
    return true;
  }

  // "no" may be a string of decimal digits, as the saved boards write it.
  bool String(std::string_view text) {
    if (_at != EAt::No || text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), _level.no);
    return error == std::errc() && end == text.data() + text.size() && Go(EAt::Root);
  }

 private:
  // Where in the shape the next event comes.
  enum class EAt { Start, Root, No, Par, Map, Columns, Column, Values, Layers, End };

  bool Go(EAt next) {
    _at = next;
    return true;
  }

  int _colourCount;
  Level& _level;
  EAt _at = EAt::Start;
  bool _sawNo = false;
  bool _sawMap = false;
  bool _sawPar = false;
  bool _sawValues = false;
};

// The part of JSON the plain shape is written in: objects, arrays, strings of printable
// ASCII without escapes, and integers, separated as JSON separates them. Anything else
// (true, false, null, fractions, exponents, escapes, other bytes, a byte-order mark) ends
// the reading, and the tree reader takes the text.
class PlainScanner {
 public:
  explicit PlainScanner(std::string_view text) : _next(text.data()), _end(text.data() + text.size()) {}

  bool Run(PlainLevelEvents& events) {
    while (SkipSpace()) {
      if (!Step(events)) return false;
    }
    return _expect == EExpect::Nothing;
  }

 private:
  // What may come next.
  enum class EExpect { Value, ValueOrClose, Key, KeyOrClose, Colon, CommaOrClose, Nothing };
  // Containers open; the shape needs three, so deeper text ends the reading.
  static constexpr size_t kDeepest = 4;

  // Skips JSON white space; false at the end of the text.
  bool SkipSpace() {
    while (_next != _end && (*_next == ' ' || *_next == '\n' || *_next == '\r' || *_next == '\t')) ++_next;
    return _next != _end;
  }

  bool Step(PlainLevelEvents& events) {
    const char c = *_next;
    switch (_expect) {
      case EExpect::Value:
      case EExpect::ValueOrClose:
        if (c == ']' && _expect == EExpect::ValueOrClose) return Close('[') && events.EndArray();
        return Value(events);
      case EExpect::Key:
      case EExpect::KeyOrClose: {
        if (c == '}' && _expect == EExpect::KeyOrClose) return Close('{') && events.EndObject();
        std::string_view name;
        _expect = EExpect::Colon;
        return ReadString(name) && events.Key(name);
      }
      case EExpect::Colon:
        ++_next;
        _expect = EExpect::Value;
        return c == ':';
      case EExpect::CommaOrClose:
        if (c == '}') return Close('{') && events.EndObject();
        if (c == ']') return Close('[') && events.EndArray();
        ++_next;
        _expect = _open[_depth - 1] == '{' ? EExpect::Key : EExpect::Value;
        return c == ',';
      case EExpect::Nothing: return false;
    }
    return false;
  }

  bool Value(PlainLevelEvents& events) {
    const char c = *_next;
    if (c == '{' || c == '[') {
      if (_depth == kDeepest) return false;
      _open[_depth++] = c;
      ++_next;
      _expect = c == '{' ? EExpect::KeyOrClose : EExpect::ValueOrClose;
      return c == '{' ? events.StartObject() : events.StartArray();
    }
    AfterValue();
    if (c == '"') {
      std::string_view text;
      return ReadString(text) && events.String(text);
    }
    int64_t number = 0;
    return ReadInteger(number) && events.Integer(number);
  }

  bool Close(char opener) {
    if (_depth == 0 || _open[_depth - 1] != opener) return false;
    --_depth;
    ++_next;
    AfterValue();
    return true;
  }

  void AfterValue() { _expect = _depth == 0 ? EExpect::Nothing : EExpect::CommaOrClose; }

  bool ReadString(std::string_view& text) {
    if (*_next != '"') return false;
    const char* start = ++_next;
    while (_next != _end && *_next != '"') {
      const auto byte = static_cast<unsigned char>(*_next);
      if (byte < 0x20 || byte >= 0x7f || byte == '\\') return false;
      ++_next;
    }
    if (_next == _end) return false;
    text = std::string_view(start, static_cast<size_t>(_next - start));
    ++_next;
    return true;
  }

  // -?(0|[1-9][0-9]*), not followed by a fraction or an exponent; far beyond int32 ends
  // the reading.
  bool ReadInteger(int64_t& number) {
    const bool negative = *_next == '-';
    if (negative) ++_next;
    if (_next == _end || !IsDigit(*_next)) return false;
    if (*_next == '0' && _next + 1 != _end && IsDigit(_next[1])) return false;  // a leading zero
    constexpr int64_t kFar = int64_t{1} << 40;
    number = 0;
    for (; _next != _end && IsDigit(*_next); ++_next) {
      if (number > kFar) return false;
      number = number * 10 + (*_next - '0');
    }
    if (_next != _end && (*_next == '.' || *_next == 'e' || *_next == 'E')) return false;
    if (negative) number = -number;
    return true;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  const char* _next;
  const char* _end;
  EExpect _expect = EExpect::Value;
  char _open[kDeepest] = {};  // '{' or '[' of each open container, outermost first
  size_t _depth = 0;
};

}  // namespace

std::optional<Level> ReadPlainLevel(std::string_view text, int colourCount) {
  if (text.size() > kMaxJsonBytes) return std::nullopt;
  Level level;
  PlainLevelEvents events(colourCount, level);
  if (!PlainScanner(text).Run(events) || !events.Finished()) return std::nullopt;
  return level;
}
