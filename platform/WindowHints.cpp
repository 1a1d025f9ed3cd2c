#include "platform/WindowHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/X11Display.h"

namespace platform {
namespace {

// Xlib keeps every atom it has been told, so each name is asked of the server once. Asking is
// a round trip, which would also send on at once whatever the toolkit has queued, so that a
// window manager could read the toolkit's hints before the ones written here in their place.
xcb_atom_t InternAtom(const char* name) {
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* d = native ? native->display() : nullptr;
  return d ? static_cast<xcb_atom_t>(X11Atom(d, name)) : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

void MarkSkipTaskbar(QWidget* window) {
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!window || !native || !native->connection()) return;
  xcb_connection_t* c = native->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = InternAtom("_NET_WM_STATE");
  std::vector<xcb_atom_t> atoms;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr);
  if (r && r->type == XCB_ATOM_ATOM) {
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    atoms.assign(values, values + xcb_get_property_value_length(r) / 4);
  }
  std::free(r);
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    const xcb_atom_t atom = InternAtom(name);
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
  for (const char* name : types) atoms.push_back(InternAtom(name));
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                      InternAtom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(atoms.size()), atoms.data());
  xcb_flush(c);
}

void SetMotifHints(QWidget* window, unsigned functions, unsigned decorations) {
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!window || !native || !native->connection() || !window->windowHandle()) return;
  xcb_connection_t* c = native->connection();
  constexpr std::uint32_t kFunctionsAndDecorations = 1 | 2;
  const std::uint32_t hints[5] = {kFunctionsAndDecorations, functions, decorations, 0, 0};
  const xcb_atom_t motif = InternAtom("_MOTIF_WM_HINTS");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), motif,
                      motif, 32, 5, hints);
  xcb_flush(c);
}

void SetEmptyTitle(QWidget* window) {
  auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!window || !native || !native->connection() || !window->windowHandle()) return;
  xcb_connection_t* c = native->connection();
  const auto id = static_cast<xcb_window_t>(window->winId());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, InternAtom("_NET_WM_NAME"),
                      InternAtom("UTF8_STRING"), 8, 0, "");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
  xcb_flush(c);
}

}  // namespace platform
