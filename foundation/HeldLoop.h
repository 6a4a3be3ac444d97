#pragma once
// A nested event loop that holds its caller until the user answers: a box run as BoxRun::Hold
// (foundation/qt/Boxes.h: the dialogs a script's call opens, the AVI compressor's box). Its caller
// waits on the user, it does not run: whoever measures the caller's time installs the holder,
// which runs the loop with that measure paused. The script host installs its own (core/host/Script.h):
// a script's chunk held in a box is paused as its waits pause it, so that neither its time limit
// nor its growth watch counts the time or the memory the box and the program take meanwhile.
//
//     runHeldLoop([box] { box->exec(); });
//
// Without a holder the loop just runs. GUI thread only.

#include <functional>

// Runs `loop` once, through the installed holder.
void runHeldLoop(const std::function<void()>& loop);

// The holder, which must run the loop it is given once; an empty function: none.
using HeldLoopHolder = std::function<void(const std::function<void()>& loop)>;
void setHeldLoopHolder(HeldLoopHolder holder);
