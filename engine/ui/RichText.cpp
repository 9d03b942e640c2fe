/*
 * Parses label markup into runs, keeps a shadow label in step with its source, and emits a label
 * as one draw item. SetText only marks the runs stale; runs() parses them when next asked, as
 * Populate does while drawing. Awake links the two labels by a pointer on each side, which
 * SetText, OnEnable and OnDisable follow from source to shadow. Unbind clears both sides, so
 * neither label keeps a pointer to a destroyed one.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiService.h"

namespace engine::ui {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  // Only a matching pair is removed, and the length test keeps a lone quote from counting as both
  // ends.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

bool ParseIndex(std::string_view s, int& out) {
  s = Unquote(s);
  // Six digits at most keep v below 1000000, so it cannot overflow; a sign fails the digit test.
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColor(std::string_view s, Color& out) {
  s = Unquote(s);
  if (!s.empty() && s.front() == '#') {
    s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha stays 1 for the six-digit form: "#FF8000" gives 1, 128/255, 0 and 1.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size(); i += 2) {
      const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color{ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  static const struct {
    const char* name;
    Color color;
  } kNamed[] = {{"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
                {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
                {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
                {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}}};
  for (const auto& n : kNamed)
    if (s == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

// "sprite=3", "sprite index=3", "sprite name=\"x\" index=3".
bool ParseSpriteTag(std::string_view tag, int& index) {
  if (tag.substr(0, 6) != "sprite") return false;
  const std::string_view rest = tag.substr(6);
  // An "index=" wins wherever it stands in the tag, and its value ends at the next space or at the
  // tag's end.
  if (const size_t at = rest.find("index="); at != std::string_view::npos) {
    std::string_view value = rest.substr(at + 6);
    const size_t end = value.find(' ');
    return ParseIndex(value.substr(0, end), index);
  }
  return !rest.empty() && rest.front() == '=' && ParseIndex(rest.substr(1), index);
}

}  // namespace

void RichText::SetText(std::string_view text) {
  // The shadow is written first because `text` may be a view into text_, which the assignment
  // below changes. An equal text keeps the shadow's parsed runs.
  if (shadow_ && shadow_->text_ != text) {
    shadow_->text_.assign(text);
    shadow_->parsed_ = false;
  }
  text_.assign(text);
  parsed_ = false;
}

void RichText::Awake() {
  if (shadowOf_.empty() || source_) return;
  Transform* parent = gameObject().transform().parent();
  Transform* sibling = parent ? parent->Find(shadowOf_) : nullptr;
  RichText* source = sibling ? sibling->gameObject().GetComponent<RichText>() : nullptr;
  if (!source || source == this) {
    Log::Warning("UI: label '" + gameObject().name() + "' shadows '" + shadowOf_ + "', which is not a label beside it");
    return;
  }
  // A source has room for one shadow, so the label that wakes last takes over and the earlier one
  // is cut loose.
  if (source->shadow_) source->shadow_->source_ = nullptr;
  source->shadow_ = this;
  source_ = source;
  // Fetches the text set on the source before the link existed.
  SetText(source->text());
  if (!source->gameObject().activeInHierarchy()) gameObject().SetActive(false);
}

void RichText::OnEnable() {
  if (shadow_ && !shadow_->gameObject().activeSelf()) shadow_->gameObject().SetActive(true);
}

void RichText::OnDisable() {
  if (shadow_ && shadow_->gameObject().activeSelf()) shadow_->gameObject().SetActive(false);
}

void RichText::Unbind() {
  // Each far pointer is cleared only if it still points here, since another label may have taken
  // the place.
  if (source_ && source_->shadow_ == this) source_->shadow_ = nullptr;
  if (shadow_ && shadow_->source_ == this) shadow_->source_ = nullptr;
  source_ = shadow_ = nullptr;
}

void RichText::OnDestroy() { Unbind(); }

const std::vector<TextRun>& RichText::runs() const {
  if (!parsed_) {
    Parse(text_, runs_);
    parsed_ = true;
  }
  return runs_;
}

void RichText::Parse(std::string_view text, std::vector<TextRun>& out) {
  out.clear();
  constexpr int kMaxColors = 8;  // deeper colour nesting keeps the innermost colour
  Color colors[kMaxColors];
  int depth = 0;
  size_t runStart = 0;
  // Emits the text from runStart up to `end` in the current colour, so it has to run before depth
  // changes. Empty spans give no run.
  auto flush = [&](size_t end) {
    if (end <= runStart) return;
    TextRun run;
    run.text = text.substr(runStart, end - runStart);
    run.hasColor = depth > 0;
    if (depth > 0) run.color = colors[std::min(depth, kMaxColors) - 1];
    out.push_back(run);
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = text.find('>', i + 1);
    // Without a closing bracket the rest holds no tag, and the last flush emits it as text.
    if (close == std::string_view::npos) break;
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    int index = 0;
    Color color;
    bool known = true;
    if (ParseSpriteTag(tag, index)) {
      flush(i);
      TextRun run;
      run.kind = TextRun::Kind::Sprite;
      run.spriteIndex = index;
      out.push_back(run);
    } else if (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6), color)) {
      flush(i);
      // Depth goes on counting when the array is full, so each closing tag still pairs with its
      // opening one.
      if (depth < kMaxColors) colors[depth] = color;
      ++depth;
    } else if (tag == "/color" && depth > 0) {
      flush(i);
      --depth;
    } else {
      // A "/color" with no colour open also lands here.
      known = false;
    }
    if (known) {
      i = close + 1;
      runStart = i;
    } else {
      // Advances past the '<' alone, since a real tag may start before the '>' that was found: in
      // "a < b <sprite=3>" the first try reads " b <sprite=3" and fails, and the sprite is found
      // on a later pass. runStart stays, so the skipped character remains in the run.
      ++i;  // not markup: shown as written
    }
  }
  flush(text.size());
}

void RichText::Populate(UiDrawList& list, const UiDrawContext& context) {
  const Color c = FinalColor(context);
  if (c.a <= 0 || text_.empty()) return;
  const std::vector<TextRun>& r = runs();
  const SpriteAtlas* sheet = nullptr;
  for (const TextRun& run : r) {
    if (run.kind != TextRun::Kind::Sprite) continue;
    // The atlas is looked up only once a sprite run turns up; a label of plain text leaves the
    // item's sheet null.
    if (!sheet) sheet = &world().Service<UiService>().Atlas(spriteSheet_);
    sheet->GetSpriteAt(run.spriteIndex);  // a missing index warns once here
  }
  UiDrawItem& item = list.BeginItem(UiDrawKind::Text, &gameObject(), context);
  // The item refers to the label itself and copies no runs, so the label must outlive the item's
  // use.
  item.text = this;
  item.color = c;
  item.spriteSheet = sheet;
  const Rect& rect = context.rect;
  item.corners[0] = list.ToScreen(rect.min());
  item.corners[1] = list.ToScreen({rect.xMin(), rect.yMax()});
  item.corners[2] = list.ToScreen(rect.max());
  item.corners[3] = list.ToScreen({rect.xMax(), rect.yMin()});
  // With w = 0 the translation drops out, and the vector's length is the vertical scale: font size
  // 32 at scale 1.5 becomes 48.
  const Vector4 up = context.localToScreen * Vector4(0, 1, 0, 0);
  item.fontSize = fontSize_ * glm::length(Vector3(up));
  list.EndItem();
}

}  // namespace engine::ui
