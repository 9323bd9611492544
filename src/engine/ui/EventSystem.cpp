/*
 * Turns polled pointer input into press, move, release, click and drag calls on interface objects.
 * Update finds an Input and hands it to Process, which picks Press, Move or Release for the frame.
 * Press raycasts once and fixes which object handles each kind of event; Move and Release then
 * work with those targets until the gesture ends. The event_ record carries positions and the drag
 * state from one step to the next.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/loop/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

Handle<EventSystem> currentSystem;

template <class H>
GameObject* HandlerObject(GameObject* from) {
  // Finds the nearest object, from the hit one upwards, with an active and enabled handler of this
  // kind. A press on a button's label thus reaches the button.
  for (GameObject* go = from; go; go = go->parent()) {
    for (const auto& c : go->components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return go;
    }
  }
  return nullptr;
}

template <class H, class Call>
void Send(GameObject* target, const Call& call) {
  if (!target) return;
  for (H* handler : target->GetComponents<H>()) {
    // The handler interfaces are not components themselves, so a cross-cast is needed to ask
    // whether this one is enabled.
    const auto* component = dynamic_cast<const Component*>(handler);
    if (component && component->isActiveAndEnabled()) call(*handler);
  }
}

}  // namespace

EventSystem* EventSystem::current() { return currentSystem.Get(); }

void EventSystem::OnEnable() {
  // The first system enabled keeps the role; a second does not replace it.
  if (!currentSystem) currentSystem = this;
}

void EventSystem::OnDisable() {
  if (currentSystem == this) currentSystem = nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) {
  std::vector<Graphic*> hits;
  const std::vector<Canvas*> canvases = Canvas::RootCanvases();
  // Canvases and graphics both come back to front, so both are walked in reverse to put the
  // topmost hit first. Layouts run before the graphics are tested, so that the hit tests see
  // up-to-date placement.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    (*c)->UpdateLayout();
    const Vec2 point = (*c)->FromScreen(screen);
    const std::vector<Graphic*> graphics = (*c)->GraphicsInDrawOrder();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if (!(*g)->raycastTarget || !CanvasGroup::Effective(*(*g)->gameObject()).blocksRaycasts) continue;
      if ((*g)->HitTest(point)) hits.push_back(*g);
    }
  }
  return hits;
}

Graphic* EventSystem::Raycast(Vec2 screen) {
  const std::vector<Graphic*> hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverUI(Vec2 screen) {
  const EventSystem* system = current();
  // Without a current system there is no gesture to ask about, and the raycast alone decides.
  if (system && system->gestureOnInterface_) return true;
  return Raycast(screen) != nullptr;
}

void EventSystem::Update() {
  // An explicit source wins over the application; with neither, the frame is skipped.
  Input* input = inputSource;
  if (!input) {
    Application* app = Application::Current();
    if (!app) return;
    input = &app->GetInput();
  }
  Process(*input);
}

void EventSystem::Process(const Input& input) {
  const Vec2 position = input.MousePosition();
  const bool down = input.GetMouseButtonDown(0);
  const bool held = input.GetMouseButton(0);
  const bool up = input.GetMouseButtonUp(0);
  // The release frame itself does not come in here, since pressed_ is still true when it starts.
  // That is why the gesture flag lasts through that frame and falls on the next one.
  if (!pressed_ && !down) {
    // The frame after a release: the gesture is over.
    if (!up) gestureOnInterface_ = false;
    return;
  }
  if (down && !pressed_) {
    Press(position);
    return;
  }
  if (position != event_.position) Move(position);
  // A button that is no longer held but reported no release means the gesture was lost, so it ends
  // as canceled.
  if (up || !held) Release(position, !up);
}

void EventSystem::Press(Vec2 position) {
  Graphic* hit = Raycast(position);
  GameObject* hitObject = hit ? hit->gameObject() : nullptr;
  pressed_ = true;
  clickEligible_ = true;
  // Set even when the hit graphic has no handler at all: a plain panel still claims the gesture.
  gestureOnInterface_ = hitObject != nullptr;
  event_ = PointerEventData{position, position, {}, hitObject, false};
  // Each kind is looked up by itself, so a press on a button in a scrolling list can click the
  // button and drag the list.
  downTarget_ = HandlerObject<PointerDownHandler>(hitObject);
  upTarget_ = HandlerObject<PointerUpHandler>(hitObject);
  clickTarget_ = HandlerObject<PointerClickHandler>(hitObject);
  dragTarget_ = HandlerObject<DragHandler>(hitObject);
  Send<PointerDownHandler>(downTarget_.Get(), [this](PointerDownHandler& h) { h.OnPointerDown(event_); });
}

void EventSystem::Move(Vec2 position) {
  event_.delta = position - event_.position;
  event_.position = position;
  if (Graphic* hit = Raycast(position)) {
    event_.hovered = hit->gameObject();
  } else {
    event_.hovered = nullptr;
  }
  // With the default threshold of 10, a move from (100, 100) to (106, 108) is exactly 10 pixels
  // and starts the drag. Without a drag target the pointer may wander and the click stays
  // possible.
  if (!event_.dragging && dragTarget_ && Vec2::Distance(position, event_.pressPosition) >= dragThreshold) {
    event_.dragging = true;
    // Stays off for the rest of the gesture, even if the pointer comes back to where it was
    // pressed.
    clickEligible_ = false;
    // The press gives way to the drag: a button inside a scrolling list lets go of its pressed look.
    if (upTarget_ && upTarget_.Get() != dragTarget_.Get()) {
      Send<PointerUpHandler>(upTarget_.Get(), [this](PointerUpHandler& h) { h.OnPointerUp(event_); });
      // Cleared so that Release does not send a second pointer up.
      upTarget_ = nullptr;
    }
    Send<DragHandler>(dragTarget_.Get(), [this](DragHandler& h) { h.OnBeginDrag(event_); });
  }
  // The move that begins a drag also sends its first OnDrag, right after OnBeginDrag.
  if (event_.dragging) Send<DragHandler>(dragTarget_.Get(), [this](DragHandler& h) { h.OnDrag(event_); });
}

void EventSystem::Release(Vec2 position, bool canceled) {
  event_.position = position;
  event_.delta = {};
  Graphic* hit = canceled ? nullptr : Raycast(position);
  event_.hovered = hit ? hit->gameObject() : nullptr;
  // Cleared before the handlers run, so IsPointerPressed is already false inside them, while the
  // dragging flag holds until OnEndDrag has been sent.
  pressed_ = false;
  // Pointer up and the end of a drag are sent for a canceled gesture too, so handlers can leave
  // their pressed or dragged state; only the click is withheld.
  Send<PointerUpHandler>(upTarget_.Get(), [this](PointerUpHandler& h) { h.OnPointerUp(event_); });
  // Handler objects are compared, not the graphics hit, so pressing a button's label and releasing
  // on its background still clicks.
  if (!canceled && clickEligible_ && clickTarget_ && HandlerObject<PointerClickHandler>(event_.hovered) == clickTarget_.Get()) {
    Send<PointerClickHandler>(clickTarget_.Get(), [this](PointerClickHandler& h) { h.OnPointerClick(event_); });
  }
  if (event_.dragging) Send<DragHandler>(dragTarget_.Get(), [this](DragHandler& h) { h.OnEndDrag(event_); });
  event_.dragging = false;
  if (canceled) gestureOnInterface_ = false;
  downTarget_ = upTarget_ = clickTarget_ = dragTarget_ = nullptr;
}

}  // namespace engine
