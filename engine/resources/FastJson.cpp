/*
 * Recursive-descent JSON parsing that builds the library's document in place. One cursor moves
 * forward through the text: Document hands the root to Value, which picks a reader by the first
 * byte, and Object and Array call Value again for what they hold. A reader returns false at the
 * first thing it does not accept, and that false passes straight up to ParseJsonQuickly. Neither
 * cursor nor output is put back on failure, so a failed Reader cannot be resumed.
 */
#include "engine/resources/FastJson.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace engine {
namespace {

using nlohmann::json;

// Bounds the recursion from Value through Object or Array back to Value, so deeply nested text
// cannot exhaust the stack. The root has depth 0, so 257 nested arrays are still read and the
// 258th is refused.
constexpr int kMaxDepth = 256;

class Reader {
 public:
  Reader(const char* begin, const char* end) : p_(begin), end_(end) {}

  // The final test refuses anything after the root value: "1 2" reads the 1, skips the space and
  // stops at the 2.
  bool Document(json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  // The length is tested first so the comparison never looks past the end. What follows the word
  // is left to the caller: "truex" passes here and fails on the x.
  bool Literal(const char* word, std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) < n || std::string_view(p_, n) != std::string_view(word, n)) return false;
    p_ += n;
    return true;
  }

  // Expects whitespace to be skipped already. Empty text fails here, and a byte that starts no
  // other kind of value ends in Number, which refuses it.
  bool Value(json& out, int depth) {
    if (p_ == end_ || depth > kMaxDepth) return false;
    switch (*p_) {
      case '{':
        return Object(out, depth);
      case '[':
        return Array(out, depth);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        out = true;
        return Literal("true", 4);
      case 'f':
        out = false;
        return Literal("false", 5);
      case 'n':
        out = nullptr;
        return Literal("null", 4);
      default:
        return Number(out);
    }
  }

  bool Object(json& out, int depth) {
    ++p_;
    out = json::object();
    auto& object = out.get_ref<json::object_t&>();
    SkipSpace();
    // The empty object is taken before the loop because the loop demands a quote each time round,
    // which also refuses a trailing comma.
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    std::string key;
    for (;;) {
      if (p_ == end_ || *p_ != '"') return false;
      // String appends to its argument, so the reused buffer must be emptied before each key.
      key.clear();
      if (!String(key)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      SkipSpace();
      // A repeated key keeps its last value, as the library's parser does.
      if (!Value(object[key], depth + 1)) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      SkipSpace();
    }
  }

  bool Array(json& out, int depth) {
    ++p_;
    out = json::array();
    auto& array = out.get_ref<json::array_t&>();
    SkipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      // The element is added as null and then filled in place. The reference stays valid because
      // nested calls grow only their own arrays.
      array.emplace_back();
      if (!Value(array.back(), depth + 1)) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      SkipSpace();
    }
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool Hex4(unsigned& value) {
    if (end_ - p_ < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = Hex(p_[i]);
      if (h < 0) return false;
      value = value * 16 + static_cast<unsigned>(h);
    }
    p_ += 4;
    return true;
  }
  // Expects a code point of at most U+10FFFF that is no surrogate half, as String ensures. U+20AC
  // takes the three-byte branch and gives E2 82 AC.
  static void AppendUtf8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  // One well-formed UTF-8 sequence (no overlong forms, no surrogates, at most U+10FFFF),
  // copied as it stands.
  bool Utf8(std::string& s) {
    const auto b0 = static_cast<unsigned char>(*p_);
    int more = 0;
    // Limits for the second byte only; later ones take the full 80 to BF. E0 80 80 is refused
    // because after E0 the second byte must be at least A0.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      more = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      more = 2;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      more = 3;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    // The cursor is still on the lead byte, so more + 1 bytes must remain.
    if (end_ - p_ <= more) return false;
    for (int i = 1; i <= more; ++i) {
      const auto b = static_cast<unsigned char>(p_[i]);
      if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return false;
    }
    s.append(p_, static_cast<std::size_t>(more + 1));
    p_ += more + 1;
    return true;
  }

  bool String(std::string& s) {
    ++p_;  // the opening quote
    for (;;) {
      // The plain run up to the next quote, escape, control or non-ASCII byte in one go.
      const char* run = p_;
      while (p_ != end_) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // count as control characters.
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p_;
      }
      s.append(run, static_cast<std::size_t>(p_ - run));
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      if (c >= 0x80) {
        if (!Utf8(s)) return false;
        continue;
      }
      ++p_;  // the backslash
      if (p_ == end_) return false;
      const char e = *p_++;
      switch (e) {
        case '"':
          s += '"';
          break;
        case '\\':
          s += '\\';
          break;
        case '/':
          s += '/';
          break;
        case 'b':
          s += '\b';
          break;
        case 'f':
          s += '\f';
          break;
        case 'n':
          s += '\n';
          break;
        case 'r':
          s += '\r';
          break;
        case 't':
          s += '\t';
          break;
        case 'u': {
          unsigned cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low half on its own
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(s, cp);
          break;
        }
        default:
          return false;
      }
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // Checks the JSON grammar by hand first, then converts exactly the characters scanned.
  bool Number(json& out) {
    const char* start = p_;
    bool negative = false;
    if (*p_ == '-') {
      negative = true;
      ++p_;
    }
    if (p_ == end_ || !Digit(*p_)) return false;
    // A leading zero ends the integer part, so "012" leaves the 12 unread and the caller fails on
    // it.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    bool isFloat = false;
    if (p_ != end_ && *p_ == '.') {
      isFloat = true;
      ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      isFloat = true;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    // The spelling picks the stored type: 5 is unsigned, -5 signed, 5.0 and 5e0 float.
    if (!isFloat) {
      if (negative) {
        std::int64_t v = 0;
        const auto r = std::from_chars(start, p_, v);
        if (r.ec == std::errc() && r.ptr == p_) {
          out = v;
          return true;
        }
      } else {
        std::uint64_t v = 0;
        const auto r = std::from_chars(start, p_, v);
        if (r.ec == std::errc() && r.ptr == p_) {
          out = v;
          return true;
        }
      }
      // Too large for an integer: the library keeps it as a float.
    }
    double d = 0;
    // from_chars ignores the locale, so the decimal separator is a point on any machine.
    const auto r = std::from_chars(start, p_, d);
    if (r.ec != std::errc() || r.ptr != p_) return false;  // out of range: the library decides
    out = d;
    return true;
  }

  // The next unread byte; both pointers refer to the caller's text, which must outlive the Reader.
  const char* p_;
  const char* end_;
};

}  // namespace

// Needs no terminating NUL, since reads are bounded by the view's end.
bool ParseJsonQuickly(std::string_view text, nlohmann::json& out) {
  Reader reader(text.data(), text.data() + text.size());
  return reader.Document(out);
}

}  // namespace engine
