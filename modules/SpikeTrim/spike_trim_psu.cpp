/*
 * Looks for one nonzero select flag; an empty list counts as no selection.
 */
#include "modules/SpikeTrim/spike_trim_psu.h"

bool CSpikeTrimPsu::HasSelection() const {
  for (int flag : SelectArray)
    if (flag != 0) return true;
  return false;
}
