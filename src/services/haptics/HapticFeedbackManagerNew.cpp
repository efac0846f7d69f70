#include "services/haptics/HapticFeedbackManagerNew.h"

namespace Velmoran {

void HapticFeedbackManagerNew::SetHapticImpact(ImpactType) {}

}  // namespace Velmoran
