#include "engine/ui/keyboard_focus.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_builder.h"

namespace rl::ui {

namespace {

// Above every screen and popup; the ring takes no touches, so it hides nothing.
constexpr int kRingSortingOrder = 32000;
constexpr KeyCode kFocusKeys[] = {SDLK_TAB,    SDLK_LEFT,   SDLK_RIGHT,    SDLK_UP,
                                  SDLK_DOWN,   SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE,
                                  SDLK_ESCAPE, SDLK_AC_BACK};

// A control: something a tap clicks, or a slider.
bool IsControl(const GameObject& go) {
  for (auto& c : go.components())
    if (c->isActiveAndEnabled() &&
        (dynamic_cast<IPointerClickHandler*>(c.get()) || dynamic_cast<Slider*>(c.get())))
      return true;
  return false;
}

Slider* SliderOf(const GameObject* go) {
  Slider* s = go ? go->GetComponent<Slider>() : nullptr;
  return s && s->isActiveAndEnabled() ? s : nullptr;
}

// The control a tap at this point would reach: the first one from the hit upwards.
GameObject* ControlAt(Vec2 point) {
  for (GameObject* g = EventSystem::Current().ObjectUnder(point); g; g = g->parent())
    if (IsControl(*g)) return g;
  return nullptr;
}

bool Focusable(GameObject& go) {
  if (!go.activeInHierarchy() || !IsControl(go)) return false;
  if (const Button* b = go.GetComponent<Button>(); b && !b->IsInteractable()) return false;
  if (const Slider* s = SliderOf(&go); s && !s->interactable) return false;
  if (!CanvasGroup::InteractableAt(go)) return false;
  const RectTransform* rect = go.GetComponent<RectTransform>();
  if (!rect) return false;
  const Rect r = rect->screenRect();
  if (r.w < 1 || r.h < 1) return false;  // still growing from nothing, or squashed away
  // No finger reaches past the screen's edge.
  const Vec2 centre = rect->screenCenter();
  const Canvas* canvas = rect->canvas();
  if (!canvas) return false;
  const Vec2 screen = canvas->screenSize();
  if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) return false;
  return ControlAt(centre) == &go;
}

void Collect(GameObject& go, const FocusScope& scope, std::vector<GameObject*>& out) {
  if (!go.activeInHierarchy()) return;
  // A layer of its own inside this one keeps its widgets to itself.
  if (const FocusScope* inner = go.GetComponent<FocusScope>();
      inner && inner != &scope && inner->isActiveAndEnabled())
    return;
  if (Focusable(go)) out.push_back(&go);
  for (auto& child : go.children()) Collect(*child, scope, out);
}

Vec2 CentreOf(const GameObject& go) { return go.GetComponent<RectTransform>()->screenCenter(); }

bool Contains(const std::vector<GameObject*>& widgets, const GameObject* go) {
  return go && std::find(widgets.begin(), widgets.end(), go) != widgets.end();
}

void UseKeys() {
  for (KeyCode k : kFocusKeys) Input::UseKey(k);
}

}  // namespace

void FocusScope::RemapRefs(const RefRemapper& r) {
  r(submit);
  r(cancel);
  r(first);
  r(lastFocused);
}

KeyboardFocus& KeyboardFocus::Current() {
  static KeyboardFocus focus;
  return focus;
}

void KeyboardFocus::Reset() {
  focused_ = nullptr;
  scope_ = nullptr;
  shown_ = false;
  HideRing();
}

FocusScope* KeyboardFocus::TopScope() const {
  FocusScope* top = nullptr;
  for (Canvas* canvas : Canvas::AllInDrawOrder())
    for (Graphic* g : canvas->GraphicsInDrawOrder())
      for (GameObject* go = g->gameObject(); go; go = go->parent())
        if (FocusScope* s = go->GetComponent<FocusScope>(); s && s->isActiveAndEnabled()) {
          top = s;
          break;
        }
  return top;
}

std::vector<GameObject*> KeyboardFocus::Widgets(const FocusScope& scope) const {
  std::vector<GameObject*> widgets;
  Collect(*scope.gameObject(), scope, widgets);
  // Reading order: rows from the top, each left to right. A widget joins the row of the
  // first one in it when its centre lies within that one's height.
  std::sort(widgets.begin(), widgets.end(),
            [](GameObject* a, GameObject* b) { return CentreOf(*a).y > CentreOf(*b).y; });
  std::vector<GameObject*> ordered;
  for (size_t i = 0; i < widgets.size();) {
    const Rect lead = widgets[i]->GetComponent<RectTransform>()->screenRect();
    size_t end = i + 1;
    while (end < widgets.size() && CentreOf(*widgets[end]).y >= lead.y) ++end;
    std::sort(widgets.begin() + static_cast<long>(i), widgets.begin() + static_cast<long>(end),
              [](GameObject* a, GameObject* b) { return CentreOf(*a).x < CentreOf(*b).x; });
    ordered.insert(ordered.end(), widgets.begin() + static_cast<long>(i),
                   widgets.begin() + static_cast<long>(end));
    i = end;
  }
  return ordered;
}

bool KeyboardFocus::Refuses(const FocusScope& scope) const {
  if (busy_ && busy_()) return true;
  return scope.refusesKeys && scope.refusesKeys();
}

GameObject* KeyboardFocus::Start(const FocusScope& scope,
                                 const std::vector<GameObject*>& widgets) const {
  for (GameObject* go : {scope.lastFocused.get(), scope.first.get(), scope.submit.get()})
    if (Contains(widgets, go)) return go;
  return widgets.empty() ? nullptr : widgets.front();
}

void KeyboardFocus::Move(const std::vector<GameObject*>& widgets, int step) {
  if (widgets.empty()) return;
  const auto it = std::find(widgets.begin(), widgets.end(), focused_.get());
  const long n = static_cast<long>(widgets.size());
  const long at = it == widgets.end() ? 0 : it - widgets.begin();
  focused_ = widgets[static_cast<size_t>(((at + step) % n + n) % n)];
}

void KeyboardFocus::MoveToward(const std::vector<GameObject*>& widgets, Vec2 direction) {
  if (!focused_) return;
  const Vec2 from = CentreOf(*focused_);
  // Within 45 degrees of the arrow first; only when nothing lies there, anything that way.
  for (bool cone : {true, false}) {
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (GameObject* go : widgets) {
      if (go == focused_.get()) continue;
      const Vec2 d = CentreOf(*go) - from;
      const float along = d.x * direction.x + d.y * direction.y;
      const float across = std::abs(d.x * direction.y - d.y * direction.x);
      if (along < 1 || (cone && across > along)) continue;
      // Straight on beats off to the side.
      const float score = along + 2 * across;
      if (score < bestScore) {
        bestScore = score;
        best = go;
      }
    }
    if (best) {
      focused_ = best;
      return;
    }
  }
  // At the edge the focus stays.
}

void KeyboardFocus::Click(GameObject* widget) {
  PointerEventData e;
  e.pointerId = -100;  // no finger: the keyboard
  e.position = e.pressPosition = CentreOf(*widget);
  e.pointerCurrentRaycast = widget;
  e.pointerPress = widget;
  e.eligibleForClick = true;
  e.clickCount = 1;
  std::vector<Ref<Component>> targets;
  for (auto& c : widget->components())
    if (dynamic_cast<IPointerClickHandler*>(c.get())) targets.emplace_back(c.get());
  Ref<GameObject> keep = widget;
  for (auto& r : targets) {
    Component* c = r.get();
    if (!c || !keep || !keep->activeInHierarchy() || !c->isActiveAndEnabled()) continue;
    dynamic_cast<IPointerClickHandler*>(c)->OnPointerClick(e);
  }
}

bool KeyboardFocus::Focus(GameObject* widget) {
  FocusScope* top = TopScope();
  if (!top || !widget) return false;
  const auto widgets = Widgets(*top);
  if (!Contains(widgets, widget)) return false;
  scope_ = top;
  focused_ = widget;
  shown_ = true;
  return true;
}

void KeyboardFocus::Process() {
  ringAllowed_ = false;
  // A finger or the mouse puts the keyboard's focus away until the keyboard moves it again.
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Began &&
        (t.source == TouchSource::Screen || t.source == TouchSource::Mouse))
      shown_ = false;

  const bool tab = Input::GetKeyDown(SDLK_TAB);
  bool left = Input::GetKeyDown(SDLK_LEFT), right = Input::GetKeyDown(SDLK_RIGHT);
  const bool up = Input::GetKeyDown(SDLK_UP), down = Input::GetKeyDown(SDLK_DOWN);
  const bool enter = Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER);
  const bool space = Input::GetKeyDown(SDLK_SPACE);
  const bool back = Input::BackPressed();
  if (!(tab || left || right || up || down || enter || space || back || shown_)) return;

  FocusScope* top = TopScope();
  if (!top) return;
  if (Refuses(*top)) {
    if (top->modal) UseKeys();
    return;
  }
  const std::vector<GameObject*> widgets = Widgets(*top);
  // The focus belongs to the layer on top: a window that opens takes it, one that closes
  // hands it back to where it was.
  if (scope_.get() != top) {
    // A screen gets its focus back when the window over it goes; a window that opens again
    // starts afresh on its primary button.
    if (scope_) scope_->lastFocused = shown_ && !scope_->modal ? focused_.get() : nullptr;
    scope_ = top;
    focused_ = nullptr;
    // A popup that opens under a shown focus takes it; a screen shows it again only where it
    // was shown before.
    if (!top->modal && !Contains(widgets, top->lastFocused.get())) shown_ = false;
  }
  if (!Contains(widgets, focused_.get())) focused_ = shown_ ? Start(*top, widgets) : nullptr;

  // Left and Right turn a focused slider, a tenth of its range a press.
  if ((left || right) && shown_) {
    if (Slider* slider = SliderOf(focused_.get())) {
      const float range = slider->maxValue() - slider->minValue();
      const float step = slider->wholeNumbers ? std::max(1.0f, std::round(range / 10)) : range / 10;
      slider->SetValue(slider->value() + (right ? step : -step));
      Input::UseKey(SDLK_LEFT);
      Input::UseKey(SDLK_RIGHT);
      left = right = false;
    }
  }
  const bool horizontal = (left || right) && !top->claimsLeftRight;
  const bool vertical = (up || down) && !top->claimsUpDown;
  if (tab || horizontal || vertical) {
    if (!shown_) {
      // The first press shows where the focus is rather than moving it.
      shown_ = true;
      if (!focused_) focused_ = Start(*top, widgets);
    } else if (tab) {
      const bool shift = Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT);
      Move(widgets, shift ? -1 : 1);
    } else {
      MoveToward(widgets, horizontal ? Vec2{right ? 1.0f : -1.0f, 0} : Vec2{0, up ? 1.0f : -1.0f});
    }
    if (tab) Input::UseKey(SDLK_TAB);
    if (horizontal) {
      Input::UseKey(SDLK_LEFT);
      Input::UseKey(SDLK_RIGHT);
    }
    if (vertical) {
      Input::UseKey(SDLK_UP);
      Input::UseKey(SDLK_DOWN);
    }
  }

  GameObject* target = nullptr;
  if ((enter || space) && shown_ && focused_) target = focused_.get();
  else if (enter && Contains(widgets, top->submit.get())) target = top->submit.get();
  else if (back && Contains(widgets, top->cancel.get())) target = top->cancel.get();
  if (target) {
    if (target == focused_.get() || enter) {
      Input::UseKey(SDLK_RETURN);
      Input::UseKey(SDLK_KP_ENTER);
      Input::UseKey(SDLK_SPACE);
    }
    if (target == top->cancel.get() && back) {
      Input::UseKey(SDLK_ESCAPE);
      Input::UseKey(SDLK_AC_BACK);
    }
  }
  if (top->modal) UseKeys();
  ringAllowed_ = shown_ && focused_;
  // Last: the click may close this layer, open another or leave the scene.
  if (target) Click(target);
}

void KeyboardFocus::HideRing() {
  if (ring_ && ring_->activeSelf()) ring_->SetActive(false);
}

void KeyboardFocus::UpdateRing() {
  GameObject* widget = focused_.get();
  if (!ringAllowed_ || !shown_ || !widget || !widget->activeInHierarchy()) {
    HideRing();
    return;
  }
  const RectTransform* target = widget->GetComponent<RectTransform>();
  if (!target) {
    HideRing();
    return;
  }
  if (!ring_) {
    Canvas& canvas = CreateCanvas("KeyboardFocusRing", kRingSortingOrder);
    GameObject& glow = CreateUiObject(*canvas.gameObject(), "Glow", {0, 0});
    GameObject& ring = CreateUiObject(glow, "Ring");
    RectOf(ring).StretchToParent();
    for (GameObject* go : {&glow, &ring}) {
      RectOf(*go).pivot = {0, 0};
      auto* image = go->AddComponent<Image>();
      image->color = Color(0, 0, 0, 0);
      image->raycastTarget = false;
    }
    ring_ = canvas.gameObject();
  }
  ring_->SetActive(true);
  Canvas* canvas = ring_->GetComponent<Canvas>();
  GameObject* glow = ring_->GetChild(0);
  GameObject* ring = glow->GetChild(0);
  const float scale = canvas->scaleFactor();
  const Rect r = target->screenRect();
  const float pad = style_.padding + style_.width;  // the glow reaches past the ring
  RectTransform& place = RectOf(*glow);
  place.anchorMin = place.anchorMax = {0, 0};
  place.anchoredPosition = Vec2{r.x / scale - pad, r.y / scale - pad};
  place.sizeDelta = Vec2{r.w / scale + 2 * pad, r.h / scale + 2 * pad};
  RectOf(*ring).SetInsets(style_.width, style_.width, style_.width, style_.width);

  // The ring follows the widget's own outline: round for a round button, rounded corners a
  // little wider than the widget's.
  const Image* face = widget->GetComponent<Image>();
  const bool round = face && face->shape == ImageShape::Circle;
  const float widgetScale = std::max(0.01f, r.w / scale / std::max(1.0f, target->rect().w));
  const float corner =
      face && face->shape == ImageShape::RoundedRect ? face->cornerRadius * widgetScale : 0;
  auto* glowImage = glow->GetComponent<Image>();
  auto* ringImage = ring->GetComponent<Image>();
  for (Image* image : {glowImage, ringImage}) {
    image->shape = round ? ImageShape::Circle : ImageShape::RoundedRect;
  }
  glowImage->cornerRadius = corner + pad;
  glowImage->outlineWidth = style_.glow.a > 0 ? style_.width * 2 : 0;
  glowImage->outlineColor = style_.glow;
  ringImage->cornerRadius = corner + style_.padding;
  ringImage->outlineWidth = style_.width;
  ringImage->outlineColor = style_.color;
  canvas->UpdateLayout();
}

}  // namespace rl::ui
