#pragma once
// The module brought up again after a lost link. The bring-up sets the start
// values of a new session while the panel, its menus and open windows still
// show what the operator chose; left so, levels would be drawn in dBm under a
// dBµV axis or in the 0 dB range under a +20 dB reference, and the remote
// file would stop. So the operator's settings are noted before the bring-up
// and put back after it through the replay a configuration file uses, and
// the module follows them from its first sweep.

#include "state/context.h"

namespace orv {

// Controle's bring-up service: Init_Controller, then, when the module had
// been up before its link went, the operator's settings again. UI thread.
int BringUpKeepingSettings(Context& ctx);

}  // namespace orv
