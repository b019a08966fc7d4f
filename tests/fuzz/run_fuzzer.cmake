# SPDX-License-Identifier: MIT
# Runs one fuzzing harness (cmake -DMODE=... -DHARNESS=... -DINPUTS=...
# -DSCRATCH=... -DSEEDED_RUNS=... -P run_fuzzer.cmake), in one of three modes:
#   replay  every committed input once: the corpus and the regression files;
#   seeded  SEEDED_RUNS inputs from seed 1, starting from the committed ones,
#           so that the same code always meets the same inputs;
#   long    ten open-ended minutes.
# New inputs and crash files go to SCRATCH in the build tree, never next to
# the committed ones.
set(committed ${INPUTS}/corpus)
if(EXISTS ${INPUTS}/regressions)
  list(APPEND committed ${INPUTS}/regressions)
endif()

set(found ${SCRATCH}/found-${MODE})
file(REMOVE_RECURSE ${found})
file(MAKE_DIRECTORY ${found})
set(options -artifact_prefix=${SCRATCH}/ -print_final_stats=1)
if(MODE STREQUAL "replay")
  list(APPEND options -runs=0)
elseif(MODE STREQUAL "seeded")
  list(APPEND options -seed=1 -runs=${SEEDED_RUNS})
elseif(MODE STREQUAL "long")
  list(APPEND options -max_total_time=600)
else()
  message(FATAL_ERROR "unknown mode '${MODE}'")
endif()

execute_process(COMMAND ${HARNESS} ${options} ${found} ${committed} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${HARNESS} found a fault (exit ${result}); the input is in ${SCRATCH}/")
endif()
