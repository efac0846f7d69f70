/*
 * Passes the skin record to the shared storage functions under its name; a reset keeps the list's
 * length.
 */
#include "core/VehicleData.h"

#include "core/StoredRecord.h"

void VehicleData::Save() const { SaveRecord(name, data); }

void VehicleData::Load() { (void)LoadRecord(name, data); }

void VehicleData::Reset() {
    data.skinSelectedIndex = 0;
    for (size_t i = 0; i < data.skinEnabled.size(); ++i) data.skinEnabled[i] = i == 0;
}
