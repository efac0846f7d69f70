#pragma once

#include <vector>

#include "content/Content.h"
#include "content/ContentReader.h"
#include "platform/storage/Json.h"

// The readers of each content file, shared by the loader (each file's own checks; the checks
// across files are ContentChecker's).

void ReadGameFile(const engine::JsonValue& root, ContentReader& in, GameContent& out);
void ReadCharactersFile(const engine::JsonValue& root, ContentReader& in, Content& out);
void ReadVehiclesFile(const engine::JsonValue& root, ContentReader& in, std::vector<VehicleContent>& out);
void ReadTerrainsFile(const engine::JsonValue& root, ContentReader& in, std::vector<TerrainContent>& out);
void ReadSoundsFile(const engine::JsonValue& root, ContentReader& in, SoundsContent& out);
void ReadLevelFile(const engine::JsonValue& root, ContentReader& in, LevelContent& out);

/// The shops' checks across files (ShopContentChecker.cpp): part of CheckContent.
void CheckShopContent(const Content& content, ContentReport& report);
