#pragma once

class RequestStoreReview;
class SettingsPanel;
namespace engine {
class Transform;
}

/// The start screen's settings under `root`, over the start screen: the gear button at the top
/// left and its window (hidden), with a column of switches (vibration first, room for more
/// below it), the privacy-options button and the loading overlay over the window.
SettingsPanel* BuildSettingsPanel(engine::Transform& root);

/// The store-review prompt under `root` (hidden): five stars, SUBMIT, NO THANKS and a close
/// control that cancels.
RequestStoreReview* BuildStoreReview(engine::Transform& root);
