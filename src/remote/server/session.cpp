// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/server/session.h"

namespace orv::remote {

void SessionErrors::Push(int code, std::string_view detail) {
  // A full queue loses this error: the device-specific event says so.
  if (queue_.Size() >= scpi::ErrorQueue::kCapacity) status_.SetEvent(scpi::kDeviceError);
  status_.NoteError(code);
  queue_.Push(code, detail);
}

}  // namespace orv::remote
