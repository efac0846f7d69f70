/*
 * Sets one meter line's text and visibility; unset references are skipped, and a missing panel
 * reads as not shown.
 */
#include "bonus/MeterLine.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void MeterLine::TextWrite(int value) {
    if (text) text->SetText("x" + std::to_string(value));
}

void MeterLine::SetActive(bool val) {
    if (panel) panel->SetActive(val);
}

bool MeterLine::IsShown() const { return panel && panel->ActiveSelf(); }
