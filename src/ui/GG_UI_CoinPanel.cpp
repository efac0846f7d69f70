/*
 * Switches the widget's node and writes its number as independent steps, each skipped when its
 * reference is empty, so the balance can be updated while the panel is hidden.
 */
#include "ui/GG_UI_CoinPanel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void GG_UI_CoinPanel::OpenClosePanel(bool active) {
    if (active)
        OpenPanel();
    else
        ClosePanel();
}

void GG_UI_CoinPanel::OpenClosePanel(bool active, int coin) {
    OpenClosePanel(active);
    WriteCoin(coin);
}

void GG_UI_CoinPanel::WriteCoin(int coin) {
    if (coinText) coinText->SetText(std::to_string(coin));
}

void GG_UI_CoinPanel::OpenPanel() {
    if (coinPanel) coinPanel->SetActive(true);
}

void GG_UI_CoinPanel::ClosePanel() {
    if (coinPanel) coinPanel->SetActive(false);
}
