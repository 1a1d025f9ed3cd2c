#include "platform/WindowHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

// An atom is the server's for as long as the connection lasts, and the program has one: each
// name is asked once. Asking is a round trip, which would also send on at once whatever the
// toolkit has queued, so that a window manager could read the toolkit's hints before the ones
// written here in their place.
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
  static xcb_connection_t* known = nullptr;
  static std::unordered_map<std::string, xcb_atom_t> atoms;
  if (known != c) {
    atoms.clear();
    known = c;
  }
  if (auto it = atoms.find(name); it != atoms.end()) return it->second;
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  if (atom != XCB_ATOM_NONE) atoms.emplace(name, atom);
  return atom;
}

}  // namespace

void MarkSkipTaskbar(QWidget* window) {
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!window || !native || !native->connection()) return;
  xcb_connection_t* c = native->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = InternAtom(c, "_NET_WM_STATE");
  std::vector<xcb_atom_t> atoms;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr);
  if (r && r->type == XCB_ATOM_ATOM) {
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    atoms.assign(values, values + xcb_get_property_value_length(r) / 4);
  }
  std::free(r);
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    const xcb_atom_t atom = InternAtom(c, name);
    if (atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) atoms.push_back(atom);
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(atoms.size()), atoms.data());
  xcb_flush(c);
}

void SetWindowTypes(QWidget* window, std::initializer_list<const char*> types) {
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!window || !native || !native->connection() || !window->windowHandle()) return;
  xcb_connection_t* c = native->connection();
  std::vector<xcb_atom_t> atoms;
  for (const char* name : types) atoms.push_back(InternAtom(c, name));
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                      InternAtom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(atoms.size()), atoms.data());
  xcb_flush(c);
}

void SetMotifHints(QWidget* window, unsigned functions, unsigned decorations) {
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!window || !native || !native->connection() || !window->windowHandle()) return;
  xcb_connection_t* c = native->connection();
  constexpr std::uint32_t kFunctionsAndDecorations = 1 | 2;
  const std::uint32_t hints[5] = {kFunctionsAndDecorations, functions, decorations, 0, 0};
  const xcb_atom_t motif = InternAtom(c, "_MOTIF_WM_HINTS");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), motif,
                      motif, 32, 5, hints);
  xcb_flush(c);
}

void SetEmptyTitle(QWidget* window) {
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!window || !native || !native->connection() || !window->windowHandle()) return;
  xcb_connection_t* c = native->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, InternAtom(c, "_NET_WM_NAME"),
                      InternAtom(c, "UTF8_STRING"), 8, 0, "");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
  xcb_flush(c);
}

}  // namespace platform
