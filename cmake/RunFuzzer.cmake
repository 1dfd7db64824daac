# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a libFuzzer target RUNS times from a fresh copy of its seeds (SEEDS,
# may be absent) in WORK. Fails on any finding: libFuzzer exits non-zero and
# leaves the input beside WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(EXISTS ${SEEDS})
  file(COPY ${SEEDS}/ DESTINATION ${WORK})
endif()
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -max_total_time=120 -artifact_prefix=${WORK}-
          ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a fault (exit ${result}); the input is in ${WORK}-*")
endif()
