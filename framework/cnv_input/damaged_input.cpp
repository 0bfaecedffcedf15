/*
 * Keeps one damage mark per thread, set by a reader and cleared when taken.
 */
#include "framework/cnv_input/damaged_input.h"

namespace castflow {
namespace {

thread_local bool t_damaged = false;

}  // namespace

void MarkInputDamaged() { t_damaged = true; }

bool TakeInputDamaged() {
  const bool damaged = t_damaged;
  t_damaged = false;
  return damaged;
}

}  // namespace castflow
