// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/sweep_record.h"

namespace orv::recording {

bool SweepRecord::SamePlanAs(const SweepRecord& o) const {
  return firstHz == o.firstHz && stepHz == o.stepHz && levels.size() == o.levels.size() &&
         rbwHz == o.rbwHz && vbwHz == o.vbwHz && detector == o.detector && unit == o.unit &&
         refLevelDb == o.refLevelDb && averaging == o.averaging && sweepTimeMs == o.sweepTimeMs &&
         corrections == o.corrections && correctionsHash == o.correctionsHash &&
         limitName == o.limitName && limitHash == o.limitHash;
}

const char* KeepName(Keep keep) {
  switch (keep) {
    case Keep::Maximum:
      return "max";
    case Keep::Mean:
      return "mean";
    case Keep::Last:
      return "last";
    case Keep::Every:
      break;
  }
  return "every";
}

}  // namespace orv::recording
