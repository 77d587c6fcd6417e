#pragma once

#include <QKeySequence>
#include <QWidget>
#include <functional>

namespace zanto::ui {

// Focus-leaving ("exit") handler of a control: runs when the focus moves to another control
// of the same window, not when the window merely loses activation (a lookup dialog opening
// over it). The handler runs guarded; focus changes it makes itself (putting the focus back
// on a field that failed its check) raise no exits of their own.
void onExit(QWidget* control, std::function<void()> handler);

// Runs the exit handler of the window's current control now, as leaving the window's
// current control does: for actions (a save button pressed with a shortcut) that must see
// the last field checked. Returns false when the handler ended with a failure.
bool runPendingExit(QWidget* window);

// A window shown again starts afresh: the control that had the focus when it was hidden
// raises no exit when the first control of the new showing takes the focus.
void forgetExits(QWidget* window);

// A key pressed in a control runs the handler instead of reaching the control (F3 presses
// the lookup button beside a code edit).
void onKey(QWidget* control, int key, std::function<void()> handler);

}  // namespace zanto::ui
