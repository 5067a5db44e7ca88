// Events by name: the handlers the program registers, the per-unit
// bindings that override a template's name, and raising an event.
#include "ui/host_win.h"

#include <windowsx.h>

#include <functional>

#include "runtime/fatal.h"
#include "ui/pictures.h"
#include "ui/ui.h"

namespace {

using Handler = std::function<int(const EventArgs&)>;
std::map<std::string, Handler>& Handlers() {
  static std::map<std::string, Handler> h;
  return h;
}
struct BindKey {
  int window, unit, event;
  bool operator<(const BindKey& o) const {
    return window != o.window ? window < o.window : unit != o.unit ? unit < o.unit : event < o.event;
  }
};
std::map<BindKey, RawHandler>& Overrides() {
  static std::map<BindKey, RawHandler> o;
  return o;
}

}  // namespace

void RegisterHandler(const char* name, void (*h)()) {
  Handlers()[name] = [h](const EventArgs&) {
    h();
    return 1;
  };
}
void RegisterHandler(const char* name, void (*h)(int)) {
  Handlers()[name] = [h](const EventArgs& a) {
    h(a.a);
    return 1;
  };
}
void RegisterHandler(const char* name, void (*h)(int, int)) {
  Handlers()[name] = [h](const EventArgs& a) {
    h(a.a, a.b);
    return 1;
  };
}
void RegisterHandler(const char* name, bool (*h)()) {
  Handlers()[name] = [h](const EventArgs&) { return h() ? 1 : 0; };
}

void BindEvent(UnitRef unit, EventKind event, RawHandler handler) {
  BindKey k{unit.window, unit.unit, static_cast<int>(event)};
  if (handler)
    Overrides()[k] = handler;
  else
    Overrides()[k] = [](const EventArgs&) { return 1; };  // bound to nothing
}

int RaiseEvent(Instance* inst, int unit, EventKind e, EventArgs args, int fallback) {
  InUse guard(inst);
  auto o = Overrides().find(BindKey{inst->id, unit, static_cast<int>(e)});
  if (o != Overrides().end()) return o->second(args);
  const std::vector<EventBinding>* bindings = &inst->t->events;
  if (unit != 0) {
    const UnitTemplate* u = FindUnitTemplate(*inst->t, unit);
    if (!u) return fallback;
    bindings = &u->events;
  }
  for (const EventBinding& b : *bindings) {
    if (b.event != e) continue;
    auto h = Handlers().find(b.handler);
    if (h == Handlers().end()) return fallback;
    Handler copy = h->second;  // the table may change inside the handler
    return copy(args);
  }
  return fallback;
}
