#pragma once

namespace Common {
class NoInternetController;
}

/// Builds the network block of the game: the NoInternetController with its full-screen
/// no-internet panel on a canvas of its own, over every canvas of the game (the race, the panels,
/// the developer menu), and a network watcher for it, all kept across scene loads so the block
/// holds in every scene. The panel takes every press while it shows; the controller starts
/// watching once consent is settled.
Common::NoInternetController* BuildNoInternetBlock();
